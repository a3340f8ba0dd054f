/*
 * Implements the X11 keyboard calls over Qt's Xlib display; each one gives its off-X11 answer when
 * TAVREL_HAVE_X11 is unset or there is no display. followServerKeys installs a native event filter
 * that passes each xcb event of Qt's connection to a ServerKeyStream. For a FocusIn that comes
 * without state, that stream calls back into keysDownOnServer and askKeymapOnFocus.
 */
#include "win32/x11_keyboard.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <utility>

#include "win32/x11_display.h"
#include "win32/x11_key_stream.h"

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
// Sees every event of Qt's connection to the server before Qt handles it.
class ServerKeyFilter : public QAbstractNativeEventFilter {
public:
    explicit ServerKeyFilter(ServerKeys to)
        : stream_(std::move(to), keysDownOnServer, [](std::uint32_t window) { askKeymapOnFocus(window); })
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Other native event types, or a null message, pass by untouched.
        if (eventType == "xcb_generic_event_t" && message)
            stream_.event(message);
        return false; // Qt handles every event as usual
    }

private:
    ServerKeyStream stream_;
};
#endif

} // namespace

bool askDetectableAutoRepeat()
{
#ifdef TAVREL_HAVE_X11
    if (Display* dpy = display()) {
        Bool supported = False;
        // Xkb writes into `supported` whether the server accepted; it stays False otherwise.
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
        // XQueryKeymap fills 32 bytes, one bit per key code, with the lowest bit first: code 10 is
        // bit 2 of byte 1.
        for (std::size_t code = 0; code < down.size(); ++code)
            down[code] = (keys[code / 8] >> (code % 8) & 1) != 0;
        return down;
    }
#endif
    return std::nullopt;
}

void askKeymapOnFocus(std::uint32_t window)
{
#ifdef TAVREL_HAVE_X11
    if (Display* dpy = display()) {
        XWindowAttributes a;
        // Window 0 is skipped, and a failed attribute query changes nothing; the mask is rewritten
        // only when the bit is missing.
        if (window && XGetWindowAttributes(dpy, Window(window), &a))
            if (!(a.your_event_mask & KeymapStateMask))
                XSelectInput(dpy, Window(window), a.your_event_mask | KeymapStateMask);
    }
#else
    (void)window;
#endif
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
