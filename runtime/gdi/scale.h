#pragma once
// Logical pixels and the device pixels under them, on a surface that holds
// `ratio` device pixels to each logical one (a screen at a scale above 1).
// Every surface converts by this one rule: bitmaps, DC surfaces, window
// surfaces and the pixel-by-pixel drawing.
//
// A logical position lies on the nearest device pixel boundary, halves
// rounding up. That is where Qt's painter puts the edges of a logical
// rectangle it fills on a scaled surface, where it puts a window's mask and
// how it sizes a window's backing store, so what the painter fills, what is
// set and read a logical pixel at a time, and what the window shows cover the
// same device pixels. Logical pixel n covers [devicePos(n), devicePos(n + 1)),
// never empty at a ratio of 1 or more, and a logical length and its device
// length convert back to each other.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace rt::win32::gdi {

// The first device pixel of logical pixel `logical` along one axis.
int devicePos(long logical, qreal ratio);
// The device pixels of a length from the origin, or under a rectangle.
QSize deviceSize(const QSize& logical, qreal ratio);
QRect deviceRect(const QRect& logical, qreal ratio);
// The logical pixels that fit in `device` pixels from the origin: the largest
// n whose devicePos is at most `device`. logicalLength(devicePos(n)) == n.
// Taken as a position, the logical pixel that device pixel `device` is part of.
int logicalLength(int device, qreal ratio);
QSize logicalSize(const QSize& device, qreal ratio);
// The logical pixel under a pointer at logical position `logical` (a device
// position divided by the ratio): the one that holds the device pixel the
// pointer is on. Pointer positions are hit-tested by it, so a press lands on
// the control whose pixels are drawn there.
int logicalPixelAt(qreal logical, qreal ratio);
// A surface (an image of whole logical pixels at its device pixel ratio) as
// it is to be shown with its origin at device position `origin` of the
// target: first and last device pixels where the rule above puts the edges
// of its logical rectangle there, which is also where the pointer finds
// them. Away from a whole device position the surface's own length can be
// one device pixel short of that or one over: the last line is then shown
// twice, or a line of the last logical pixels that cover two is left out.
// Every other line is shown as it is, so that text and lines drawn on the
// surface stay as sharp. Returns the surface itself where nothing changes.
QImage placedSurface(const QImage& surface, QPointF origin);

} // namespace rt::win32::gdi
