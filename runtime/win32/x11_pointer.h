#pragma once
// The X server's side of the pointer, where the program runs on X11: the
// buttons held as each pointer event that the server sends the program's
// windows says. Elsewhere nothing is handed on.
#include <cstdint>
#include <functional>
#include <optional>

namespace rt::win32::x11 {

// A pointer event the server sent a window of the program: press, release
// or motion, its server time, and the buttons held once it happened
// (Qt::MouseButton bits: the left, right and middle buttons).
struct ServerPointerEvent {
    enum Kind { press, release, motion } kind = motion;
    std::uint32_t time = 0;
    unsigned held = 0;
};

// Where the server's pointer events come from: the input extension's major
// opcode (0 when the server has none), and the master pointer whose events
// count, the program's client pointer (0 when the server did not say which:
// then none of the extension's events counts). The server sends the program
// the events of every master pointer, and a device's own events where Qt
// asked for them (the mouse's, a tablet's), and Qt makes mouse events of
// every master pointer's: only the client pointer's events tell which of
// its buttons are held. It is the pointer that Qt grabs and asks about, and
// the one that the core events come from.
struct PointerSource {
    int xinputOpcode = 0;
    int pointer = 0;
};

// The pointer event that an event of Qt's connection (an
// xcb_generic_event_t, as the connection hands it over) is: a core one, or
// one of the input extension's that `from.pointer` sent. Nothing for any
// other event, one of another device, or one that another client made up
// and sent.
std::optional<ServerPointerEvent> pointerEventOf(const void* xcbEvent, const PointerSource& from);

// Starts handing the server's pointer events to the program's windows to
// `to`, in the order the server sends them and before Qt handles them, for
// the rest of the run. False off X11 (nothing is handed on).
bool followServerPointer(std::function<void(const ServerPointerEvent&)> to);

} // namespace rt::win32::x11
