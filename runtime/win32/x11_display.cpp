#include "win32/x11_display.h"

#include <QGuiApplication>

#ifdef TAVREL_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace rt::win32::x11 {

_XDisplay* display()
{
#ifdef TAVREL_HAVE_X11
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
#else
    return nullptr;
#endif
}

} // namespace rt::win32::x11
