// Regions built from pixel spans: right and bottom edges are outside, curves
// are decided per pixel row, nothing is antialiased.
#include <QVector>

#include <algorithm>
#include <cmath>

#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace rt::win32 {

using namespace gdi;

namespace {

// Swaps reversed corners so that left <= right and top <= bottom; for example, (10, 5, 2, 1)
// becomes (2, 1, 10, 5), and both give the same region.
void normalize(Long& left, Long& top, Long& right, Long& bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

QRegion fromSpans(const QVector<QRect>& spans)
{
    QRegion r;
    // Each span is a one-pixel-high row, so setRects is given rows already in band order; an empty
    // list leaves the default empty region.
    if (!spans.isEmpty())
        r.setRects(spans.constData(), int(spans.size()));
    return r;
}

// Half the width of an ellipse with radii rx, ry at a vertical distance dy
// from its centre (0 outside it).
double halfWidth(double rx, double ry, double dy)
{
    // q is 1 minus the squared distance in radii; at |dy| >= ry it is at most 0 and the width is 0
    // rather than the root of a negative.
    double q = 1.0 - (dy / ry) * (dy / ry);
    return q <= 0 ? 0 : rx * std::sqrt(q);
}

// Empty gives NULLREGION, a single rectangle SIMPLEREGION, anything else COMPLEXREGION; CombineRgn
// and GetRgnBox report through it.
Long regionType(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

HRGN CreateRectRgn(Long left, Long top, Long right, Long bottom)
{
    normalize(left, top, right, bottom);
    // Width and height are right - left and bottom - top, so the right and bottom edges stay
    // outside: (2, 1, 10, 5) covers x 2..9 and y 1..4.
    return newRegion(QRegion(int(left), int(top), int(right - left), int(bottom - top)));
}

HRGN CreateEllipticRgn(Long left, Long top, Long right, Long bottom)
{
    normalize(left, top, right, bottom);
    QVector<QRect> spans;
    // For (0, 0, 10, 6): rx 5, ry 3, centre (5, 3). Row 0 is tested at its middle, dy -2.5, dx
    // 2.764, so it spans x0 lround(2.236) = 2 to x1 lround(7.764) = 8, that is six pixels.
    double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    double cx = left + rx, cy = top + ry;
    // A zero width or height leaves no spans and so an empty region.
    if (rx > 0 && ry > 0) {
        for (Long y = top; y < bottom; ++y) {
            double dx = halfWidth(rx, ry, y + 0.5 - cy);
            long x0 = std::lround(cx - dx), x1 = std::lround(cx + dx);
            if (x1 > x0)
                spans.push_back(QRect(int(x0), int(y), int(x1 - x0), 1));
        }
    }
    return newRegion(fromSpans(spans));
}

HRGN CreateRoundRectRgn(Long left, Long top, Long right, Long bottom, Long width, Long height)
{
    normalize(left, top, right, bottom);
    // The corner ellipse is taken without sign and no larger than the rectangle; below 2 in either
    // direction the corners are square.
    double ew = std::min<double>(std::labs(width), right - left);
    double eh = std::min<double>(std::labs(height), bottom - top);
    if (ew < 2 || eh < 2)
        return CreateRectRgn(left, top, right, bottom);
    double rx = ew / 2.0, ry = eh / 2.0;
    QVector<QRect> spans;
    for (Long y = top; y < bottom; ++y) {
        // dy is the row's distance from the corner ellipse's centre row; rows between the top and
        // bottom corner bands keep dy 0 and their full width.
        double mid = y + 0.5, dy = 0;
        if (mid < top + ry)
            dy = top + ry - mid;
        else if (mid > bottom - ry)
            dy = mid - (bottom - ry);
        // For (0, 0, 10, 10) with corners 4 x 4: row 0 has dy 1.5, half width 1.32, and inset
        // lround(0.68) = 1, so it spans x 1..8.
        long inset = dy > 0 ? std::lround(rx - halfWidth(rx, ry, dy)) : 0;
        long x0 = left + inset, x1 = right - inset;
        if (x1 > x0)
            spans.push_back(QRect(int(x0), int(y), int(x1 - x0), 1));
    }
    return newRegion(fromSpans(spans));
}

Long CombineRgn(HRGN dest, HRGN src1, HRGN src2, Long mode)
{
    Region* d = region(dest);
    Region* a = region(src1);
    // RGN_COPY reads only src1, so src2 is not looked up for it.
    Region* b = mode == RGN_COPY ? a : region(src2);
    if (!d || !a || !b)
        return REGION_ERROR;
    QRegion result;
    switch (mode) {
    case RGN_AND: result = a->region & b->region; break;
    case RGN_OR: result = a->region | b->region; break;
    case RGN_XOR: result = a->region ^ b->region; break;
    case RGN_DIFF: result = a->region - b->region; break;
    case RGN_COPY: result = a->region; break;
    default: return REGION_ERROR;
    }
    // The result is made before dest is written, so dest may also be one of the sources; on any
    // error path dest is left unchanged.
    d->region = result;
    return regionType(result);
}

Boolean PtInRegion(HRGN hrgn, Long x, Long y)
{
    Region* r = region(hrgn);
    return r && r->region.contains(QPoint(int(x), int(y)));
}

Long GetRgnBox(HRGN hrgn, RECT& box)
{
    Region* r = region(hrgn);
    if (!r)
        return REGION_ERROR;
    QRect b = r->region.boundingRect();
    // QRect::right() and bottom() are the last pixels inside, so 1 is added to give exclusive
    // edges; an empty region gives an all-zero box.
    box = r->region.isEmpty() ? RECT{} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return regionType(r->region);
}

} // namespace rt::win32
