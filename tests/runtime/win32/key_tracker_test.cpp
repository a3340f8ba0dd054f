// The key tracker's rules where the X server's stream of key events is
// followed: the test plays the server (key events by key code and server
// time, the keys down as the focus arrives) and hands the program the Qt
// events that Qt would deliver, leaving out those that Qt drops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/win32/fake_window.h"
#include "win32/input_state.h"
#include "win32/key_tracker.h"
#include "win32/user32.h"

using namespace rt;
using namespace rt::win32;
using testing_support::FakeWindow;

namespace {

// One thing that happens: the server sends a key event to a window of the
// program (which Qt delivers, or drops), or a window gets the focus with
// `code` down on the server or with nothing down.
struct Happening {
    enum What { press, release, droppedPress, droppedRelease, focusWithKeyDown, focusWithNothingDown } what;
    // What the program makes of a delivered event, and whether Return counts
    // as down after it.
    KeyStroke stroke = KeyStroke::press;
    bool returnDown = false;
};

struct Case {
    std::string name;
    std::vector<Happening> happenings;
};

TEST(KeyTracker, TheServersStreamSaysWhichPressIsNewAndEndsHoldsQtNeverSaw)
{
    FakeWindow w(10, 10);
    installInputTracking();
    KeyTracker* tracker = KeyTracker::instance();
    ASSERT_NE(tracker, nullptr);
    using H = Happening;
    using S = KeyStroke;
    const std::vector<Case> cases = {
        {"a tap, then a tap whose release Qt dropped, then a tap",
         {{H::press, S::press, true}, {H::release, S::release, false}, {H::press, S::press, true},
          {H::droppedRelease}, {H::press, S::press, true}, {H::release, S::release, false}}},
        {"a hold: its repeats come as presses alone",
         {{H::press, S::press, true}, {H::press, S::repeat, true}, {H::press, S::repeat, true},
          {H::release, S::release, false}}},
        {"a press that opened a dialog and was dropped: its repeats in the dialog",
         {{H::droppedPress}, {H::press, S::repeat, true}, {H::press, S::repeat, true},
          {H::release, S::release, false}, {H::press, S::press, true}, {H::release, S::release, false}}},
        {"a key that went down in another program before the focus came",
         {{H::focusWithKeyDown}, {H::press, S::repeat, true}, {H::release, S::release, false},
          {H::press, S::press, true}, {H::release, S::release, false}}},
        {"a key let go in another program",
         {{H::press, S::press, true}, {H::focusWithNothingDown}, {H::press, S::press, true},
          {H::release, S::release, false}}},
    };
    std::uint32_t time = 1000;
    std::uint32_t code = 100; // a key code of its own for each case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++code;
        for (std::size_t i = 0; i < c.happenings.size(); ++i) {
            const Happening& h = c.happenings[i];
            SCOPED_TRACE("happening " + std::to_string(i + 1));
            time += 50;
            std::bitset<256> down;
            switch (h.what) {
            case H::focusWithKeyDown:
                down[code] = true;
                [[fallthrough]];
            case H::focusWithNothingDown:
                tracker->serverFocus(down);
                continue;
            case H::droppedPress:
            case H::droppedRelease:
                tracker->serverKey(code, time, h.what == H::droppedPress);
                continue;
            case H::press:
            case H::release:
                break;
            }
            const QEvent::Type type = h.what == H::press ? QEvent::KeyPress : QEvent::KeyRelease;
            tracker->serverKey(code, time, type == QEvent::KeyPress);
            QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, code, 0, 0);
            e.setTimestamp(time);
            QApplication::sendEvent(w.widget(), &e);
            EXPECT_EQ(keyStroke(&e), h.stroke);
            EXPECT_EQ(GetKeyState(13) < 0, h.returnDown);
        }
    }
}

} // namespace
