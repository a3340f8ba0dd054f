#include "road/x_screen.h"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define TAVREL_ROAD_X11 1
#endif

namespace road {

QImage grabXScreen()
{
#ifdef TAVREL_ROAD_X11
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    QImage shot;
    if (XImage* image = XGetImage(display, root, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap)) {
        shot = QImage(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                line[x] = qRgb(int((p & image->red_mask) >> 16), int((p & image->green_mask) >> 8),
                               int(p & image->blue_mask));
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
#else
    return {};
#endif
}

std::optional<QPoint> xWindowOrigin(unsigned long window)
{
#ifdef TAVREL_ROAD_X11
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    int x = 0, y = 0;
    Window child = 0;
    const bool same =
        XTranslateCoordinates(display, Window(window), DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XCloseDisplay(display);
    if (!same)
        return std::nullopt;
    return QPoint(x, y);
#else
    (void)window;
    return std::nullopt;
#endif
}

} // namespace road
