#include "win32/x11_pointer.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "win32/x11_display.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#ifdef TAVREL_HAVE_X11
// The X headers come last: their macros (None, Bool) clash with names in
// Qt's headers.
#include <X11/Xlib.h>
#endif
#include <X11/extensions/XI2proto.h>

namespace rt::win32::x11 {

namespace {

// Qt::MouseButton bits of X's first three buttons: left, middle, right.
unsigned buttonBit(std::uint32_t button)
{
    switch (button) {
    case 1: return 0x01;
    case 2: return 0x04;
    case 3: return 0x02;
    default: return 0; // the wheel's steps and further buttons hold nothing
    }
}

// The buttons of a core event's key-and-button state.
unsigned buttonsOfState(std::uint16_t state)
{
    unsigned held = 0;
    if (state & XCB_BUTTON_MASK_1)
        held |= buttonBit(1);
    if (state & XCB_BUTTON_MASK_2)
        held |= buttonBit(2);
    if (state & XCB_BUTTON_MASK_3)
        held |= buttonBit(3);
    return held;
}

// A press's or release's state is the one before it: the button itself
// changes it.
void applyButton(ServerPointerEvent& p, std::uint32_t button)
{
    if (p.kind == ServerPointerEvent::press)
        p.held |= buttonBit(button);
    else if (p.kind == ServerPointerEvent::release)
        p.held &= ~buttonBit(button);
}

std::optional<ServerPointerEvent> coreEvent(const xcb_generic_event_t* e)
{
    ServerPointerEvent p;
    switch (e->response_type) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        const auto* b = reinterpret_cast<const xcb_button_press_event_t*>(e);
        p.kind = e->response_type == XCB_BUTTON_PRESS ? ServerPointerEvent::press : ServerPointerEvent::release;
        p.time = b->time;
        p.held = buttonsOfState(b->state);
        applyButton(p, b->detail);
        return p;
    }
    case XCB_MOTION_NOTIFY: {
        const auto* m = reinterpret_cast<const xcb_motion_notify_event_t*>(e);
        p.time = m->time;
        p.held = buttonsOfState(m->state);
        return p;
    }
    default:
        return std::nullopt;
    }
}

std::optional<ServerPointerEvent> inputExtensionEvent(const xcb_ge_generic_event_t* e, int pointer)
{
    // The connection keeps a sequence number of its own after the first 32
    // bytes; the rest of the event follows it. Put back together as the
    // server sent it.
    std::vector<std::uint32_t> wire(8 + e->length);
    std::memcpy(wire.data(), e, 32);
    std::memcpy(wire.data() + 8, reinterpret_cast<const char*>(e) + 36, std::size_t(e->length) * 4);
    if (wire.size() * 4 < sizeof(xXIDeviceEvent))
        return std::nullopt;
    const auto* d = reinterpret_cast<const xXIDeviceEvent*>(wire.data());
    ServerPointerEvent p;
    switch (d->evtype) {
    case XI_ButtonPress: p.kind = ServerPointerEvent::press; break;
    case XI_ButtonRelease: p.kind = ServerPointerEvent::release; break;
    case XI_Motion: p.kind = ServerPointerEvent::motion; break;
    default: return std::nullopt;
    }
    // The master pointer's events name it as their device whichever of its
    // devices moved; a device's own events name the device itself.
    if (d->deviceid != pointer)
        return std::nullopt;
    p.time = d->time;
    // The button mask follows the event's fixed part; like the core state
    // it tells the buttons held before the event.
    const std::size_t maskBytes = std::size_t(d->buttons_len) * 4;
    if (sizeof(xXIDeviceEvent) + maskBytes > wire.size() * 4)
        return std::nullopt;
    const auto* mask = reinterpret_cast<const unsigned char*>(d + 1);
    for (std::uint32_t button = 1; button <= 3 && button / 8 < maskBytes; ++button)
        if (mask[button / 8] & (1 << (button % 8)))
            p.held |= buttonBit(button);
    applyButton(p, d->detail);
    return p;
}

#ifdef TAVREL_HAVE_X11
// Sees every event of Qt's connection to the server before Qt handles it.
class ServerPointerFilter : public QAbstractNativeEventFilter {
public:
    ServerPointerFilter(PointerSource from, std::function<void(const ServerPointerEvent&)> to)
        : from_(from), to_(std::move(to))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType == "xcb_generic_event_t" && message)
            if (const std::optional<ServerPointerEvent> p = pointerEventOf(message, from_))
                to_(*p);
        return false; // Qt handles every event as usual
    }

private:
    PointerSource from_;
    std::function<void(const ServerPointerEvent&)> to_;
};

// The program's client pointer: the master pointer that the server takes for
// the program's requests that name none, and whose buttons the core events
// tell. 0 when the server does not say.
int clientPointer(xcb_connection_t* c)
{
    // The server picks a client's pointer at its first request that needs
    // one; asking where the pointer is makes sure that it has.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return 0;
    std::free(xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr));
    static xcb_extension_t input = {"XInputExtension", 0};
    xXIGetClientPointerReq request{};
    request.win = XCB_WINDOW_NONE; // the program's own connection
    const std::optional<std::vector<std::uint8_t>> reply =
        extensionRequest(c, input, X_XIGetClientPointer, requestBody(request), true);
    xXIGetClientPointerReply answer{};
    if (!reply || reply->size() < sizeof answer)
        return 0;
    std::memcpy(&answer, reply->data(), sizeof answer);
    return answer.set ? answer.deviceid : 0;
}
#endif

} // namespace

std::optional<ServerPointerEvent> pointerEventOf(const void* xcbEvent, const PointerSource& from)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // Events that another client made up and sent (the high bit) say
    // nothing of the pointer.
    if (e->response_type & 0x80)
        return std::nullopt;
    if (e->response_type == XCB_GE_GENERIC) {
        const auto* ge = static_cast<const xcb_ge_generic_event_t*>(xcbEvent);
        if (from.xinputOpcode == 0 || ge->extension != from.xinputOpcode)
            return std::nullopt;
        return inputExtensionEvent(ge, from.pointer);
    }
    return coreEvent(e);
}

bool followServerPointer(std::function<void(const ServerPointerEvent&)> to)
{
#ifdef TAVREL_HAVE_X11
    Display* dpy = display();
    xcb_connection_t* c = connection();
    if (dpy && c) {
        PointerSource from;
        int firstEvent = 0, firstError = 0;
        if (XQueryExtension(dpy, "XInputExtension", &from.xinputOpcode, &firstEvent, &firstError))
            from.pointer = clientPointer(c);
        else
            from.xinputOpcode = 0;
        qGuiApp->installNativeEventFilter(new ServerPointerFilter(from, std::move(to))); // lives for the run
        return true;
    }
#else
    (void)to;
#endif
    return false;
}

} // namespace rt::win32::x11
