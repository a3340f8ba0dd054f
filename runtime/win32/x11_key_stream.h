#pragma once
// The keyboard's part of the X server's stream of events to the program
// (see x11_keyboard.h): the key events and the focus's arrivals, handed on
// in the server's order.
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>

#include "win32/x11_keyboard.h"

namespace rt::win32::x11 {

// Reads the events of Qt's connection one by one, in the order the server
// sent them, and hands on to `to` each key event and each arrival of the
// focus at a window of the program, with the keys down at that point of
// the stream: for a window that asks for the keyboard's state (the
// KeymapStateMask of its event mask), the server sends it right after the
// FocusIn, before any key event that followed. The program may come to both
// long after (it was busy): what the server says then would take a key
// pressed meanwhile for one held from before. A FocusIn that comes without
// the state (the window's event mask was set anew without the bit) is
// handed on with the keys down at the moment it is read (`keysDownNow`),
// and the window is asked to have the bit again (`askKeymap`).
class ServerKeyStream {
public:
    ServerKeyStream(ServerKeys to, std::function<std::optional<std::bitset<256>>()> keysDownNow,
                    std::function<void(std::uint32_t window)> askKeymap);

    // One event of the connection (an xcb_generic_event_t, as the
    // connection hands it over).
    void event(const void* xcbEvent);

private:
    // A FocusIn that waits for the keyboard's state: the window it came to.
    void focusWithoutState();

    ServerKeys to_;
    std::function<std::optional<std::bitset<256>>()> keysDownNow_;
    std::function<void(std::uint32_t window)> askKeymap_;
    std::optional<std::uint32_t> focusWindow_;
};

} // namespace rt::win32::x11
