// The X server's stream as the runtime reads it, with events made up here as
// the server sends them: which buttons a pointer event says are held, which
// buttons Qt holds that came up where the program could not see it, and the
// keys down as the focus arrives, at that point of the stream.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include <bitset>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>
#include <X11/extensions/XI2proto.h>

#include "win32/server_buttons.h"
#include "win32/x11_key_stream.h"
#include "win32/x11_pointer.h"

using namespace rt::win32;

namespace {

// ---- buttons --------------------------------------------------------------------

// One thing that happens: the server sends a pointer event (`server`), or a
// mouse event reaches the program (timestamp 0: one that Qt, the program
// or a test made up) with the buttons Qt holds, after which `elsewhere`
// are the buttons that count as released elsewhere.
struct Happening {
    bool server = false;
    ServerButtons::Kind kind = ServerButtons::Kind::motion;
    std::uint32_t time = 0;
    Qt::MouseButtons held;
    Qt::MouseButtons elsewhere;
};

// The server's pointer event, and a mouse event that reaches the program.
Happening sent(ServerButtons::Kind kind, std::uint32_t time, Qt::MouseButtons held)
{
    return {true, kind, time, held, {}};
}
Happening delivered(ServerButtons::Kind kind, std::uint32_t time, Qt::MouseButtons held, Qt::MouseButtons elsewhere)
{
    return {false, kind, time, held, elsewhere};
}

struct ButtonsCase {
    std::string name;
    std::vector<Happening> happenings;
};

QEvent::Type typeOf(ServerButtons::Kind kind)
{
    switch (kind) {
    case ServerButtons::Kind::press: return QEvent::MouseButtonPress;
    case ServerButtons::Kind::release: return QEvent::MouseButtonRelease;
    case ServerButtons::Kind::motion: break;
    }
    return QEvent::MouseMove;
}

// A mouse event of the left button (a move: of none) that reaches the
// program with `held` as the event's buttons and Qt's: the buttons that
// count as released elsewhere afterwards.
Qt::MouseButtons deliver(ServerButtons& buttons, ServerButtons::Kind kind, std::uint32_t time, Qt::MouseButtons held)
{
    const QEvent::Type type = typeOf(kind);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), button, held, Qt::NoModifier);
    e.setTimestamp(time);
    buttons.delivered(&e, held);
    return buttons.releasedElsewhere(held);
}

TEST(ServerButtons, AButtonQtHoldsThatTheServerHadUpCountsAsReleasedElsewhere)
{
    using K = ServerButtons::Kind;
    const Qt::MouseButtons none, left(Qt::LeftButton), right(Qt::RightButton);
    const std::vector<ButtonsCase> cases = {
        {"a click in the window, both events read before Qt delivers either",
         {sent(K::press, 10, left), sent(K::release, 20, none),
          delivered(K::press, 10, left, none), delivered(K::release, 20, none, none)}},
        {"a drag: the moves with the button down read together with the release",
         {sent(K::press, 10, left), delivered(K::press, 10, left, none),
          sent(K::motion, 20, left), sent(K::motion, 30, left), sent(K::release, 40, none),
          delivered(K::motion, 20, left, none), delivered(K::motion, 30, left, none),
          delivered(K::release, 40, none, none)}},
        {"let go beside the window, then back over it: up until pressed again",
         {sent(K::press, 10, left), delivered(K::press, 10, left, none),
          sent(K::motion, 50, none), delivered(K::motion, 50, left, left),
          delivered(K::motion, 0, left, left),
          sent(K::press, 60, left), delivered(K::press, 60, left, none)}},
        {"let go beside the window, then a press made up by a test",
         {sent(K::press, 10, left), delivered(K::press, 10, left, none),
          sent(K::motion, 50, none), delivered(K::motion, 50, left, left),
          delivered(K::press, 0, left, none)}},
        {"let go beside the window with the other button held on",
         {sent(K::press, 10, left | right), delivered(K::press, 10, left | right, none),
          sent(K::motion, 50, right), delivered(K::motion, 50, left | right, left)}},
        {"a move that Qt merged into the next one is passed over",
         {sent(K::press, 10, left), delivered(K::press, 10, left, none),
          sent(K::motion, 20, none), sent(K::motion, 30, none),
          delivered(K::motion, 30, left, left)}},
    };
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServerButtons buttons;
        for (std::size_t i = 0; i < c.happenings.size(); ++i) {
            const Happening& h = c.happenings[i];
            SCOPED_TRACE("happening " + std::to_string(i + 1));
            if (h.server)
                buttons.serverEvent(h.kind, h.time, h.held);
            else
                EXPECT_EQ(deliver(buttons, h.kind, h.time, h.held), h.elsewhere);
        }
    }
}

