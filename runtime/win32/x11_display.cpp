/*
 * Reaches the X11 objects behind the Qt application when it runs on the xcb platform, and sends
 * raw requests of an X extension over that connection. Both accessors return null on any other
 * platform or before the application exists; display is also null when the build lacks Xlib.
 * extensionRequest checks the extension, frames the body, sends it checked, and returns the whole
 * reply or an empty vector for requests without one.
 */
#include "win32/x11_display.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <sys/uio.h>
#ifdef TAVREL_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace rt::win32::x11 {

namespace {

QNativeInterface::QX11Application* x11Application()
{
    // Any platform other than xcb, or no application yet, gives nullptr, so callers must handle
    // running without X11.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

} // namespace

_XDisplay* display()
{
#ifdef TAVREL_HAVE_X11
    auto* x11 = x11Application();
    return x11 ? x11->display() : nullptr;
#else
    return nullptr;
#endif
}

xcb_connection_t* connection()
{
    auto* x11 = x11Application();
    return x11 ? x11->connection() : nullptr;
}

std::optional<std::vector<std::uint8_t>> extensionRequest(xcb_connection_t* c, xcb_extension_t& extension,
                                                          std::uint8_t minor, const std::vector<std::uint8_t>& body,
                                                          bool hasReply)
{
#ifdef TAVREL_HAVE_X11
    // The extension must be known to the server; otherwise nothing is sent.
    const xcb_query_extension_reply_t* known = c ? xcb_get_extension_data(c, &extension) : nullptr;
    if (!known || !known->present)
        return std::nullopt;
    // X requests are measured in 4-byte units, so a body of another length is refused.
    if (body.size() % 4 != 0)
        return std::nullopt;
    // The first 4 bytes are left for the header that xcb_send_request fills with the opcodes and
    // the request length.
    std::vector<std::uint8_t> request(4 + body.size());
    std::copy(body.begin(), body.end(), request.begin() + 4);
    // xcb writes its own header before the parts it is handed: two spare
    // entries lead the vector.
    iovec parts[3] = {};
    parts[2].iov_base = request.data();
    parts[2].iov_len = request.size();
    // The last field is 1 for requests that produce no reply.
    xcb_protocol_request_t how = {1, &extension, minor, std::uint8_t(hasReply ? 0 : 1)};
    const unsigned sequence = xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &how);
    if (!hasReply) {
        // With no reply expected, checking the request waits for the server: an error means
        // failure, none gives an empty vector.
        xcb_generic_error_t* error = xcb_request_check(c, {sequence});
        const bool failed = error != nullptr;
        std::free(error);
        return failed ? std::nullopt : std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{});
    }
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(c, sequence, &error);
    std::free(error);
    if (!reply)
        return std::nullopt;
    const auto* generic = static_cast<const xcb_generic_reply_t*>(reply);
    const auto* bytes = static_cast<const std::uint8_t*>(reply);
    // A reply is 32 bytes plus length further 4-byte units: length 2 gives 40 bytes.
    std::vector<std::uint8_t> answer(bytes, bytes + 32 + std::size_t(generic->length) * 4);
    std::free(reply);
    return answer;
#else
    (void)c, (void)extension, (void)minor, (void)body, (void)hasReply;
    return std::nullopt;
#endif
}

} // namespace rt::win32::x11
