#pragma once
// Helpers shared by the drawing functions: the surface of a DC for one call,
// and the DC's pen and brush as Qt objects.
#include <QBrush>
#include <QPen>
#include <QRect>

#include "gdi/objects.h"
#include "gdi/scale.h"

class QPainter;

namespace rt::win32::gdi {

// A surface on a screen at a scale above 1 holds more pixels than the
// program's logical pixels (QImage::devicePixelRatio): every call takes and
// gives logical coordinates, and a logical pixel covers a block of device
// pixels (gdi/scale.h). At a ratio of 1 the two are the same.
qreal ratioOf(const QImage& image);
// The size of a surface in logical pixels.
QSize logicalSize(const QImage& image);
bool containsLogical(const QImage& image, long x, long y);
// A logical pixel: read at its first device pixel, written to all of them.
QRgb logicalPixel(const QImage& image, int x, int y);
void setLogicalPixel(QImage& image, int x, int y, QRgb color);
// A picture scaled (nearest pixels) to `width` x `height` logical pixels,
// keeping its own ratio; unchanged for a size of 0.
QImage scaledTo(const QImage& image, Long width, Long height);

// The surface behind a DC for the length of one drawing call. After drawing
// (touched) a window DC's window shows its surface again.
struct Target {
    explicit Target(HDC hdc);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    explicit operator bool() const { return image != nullptr; }
    // Starts an aliased painter on the surface.
    void begin(QPainter& painter);
    // The same, for shapes and lines drawn with `pen`.
    void beginStroke(QPainter& painter, const QPen& pen);

    DeviceContext* d = nullptr;
    QImage* image = nullptr;
    bool mono = false;
    bool touched = false;
};

// A colour as drawn on the surface (black or white on a monochrome one).
QRgb inkOf(ULong colorref, bool mono);
QBrush qbrushOf(HBRUSH brush, const DeviceContext& d, bool mono);
QPen qpenOf(HPEN pen, bool mono);
// A pattern brush's pixels as they show on a DC.
QImage patternImage(const Brush& b, const DeviceContext& d, bool mono);

} // namespace rt::win32::gdi