TEST(ServerButtons, AButtonQtHoldsInItsOwnStateOnlyCountsAsReleasedElsewhereToo)
{
    // Qt dropped the release: its state holds the button, while the move
    // that brings the pointer back carries the buttons the server sent.
    ServerButtons buttons;
    buttons.serverEvent(ServerButtons::Kind::release, 40, Qt::NoButton);
    buttons.serverEvent(ServerButtons::Kind::motion, 50, Qt::NoButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    move.setTimestamp(50);
    buttons.delivered(&move, Qt::LeftButton);
    ASSERT_EQ(buttons.releasedElsewhere(Qt::LeftButton), Qt::MouseButtons(Qt::LeftButton));
    // Once Qt lets the button go, it no longer counts; should Qt hold it
    // again (a press made up somewhere), it is held.
    EXPECT_EQ(buttons.releasedElsewhere(Qt::NoButton), Qt::MouseButtons());
    EXPECT_EQ(buttons.releasedElsewhere(Qt::LeftButton), Qt::MouseButtons());
}

// ---- pointer events as the connection hands them over ------------------------------

// A core pointer event.
std::vector<std::uint8_t> coreEvent(std::uint8_t type, std::uint8_t button, std::uint16_t state, std::uint32_t time)
{
    xcb_button_press_event_t e{};
    e.response_type = type;
    e.detail = button;
    e.state = state;
    e.time = time;
    std::vector<std::uint8_t> bytes(sizeof e);
    std::memcpy(bytes.data(), &e, sizeof e);
    return bytes;
}

// The devices of the server in these tests: the program's client pointer
// and the devices that move it (the one that moved as `source`), a second
// master pointer and its device, and a tablet's device on its own.
constexpr std::uint16_t clientPointer = 2, mouse = 6, secondPointer = 8, secondMouse = 10, tablet = 12;
constexpr int opcode = 131;
const x11::PointerSource fromClientPointer{opcode, clientPointer};

// An input extension event as the connection hands it over: the first 32
// bytes as sent, the connection's own sequence number, then the rest.
std::vector<std::uint8_t> extensionEvent(std::uint8_t opcode, std::uint16_t evtype, std::uint32_t button,
                                         std::uint8_t heldMask, std::uint32_t time,
                                         std::uint16_t device = clientPointer, std::uint16_t source = mouse)
{
    std::vector<std::uint8_t> wire(sizeof(xXIDeviceEvent) + 4);
    xXIDeviceEvent d{};
    d.type = XCB_GE_GENERIC;
    d.extension = opcode;
    d.length = std::uint32_t((wire.size() - 32) / 4);
    d.evtype = evtype;
    d.time = time;
    d.detail = button;
    d.deviceid = device;
    d.sourceid = source;
    d.buttons_len = 1;
    std::memcpy(wire.data(), &d, sizeof d);
    wire[sizeof d] = heldMask;
    std::vector<std::uint8_t> handed(wire.size() + 4, 0xAA);
    std::memcpy(handed.data(), wire.data(), 32);
    std::memcpy(handed.data() + 36, wire.data() + 32, wire.size() - 32);
    return handed;
}

TEST(ServerPointer, EachPointerEventTellsTheButtonsHeldOnceItHappened)
{
    using P = x11::ServerPointerEvent;
    struct Case {
        std::string name;
        std::vector<std::uint8_t> event;
        std::optional<P> expected;
    };
    const unsigned left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
    const std::vector<Case> cases = {
        {"core press of the left button", coreEvent(XCB_BUTTON_PRESS, 1, 0, 7), P{P::press, 7, left}},
        {"core release of the left button, the right one held",
         coreEvent(XCB_BUTTON_RELEASE, 1, XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_3, 8), P{P::release, 8, right}},
        {"core motion with the middle button", coreEvent(XCB_MOTION_NOTIFY, 0, XCB_BUTTON_MASK_2, 9),
         P{P::motion, 9, middle}},
        {"a wheel step holds nothing", coreEvent(XCB_BUTTON_PRESS, 4, 0, 10), P{P::press, 10, 0}},
        {"a core press another client sent", coreEvent(XCB_BUTTON_PRESS | 0x80, 1, 0, 11), std::nullopt},
        {"extension press of the right button", extensionEvent(opcode, XI_ButtonPress, 3, 0, 12),
         P{P::press, 12, right}},
        {"extension motion with the left button (bit 1 of the mask)",
         extensionEvent(opcode, XI_Motion, 0, 1 << 1, 13), P{P::motion, 13, left}},
        {"extension release of the left button", extensionEvent(opcode, XI_ButtonRelease, 1, 1 << 1, 14),
         P{P::release, 14, 0}},
        {"an event of another extension", extensionEvent(opcode + 1, XI_Motion, 0, 1 << 1, 15), std::nullopt},
        {"a pointer's arrival", extensionEvent(opcode, XI_Enter, 0, 0, 16), std::nullopt},
        {"the client pointer moved by a tablet",
         extensionEvent(opcode, XI_Motion, 0, 1 << 1, 17, clientPointer, tablet), P{P::motion, 17, left}},
        {"the press as the mouse's own event", extensionEvent(opcode, XI_ButtonPress, 1, 0, 18, mouse, mouse),
         std::nullopt},
        {"a tablet's own motion", extensionEvent(opcode, XI_Motion, 0, 0, 19, tablet, tablet), std::nullopt},
        {"a second master pointer's press",
         extensionEvent(opcode, XI_ButtonPress, 1, 0, 20, secondPointer, secondMouse), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<P> got = x11::pointerEventOf(c.event.data(), fromClientPointer);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        EXPECT_EQ(got->kind, c.expected->kind);
        EXPECT_EQ(got->time, c.expected->time);
        EXPECT_EQ(got->held, c.expected->held);
    }
}

// The server sends the program the events of every master pointer, and the
// mouse's and a tablet's own events beside the client pointer's; Qt makes
// mouse events of every master pointer's events, and of a tablet's where
// no widget takes its tablet events, with their times. Only the client
// pointer's events tell what Qt holds.
TEST(ServerPointer, ASecondPointerOrATabletLeavesTheClientPointersButtonHeld)
{
    using K = ServerButtons::Kind;
    const Qt::MouseButtons none, left(Qt::LeftButton);
    struct Step {
        std::string what;
        std::vector<std::vector<std::uint8_t>> sent; // read before the mouse event reaches the program
        K kind;
        std::uint32_t time;
        Qt::MouseButtons held; // the mouse event's buttons and Qt's
        Qt::MouseButtons elsewhere;
    };
    const std::vector<Step> steps = {
        {"the press, also as the mouse's own event",
         {extensionEvent(opcode, XI_ButtonPress, 1, 0, 10, mouse, mouse),
          extensionEvent(opcode, XI_ButtonPress, 1, 0, 10)},
         K::press, 10, left, none},
        {"the second pointer moves in the window, no button held",
         {extensionEvent(opcode, XI_Motion, 0, 0, 20, secondPointer, secondMouse)}, K::motion, 20, left, none},
        {"a tablet's own move, no button held", {extensionEvent(opcode, XI_Motion, 0, 0, 25, tablet, tablet)},
         K::motion, 25, left, none},
        {"the client pointer moves with the button held",
         {extensionEvent(opcode, XI_Motion, 0, 0, 30, secondPointer, secondMouse),
          extensionEvent(opcode, XI_Motion, 0, 1 << 1, 30)},
         K::motion, 30, left, none},
        {"the release, also as the mouse's own event",
         {extensionEvent(opcode, XI_ButtonRelease, 1, 1 << 1, 40, mouse, mouse),
          extensionEvent(opcode, XI_ButtonRelease, 1, 1 << 1, 40)},
         K::release, 40, none, none},
        {"pressed again", {extensionEvent(opcode, XI_ButtonPress, 1, 0, 50)}, K::press, 50, left, none},
        {"let go beside the window while the second pointer moves in it",
         {extensionEvent(opcode, XI_Motion, 0, 0, 60, secondPointer, secondMouse),
          extensionEvent(opcode, XI_Motion, 0, 0, 61)},
         K::motion, 61, left, left},
    };
    ServerButtons buttons;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const auto& e : step.sent)
            if (const std::optional<x11::ServerPointerEvent> p = x11::pointerEventOf(e.data(), fromClientPointer))
                buttons.serverEvent(p->kind == x11::ServerPointerEvent::press     ? K::press
                                    : p->kind == x11::ServerPointerEvent::release ? K::release
                                                                                  : K::motion,
                                    p->time, Qt::MouseButtons::fromInt(int(p->held)));
        EXPECT_EQ(deliver(buttons, step.kind, step.time, step.held), step.elsewhere);
    }
}

