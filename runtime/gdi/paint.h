#pragma once
// Helpers shared by the drawing functions: the surface of a DC for one call,
// and the DC's pen and brush as Qt objects.
#include <QBrush>
#include <QPen>

#include "gdi/objects.h"

class QPainter;

namespace rt::win32::gdi {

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
