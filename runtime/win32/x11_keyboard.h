#pragma once
// The X server's side of the keyboard, where the program runs on X11: the
// server's auto-repeat, the keys it holds down, and the key events it sends
// to the program's windows. Elsewhere every call answers that it cannot
// tell.
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>

namespace rt::win32::x11 {

// Asks the X server to send a held key's auto-repeat as further presses
// without releases between them. Without this the server sends pairs of
// release and press, and Qt takes a pair for an auto-repeat only when the
// press is already queued as it reads the release: on a busy machine most
// pairs arrive as a real release and a real press. True when the server
// agreed; false off X11 or when it refused.
bool askDetectableAutoRepeat();

// The keys down on the server at this moment, by X key code; nothing off
// X11.
std::optional<std::bitset<256>> keysDownOnServer();

// What the server sends the program's windows about the keyboard, in the
// order it sends it and before Qt sees it (Qt drops the keys that go to a
// window blocked by a modal one, and says nothing of what went to other
// programs meanwhile).
// Where the program's windows get the focus, a key already down is held
// from before, and one pressed after the focus came is a press: the server's
// stream tells which (see x11_key_stream.h).
struct ServerKeys {
    // A key event: its key code, its server time, press or release.
    std::function<void(std::uint32_t keycode, std::uint32_t time, bool press)> key;
    // A window of the program got the keyboard focus; the keys down on the
    // server as it came, at that point of the stream.
    std::function<void(const std::bitset<256>& down)> focus;
};
// Has the server send the keyboard's state right after each FocusIn that it
// sends the window (an X window of the program): the bit is added to the
// window's event mask, where Qt left it out or set the mask anew.
void askKeymapOnFocus(std::uint32_t window);

// Starts handing the server's key events and focus arrivals to `to`, for
// the rest of the run. False off X11 (nothing is handed on).
bool followServerKeys(ServerKeys to);

} // namespace rt::win32::x11
