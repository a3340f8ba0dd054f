/*
 * Asks the X server named by DISPLAY directly, each free function over an Xlib connection it opens
 * and closes again: grabXScreen copies the root window's pixels into an RGB32 image, and
 * xWindowOrigin translates a window's corner into root coordinates. SecondPointer makes a master
 * pointer with the xinput tool, opens an xcb connection of its own, makes that pointer the
 * connection's client pointer, and then moves it with XTEST fake motion. Its destructor
 * disconnects and removes the master again. Built without the Xlib and xcb headers, the functions
 * answer with nothing and SecondPointer gives its reason.
 */
#include "road/x_screen.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include "win32/x11_display.h"

#if __has_include(<X11/Xlib.h>) && __has_include(<xcb/xcbext.h>)
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xproto.h>
#include <X11/extensions/XI2proto.h>
#include <X11/extensions/xtestproto.h>
// Set only when both the Xlib and the xcb extension headers are found, so the X code is compiled
// in whole or not at all.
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
    // A failed XGetImage leaves `shot` a null image, the same answer as an absent server; on
    // success the XImage is freed before the display closes.
    if (XImage* image = XGetImage(display, root, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap)) {
        shot = QImage(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // The masked channels are shifted by fixed amounts: with masks 0xff0000, 0xff00
                // and 0xff, the pixel 0x336699 gives qRgb(0x33, 0x66, 0x99).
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
    // The window's (0, 0) translated into root coordinates is its origin on the screen; a false
    // result, for windows on different screens, gives nothing.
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

#ifdef TAVREL_ROAD_X11
namespace {

// The name of the second master pointer; the server adds " pointer".
const QString secondName = QStringLiteral("tavrel-second");

// Looked up by name in the requests below; xcb fills in the zero identifier on first use.
xcb_extension_t inputExtension = {"XInputExtension", 0};
xcb_extension_t testExtension = {"XTEST", 0};

} // namespace
#endif

SecondPointer::SecondPointer()
{
#ifdef TAVREL_ROAD_X11
    // Made while the program is connected: an X server whose last client
    // leaves starts afresh and forgets it.
    if (QProcess::execute(QStringLiteral("xinput"), {"create-master", secondName}) != 0) {
        // Nothing else is set, so the destructor has no connection to close and no device to
        // remove.
        why_ = "xinput made no second master pointer";
        return;
    }
    QProcess list;
    list.start(QStringLiteral("xinput"), {"list", "--id-only", secondName + " pointer"});
    list.waitForFinished();
    // Empty or non-numeric output reads as 0, which the check below takes as no pointer.
    device_ = QString::fromLatin1(list.readAllStandardOutput()).trimmed().toInt();
    // xcb_connect returns a connection object even on failure, so the error is asked for rather
    // than tested against null.
    c_ = xcb_connect(nullptr, nullptr);
    if (device_ == 0 || xcb_connection_has_error(c_)) {
        why_ = "the second master pointer did not show";
        return;
    }
    // The input extension's second version answers only a client that said
    // it speaks it.
    xXIQueryVersionReq version{};
    version.major_version = 2;
    version.minor_version = 0;
    xXISetClientPointerReq pointer{};
    pointer.win = None; // this connection's own pointer
    pointer.deviceid = std::uint16_t(device_);
    using rt::win32::x11::extensionRequest, rt::win32::x11::requestBody;
    // A failure here still leaves `c_` and `device_` set, so the destructor closes the connection
    // and removes the master.
    if (!extensionRequest(c_, inputExtension, X_XIQueryVersion, requestBody(version), true) ||
        !extensionRequest(c_, inputExtension, X_XISetClientPointer, requestBody(pointer), false))
        why_ = "the second master pointer could not be made this connection's";
#else
    why_ = "no X11 headers in the build";
#endif
}

// The master is removed whenever its id was read, even if the constructor failed afterwards.
SecondPointer::~SecondPointer()
{
#ifdef TAVREL_ROAD_X11
    if (c_)
        xcb_disconnect(c_);
    if (device_)
        QProcess::execute(QStringLiteral("xinput"), {"remove-master", QString::number(device_)});
#endif
}

bool SecondPointer::moveTo(QPoint at)
{
#ifdef TAVREL_ROAD_X11
    // Nothing is sent when the constructor failed, since `c_` may be absent or hold a different
    // pointer.
    if (!why_.empty())
        return false;
    // The test extension moves the pointer of the connection that asks.
    xXTestFakeInputReq motion{};
    motion.type = MotionNotify;
    motion.detail = 0; // to the point, not by it
    motion.root = None; // the screen the pointer is on
    motion.rootX = std::int16_t(at.x());
    motion.rootY = std::int16_t(at.y());
    // The answer is whether the helper returned a value for the request.
    return rt::win32::x11::extensionRequest(c_, testExtension, X_XTestFakeInput, rt::win32::x11::requestBody(motion),
                                            false)
        .has_value();
#else
    (void)at;
    return false;
#endif
}

} // namespace road
