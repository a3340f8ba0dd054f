#pragma once
// The X server's side of the keyboard, where the program runs on X11: the
// server's auto-repeat and the keys it holds down. Elsewhere every call
// answers that it cannot tell.
#include <cstdint>
#include <optional>

namespace rt::win32::x11 {

// Asks the X server to send a held key's auto-repeat as further presses
// without releases between them. Without this the server sends pairs of
// release and press, and Qt takes a pair for an auto-repeat only when the
// press is already queued as it reads the release: on a busy machine most
// pairs arrive as a real release and a real press. True when the server
// agreed; false off X11 or when it refused.
bool askDetectableAutoRepeat();

// Whether the key with this X key code is down on the server at this
// moment; nothing off X11 or for a code outside 8–255.
std::optional<bool> keyDownOnServer(std::uint32_t keycode);

} // namespace rt::win32::x11
