#include "win32/x11_keyboard.h"

#include <QGuiApplication>

#ifdef TAVREL_HAVE_X11
// The X headers come last: their macros (KeyPress, None, Bool) clash with
// names in Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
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

std::optional<bool> keyDownOnServer(std::uint32_t keycode)
{
#ifdef TAVREL_HAVE_X11
    if (keycode < 8 || keycode > 255)
        return std::nullopt;
    if (Display* dpy = display()) {
        char keys[32] = {};
        XQueryKeymap(dpy, keys);
        return (keys[keycode / 8] >> (keycode % 8) & 1) != 0;
    }
#else
    (void)keycode;
#endif
    return std::nullopt;
}

} // namespace rt::win32::x11
