#pragma once
// The GDI objects behind the handles, for the stand-ins' own use (drawing,
// images, USER32) and for tests that look at pixels. Program code uses the
// functions of gdi/gdi.h only.
#include <QFont>
#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>

#include "gdi/types.h"
#include "win32/records.h"

namespace rt::win32 {

namespace gdi {

// Pixels are QImage::Format_RGB32. A monochrome bitmap holds only black (0)
// and white (1).
struct Bitmap {
    QImage image;
    bool mono = false;
    HDC selectedInto = 0; // a bitmap is selected into one memory DC at a time
    bool stock = false;
};

struct Brush {
    enum Style { Solid, Null, Pattern } style = Solid;
    ULong color = 0;
    QImage pattern;       // snapshot of the bitmap when the brush was made
    bool monoPattern = false;
    int selections = 0;
    bool stock = false;
};

struct Pen {
    Long style = 0; // PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_NULL 5
    Long width = 1;
    ULong color = 0;
    int selections = 0;
    bool stock = false;
};

struct Font {
    LOGFONTA logfont;
    QFont font; // without antialiasing: text pixels are exact
    int selections = 0;
    bool stock = false;
};

struct Region {
    QRegion region;
};

struct Icon {
    QImage image; // ARGB32 premultiplied; alpha 0 where transparent
    // The icon for `width` x `height` device pixels, where a surface holds
    // more pixels than logical ones; empty: `image` is scaled.
    std::function<QImage(int width, int height)> atDeviceSize;
};

struct DeviceContext {
    enum Kind { Window, Memory, Display } kind = Memory;
    ULong hwnd = 0;      // Window: the window whose surface is drawn on
    HBITMAP bitmap = 0;  // Memory: the selected bitmap
    HBRUSH brush = 0;
    HPEN pen = 0;
    HFONT font = 0;
    ULong textColor = 0x000000;
    ULong bkColor = 0xFFFFFF;
    Long bkMode = 2; // OPAQUE
    POINT position;
    std::unique_ptr<QImage> scratch; // Display: a small stand-in surface
};

// Lookups; nullptr for a stale or wrong-typed handle.
Bitmap* bitmap(HBITMAP h);
Brush* brush(HBRUSH h);
Pen* pen(HPEN h);
Font* font(HFONT h);
Region* region(HRGN h);
Icon* icon(HICON h);
DeviceContext* dc(HDC h);

// The pixels a DC draws on (the window's surface, the selected bitmap or the
// display scratch), or nullptr; `mono` tells whether they are monochrome.
QImage* surfaceOf(DeviceContext& d, bool* mono = nullptr);
// After drawing on a window DC the window shows its surface again.
void drawn(DeviceContext& d);

HBITMAP newBitmap(QImage image, bool mono);
HICON newIcon(QImage image, std::function<QImage(int, int)> atDeviceSize = {});
HRGN newRegion(QRegion region);
// A font handle for a Qt font (WM_GETFONT of a control).
HFONT newFont(const QFont& font);

// A COLORREF as a Qt colour; only the low three bytes count.
QRgb rgbOf(ULong colorref);
ULong refOf(QRgb rgb);

} // namespace gdi
} // namespace rt::win32
