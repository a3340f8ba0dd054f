#pragma once
// The program's connection to the X server, as Qt opened it, and requests of
// the server's extensions that no library of the build wraps.
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

struct _XDisplay;
struct xcb_connection_t;
struct xcb_extension_t;

namespace rt::win32::x11 {

// Qt's Xlib display where the program runs on X11; null elsewhere.
_XDisplay* display();
// Qt's xcb connection (the same one) where the program runs on X11; null
// elsewhere.
xcb_connection_t* connection();

// One request of `extension` (a static object per extension, as xcb keeps
// the extension's opcode in it) with minor opcode `minor` on `c`. `body` is
// the request after its first four bytes (the opcodes and the length, filled
// in here), in the client's byte order and a whole number of 4-byte units.
// Waits for the server: answers the reply's bytes for a request that has
// one, no bytes for one that has none; nothing at all on an error.
std::optional<std::vector<std::uint8_t>> extensionRequest(xcb_connection_t* c, xcb_extension_t& extension,
                                                          std::uint8_t minor, const std::vector<std::uint8_t>& body,
                                                          bool hasReply);

// The body of a request as extensionRequest takes it: the protocol's request
// structure after its first four bytes.
template <class Request>
std::vector<std::uint8_t> requestBody(const Request& request)
{
    static_assert(sizeof(Request) % 4 == 0 && sizeof(Request) >= 4);
    std::vector<std::uint8_t> body(sizeof(Request) - 4);
    std::memcpy(body.data(), reinterpret_cast<const std::uint8_t*>(&request) + 4, body.size());
    return body;
}

} // namespace rt::win32::x11
