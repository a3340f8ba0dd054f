#pragma once
// The runtime's record of which keys and mouse buttons are down, and what
// each key event is (see input_state.h for the calls built on it).
#include <QEvent>
#include <QObject>

#include <array>
#include <cstdint>
#include <set>

#include "win32/input_state.h"

class QKeyEvent;

namespace rt::win32 {

// Follows key presses and releases application-wide (an event filter on the
// application) and decides, once per event, whether a key event is a real
// press, an auto-repeat or a release. One lives for the run, made with the
// application.
class KeyTracker : public QObject {
public:
    // The tracker of this run, made and installed at the first asking;
    // nullptr before there is an application.
    static KeyTracker* instance();

    // What the event is; the same event asked again answers the same.
    KeyStroke stroke(const QKeyEvent* k);
    // True while the key (a VK code, mouse buttons 1, 2 and 4 included) is
    // down.
    bool isDown(int virtualKey);
    // The toggle bit of GetKeyState: flips at each real press.
    bool isToggled(int virtualKey) const;
    // The release of these buttons goes to the window system (it moves a
    // window): they count as up until they are pressed again.
    void handOver(Qt::MouseButtons buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    KeyTracker() = default;
    KeyStroke decide(const QKeyEvent* k);

    // A key event as seen once, and what it was decided to be. One event
    // passes the filter several times (its window, the focused widget, the
    // parents that it travels on to), sometimes with other key events
    // delivered in between by a loop that runs inside its handling.
    struct Seen {
        const QKeyEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint32 scanCode = 0;
        quint64 timestamp = 0;
        bool flagged = false;
        std::uint64_t delivery = 0;
        KeyStroke stroke = KeyStroke::press;
        // Events made up without a time (by the program or a test) are told
        // apart by their delivery: the same one only within it.
        bool sameEvent(const Seen& o) const;
    };
    std::array<Seen, 8> seen_{};
    std::size_t next_ = 0;
    // The keys pressed and not yet released, as VK codes.
    std::set<int> down_;
    std::set<int> toggled_;
    // The keys pressed and not yet released, as `keyIdentity` tells them.
    std::set<std::uint64_t> held_;
    // Buttons whose press started a move by the window system: their release
    // goes to the window system and never reaches the program, so they count
    // as up until they are pressed again.
    Qt::MouseButtons handedOver_;
    // The X server sends a held key's auto-repeat as presses only.
    bool serverRepeatsPresses_ = false;
};

} // namespace rt::win32
