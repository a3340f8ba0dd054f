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

// The pointer event that an event of Qt's connection (an
// xcb_generic_event_t, as the connection hands it over) is: a core one, or
// one of the input extension's (`xinputOpcode` its major opcode, 0 when the
// server has none). Nothing for any other event, or one that another client
// made up and sent.
std::optional<ServerPointerEvent> pointerEventOf(const void* xcbEvent, int xinputOpcode);

// Starts handing the server's pointer events to the program's windows to
// `to`, in the order the server sends them and before Qt handles them, for
// the rest of the run. False off X11 (nothing is handed on).
bool followServerPointer(std::function<void(const ServerPointerEvent&)> to);

} // namespace rt::win32::x11