// ---- the keys down as the focus arrives ---------------------------------------

constexpr std::uint8_t returnCode = 36;

std::vector<std::uint8_t> focusIn(std::uint32_t window, bool sent = false)
{
    xcb_focus_in_event_t e{};
    e.response_type = XCB_FOCUS_IN | (sent ? 0x80 : 0);
    e.event = window;
    std::vector<std::uint8_t> bytes(32);
    std::memcpy(bytes.data(), &e, sizeof e);
    return bytes;
}

std::vector<std::uint8_t> keymap(bool returnDown)
{
    xcb_keymap_notify_event_t e{};
    e.response_type = XCB_KEYMAP_NOTIFY;
    if (returnDown)
        e.keys[returnCode / 8 - 1] = std::uint8_t(1 << (returnCode % 8));
    std::vector<std::uint8_t> bytes(32);
    std::memcpy(bytes.data(), &e, sizeof e);
    return bytes;
}

std::vector<std::uint8_t> keyPress()
{
    xcb_key_press_event_t e{};
    e.response_type = XCB_KEY_PRESS;
    e.detail = returnCode;
    e.time = 500;
    std::vector<std::uint8_t> bytes(32);
    std::memcpy(bytes.data(), &e, sizeof e);
    return bytes;
}

TEST(ServerKeyStream, TheKeysDownAtTheFocusAreTheServersAtThatPointOfTheStream)
{
    struct Case {
        std::string name;
        std::vector<std::vector<std::uint8_t>> events;
        // What the stream hands on and does, in order: "focus" with "+" when
        // Return is down, "press", "asked now" (the keys down at the
        // moment), "keymap asked of <window>".
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"the focus came, then Return went down (the program read both late)",
         {focusIn(5), keymap(false), keyPress()}, {"focus", "press"}},
        {"Return held from before the focus", {focusIn(5), keymap(true), keyPress()}, {"focus +", "press"}},
        {"a window that did not ask for the state: asked at the next event, and the window asks again",
         {focusIn(7), keyPress()}, {"asked now", "focus +", "keymap asked of 7", "press"}},
        {"the state sent as the pointer came in is no focus's", {keymap(true), keyPress()}, {"press"}},
        {"a focus that another client sent is none", {focusIn(5, true), keyPress()}, {"press"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        x11::ServerKeys to;
        to.key = [&](std::uint32_t code, std::uint32_t, bool press) {
            if (code == returnCode && press)
                log.push_back("press");
        };
        to.focus = [&](const std::bitset<256>& down) { log.push_back(down[returnCode] ? "focus +" : "focus"); };
        x11::ServerKeyStream stream(
            to,
            [&]() -> std::optional<std::bitset<256>> {
                // Asked late: the press that followed the focus is down by now.
                log.push_back("asked now");
                std::bitset<256> down;
                down[returnCode] = true;
                return down;
            },
            [&](std::uint32_t window) { log.push_back("keymap asked of " + std::to_string(window)); });
        for (const auto& e : c.events)
            stream.event(e.data());
        EXPECT_EQ(log, c.expected);
    }
}

} // namespace
