#include "win32/x11_keyboard.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <utility>

#ifdef TAVREL_HAVE_X11
// The X headers come last: their macros (KeyPress, None, Bool) clash with
// names in Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#endif

namespace rt::win32::x11 {

namespace {

#ifdef TAVREL_HAVE_X11
Display* display()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Sees every event of Qt's connection to the server before Qt handles it.
class ServerKeyFilter : public QAbstractNativeEventFilter {
public:
    explicit ServerKeyFilter(ServerKeys to) : to_(std::move(to)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // Events that another client made up and sent (the high bit) change
        // nothing on the keyboard.
        if (e->response_type & 0x80)
            return false;
        switch (e->response_type) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            const auto* k = static_cast<const xcb_key_press_event_t*>(message);
            if (to_.key)
                to_.key(k->detail, k->time, e->response_type == XCB_KEY_PRESS);
            break;
        }
        case XCB_FOCUS_IN:
            // Asked as the focus arrival is handled: the keys that went down
            // or up while the focus was elsewhere. (A key pressed between the
            // arrival and this question, while Qt had not come to it yet,
            // counts as held from before: the gap is the GUI thread's lag.)
            if (to_.focus)
                if (const std::optional<std::bitset<256>> down = keysDownOnServer())
                    to_.focus(*down);
            break;
        default:
            break;
        }
        return false; // Qt handles every event as usual
    }

private:
    ServerKeys to_;
};
#endif

} // namespace

bool askDetectableAutoRepeat()
{
#ifdef TAVREL_HAVE_X11
    if (Display* dpy = display()) {
        Bool supported = False;
        XkbSetDetectableAutoRepeat(dpy, True, &supported);
        return supported == True;
    }
#endif
    return false;
}

std::optional<std::bitset<256>> keysDownOnServer()
{
#ifdef TAVREL_HAVE_X11
    if (Display* dpy = display()) {
        char keys[32] = {};
        XQueryKeymap(dpy, keys);
        std::bitset<256> down;
        for (std::size_t code = 0; code < down.size(); ++code)
            down[code] = (keys[code / 8] >> (code % 8) & 1) != 0;
        return down;
    }
#endif
    return std::nullopt;
}

bool followServerKeys(ServerKeys to)
{
#ifdef TAVREL_HAVE_X11
    if (display()) {
        qGuiApp->installNativeEventFilter(new ServerKeyFilter(std::move(to))); // lives for the run
        return true;
    }
#else
    (void)to;
#endif
    return false;
}

} // namespace rt::win32::x11
