// Pixels, lines, shapes, rectangles, edges and focus rectangles.
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/colors.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/paint.h"

namespace rt::win32 {

using namespace gdi;

namespace gdi {

// A surface with no positive ratio counts as ratio 1, so the callers that divide or scale by it
// never get 0.
qreal ratioOf(const QImage& image)
{
    qreal r = image.devicePixelRatio();
    return r > 0 ? r : 1.0;
}

// The image's size in logical pixels at its own ratio.
QSize logicalSize(const QImage& image)
{
    return logicalSize(image.size(), ratioOf(image));
}

// A bounds check in logical coordinates. GetPixel, SetPixel, LineTo and DrawFocusRect run it
// before they touch a pixel.
bool containsLogical(const QImage& image, long x, long y)
{
    QSize size = logicalSize(image);
    return x >= 0 && y >= 0 && x < size.width() && y < size.height();
}

// Reads only the device pixel at devicePos of each coordinate and ignores the rest of that logical
// pixel's block.
QRgb logicalPixel(const QImage& image, int x, int y)
{
    qreal r = ratioOf(image);
    return image.pixel(devicePos(x, r), devicePos(y, r));
}

// Every device pixel under logical pixel (x, y) of a 32-bit surface, each
// replaced by what `change` makes of it.
template <typename Change>
void changeLogicalPixel(QImage& image, int x, int y, Change change)
{
    // The block is clipped to the image, so a logical pixel on the last row or column of a
    // fractional-ratio surface writes no pixels outside it.
    QRect block = deviceRect(QRect(x, y, 1, 1), ratioOf(image)) & image.rect();
    for (int yy = block.top(); yy <= block.bottom(); ++yy) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(yy));
        for (int xx = block.left(); xx <= block.right(); ++xx)
            line[xx] = change(line[xx]);
    }
}

void setLogicalPixel(QImage& image, int x, int y, QRgb color)
{
    changeLogicalPixel(image, x, y, [color](QRgb) { return color; });
}

// A non-positive width or height returns the image unchanged. Otherwise the result is width by
// height logical pixels at the image's own ratio.
QImage scaledTo(const QImage& image, Long width, Long height)
{
    if (width <= 0 || height <= 0)
        return image;
    qreal r = ratioOf(image);
    QSize device = deviceSize(QSize(int(width), int(height)), r);
    // An image that already has the target device size is returned as it is, without scaling.
    if (image.size() == device)
        return image;
    // Nearest pixels keep colours exact (a mask colour stays the mask colour).
    QImage out = image.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The source's ratio is set on the result, so that its logical size is the requested one.
    out.setDevicePixelRatio(r);
    return out;
}

// On a monochrome surface, a colour whose gray value is 128 or more becomes white and anything
// darker becomes black.
QRgb inkOf(ULong colorref, bool mono)
{
    QRgb c = rgbOf(colorref);
    if (mono)
        return qGray(c) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    return c;
}

// Works on a copy, so the brush's own pattern is never changed. For a monochrome pattern, set
// pixels take the background colour and clear ones the text colour, as a monochrome source does in
// blit.
QImage patternImage(const Brush& b, const DeviceContext& d, bool mono)
{
    QImage img = b.pattern.copy();
    if (b.monoPattern) { // a monochrome pattern shows the DC's text and background colours
        QRgb one = inkOf(d.bkColor, mono), zero = inkOf(d.textColor, mono);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = (line[x] & 0xFFFFFF) ? one : zero;
        }
    } else if (mono) {
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = qGray(line[x]) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    return img;
}

// A handle that is no brush object but lies from 1 to 31 means system colour h - 1. Any other
// unknown handle paints nothing.
QBrush qbrushOf(HBRUSH h, const DeviceContext& d, bool mono)
{
    const Brush* b = brush(h);
    if (!b) {
        // A system colour index + 1 stands for that colour's brush.
        if (h >= 1 && h <= 31)
            return QBrush(QColor::fromRgb(inkOf(sysColor(int(h) - 1), mono)));
        return Qt::NoBrush;
    }
    switch (b->style) {
    case Brush::Null: return Qt::NoBrush;
    case Brush::Solid: return QBrush(QColor::fromRgb(inkOf(b->color, mono)));
    case Brush::Pattern: { // tiles from the DC origin, one pattern pixel per logical pixel
        QImage img = patternImage(*b, d, mono);
        // The texture is handed to Qt as plain device pixels, and the transform shrinks it by the
        // pattern's ratio. At ratio 2, a pattern 16 device pixels wide then repeats every 8
        // logical pixels.
        qreal r = ratioOf(img);
        img.setDevicePixelRatio(1.0);
        QBrush qb(img);
        if (r != 1.0)
            qb.setTransform(QTransform::fromScale(1.0 / r, 1.0 / r));
        return qb;
    }
    }
    return Qt::NoBrush;
}

// Flat caps and mitre joins keep the ends and corners of a stroke on the pixels of its
// coordinates.
QPen qpenOf(HPEN h, bool mono)
{
    const Pen* p = pen(h);
    if (!p || p->style == PS_NULL)
        return Qt::NoPen;
    QPen qp(QColor::fromRgb(inkOf(p->color, mono)));
    // A width of 0 gives Qt's one-pixel cosmetic pen, so widths 0 and 1 draw alike.
    qp.setWidth(int(p->width));
    qp.setCapStyle(Qt::FlatCap);
    qp.setJoinStyle(Qt::MiterJoin);
    if (p->style == PS_DASH)
        qp.setStyle(Qt::DashLine);
    else if (p->style == PS_DOT)
        qp.setStyle(Qt::DotLine);
    return qp;
}

// A DC without a surface, or with a null image, leaves image null, so only a drawable surface is
// kept.
Target::Target(HDC hdc) : d(dc(hdc))
{
    if (d)
        image = surfaceOf(*d, &mono);
    if (image && image->isNull())
        image = nullptr;
}

// drawn is reported only when some call set touched, so reads such as GetPixel leave the surface
// unreported.
Target::~Target()
{
    if (d && image && touched)
        drawn(*d);
}

// Sets touched before painting, so the destructor reports the change.
void Target::begin(QPainter& p)
{
    touched = true;
    p.begin(image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

void Target::beginStroke(QPainter& p, const QPen& pen)
{
    begin(p);
    // An aliased pen of odd width covers the pixels right of and below its
    // line at ratio 1, but lies centred on it when scaled: half a logical
    // pixel puts it back on the same logical pixels.
    if (ratioOf(*image) != 1.0 && pen.style() != Qt::NoPen && pen.width() % 2 == 1) {
        p.translate(0.5, 0.5);
        p.setBrushOrigin(QPointF(-0.5, -0.5)); // patterns stay aligned to the DC origin
    }
    p.setPen(pen);
}

} // namespace gdi

// Returns CLR_INVALID outside the surface. Otherwise it returns the colour of one device pixel of
// the logical pixel.
ULong GetPixel(HDC hdc, Long x, Long y)
{
    Target t(hdc);
    if (!t || !containsLogical(*t.image, x, y))
        return CLR_INVALID;
    return refOf(logicalPixel(*t.image, int(x), int(y)));
}

// Returns the colour actually stored, which on a monochrome surface is black or white rather than
// the colour asked for.
ULong SetPixel(HDC hdc, Long x, Long y, ULong color)
{
    Target t(hdc);
    if (!t || !containsLogical(*t.image, x, y))
        return CLR_INVALID;
    t.touched = true;
    QRgb c = inkOf(color, t.mono);
    setLogicalPixel(*t.image, int(x), int(y), c);
    return refOf(c);
}

// The point argument is ignored.
Boolean MoveToEx(HDC hdc, Long x, Long y, ULong)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return false;
    d->position = POINT{x, y};
    return true;
}

// Fills previous with the old position before moving.
Boolean MoveToEx(HDC hdc, Long x, Long y, POINT& previous)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return false;
    previous = d->position;
    d->position = POINT{x, y};
    return true;
}

// The position moves before any drawing check, so a missing surface or a null pen still leaves it
// at (x, y).
Boolean LineTo(HDC hdc, Long x, Long y)
{
    Target t(hdc);
    if (!t.d)
        return false;
    POINT from = t.d->position;
    t.d->position = POINT{x, y};
    if (!t)
        return true;
    const Pen* p = pen(t.d->pen);
    if (!p || p->style == PS_NULL)
        return true;
    // The loop stops on reaching the end point without setting it. From (0,0) to (3,0), pixels 0,
    // 1 and 2 are set.
    if (p->width <= 1 && p->style == PS_SOLID) {
        // Bresenham, without the last point, as GDI draws a line.
        t.touched = true;
        QRgb c = inkOf(p->color, t.mono);
        long x0 = from.x, y0 = from.y, x1 = x, y1 = y;
        long dx = std::labs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        long dy = -std::labs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        // err holds dx - |dy| and steers each step. A doubled error of at least dy steps x, and
        // one of at most dx steps y, so a diagonal step can move both.
        long err = dx + dy;
        while (!(x0 == x1 && y0 == y1)) {
            if (containsLogical(*t.image, x0, y0))
                setLogicalPixel(*t.image, int(x0), int(y0), c);
            long e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
        return true;
    }
    // Wider or dashed pens go through QPainter with the pen's own style and width.
    QPainter painter;
    t.beginStroke(painter, qpenOf(t.d->pen, t.mono));
    painter.drawLine(int(from.x), int(from.y), int(x), int(y));
    return true;
}

namespace {

// The box of a filled shape: right and bottom are outside it.
QRect shapeBox(Long left, Long top, Long right, Long bottom)
{
    // Swaps reversed corners first. QRect(0,0,9,9) from (0,0,10,10) covers pixels 0 to 9 once an
    // aliased one-pixel outline adds its extra pixel, so right and bottom stay outside the shape.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(int(left), int(top), int(right - left - 1), int(bottom - top - 1));
}

// Shared by every outlined shape: the current pen strokes and the current brush fills. No surface
// returns true without drawing, and no DC returns false.
template <class Draw>
Boolean drawShape(HDC hdc, Draw draw)
{
    Target t(hdc);
    if (!t.d)
        return false;
    if (!t)
        return true;
    QPainter painter;
    t.beginStroke(painter, qpenOf(t.d->pen, t.mono));
    painter.setBrush(qbrushOf(t.d->brush, *t.d, t.mono));
    draw(painter);
    return true;
}

// The angle (degrees, counter-clockwise from 3 o'clock) of a radial point.
double radialAngle(const QRectF& box, Long x, Long y)
{
    // The y difference is taken as centre minus point because y grows downward, so the angle grows
    // counter-clockwise as Qt expects.
    QPointF c = box.center();
    return std::atan2(c.y() - double(y), double(x) - c.x()) * 180.0 / M_PI;
}

// A span of 0 or less wraps up by 360, so equal angles give a full turn. From 90 to 0 the span is
// 270 degrees, returned as 4320 in Qt's sixteenths of a degree.
int spanOf(double start, double end)
{
    double span = end - start;
    while (span <= 0)
        span += 360.0;
    if (std::fabs(span - 360.0) < 1e-9)
        return 360 * 16;
    return int(std::lround(span * 16));
}

} // namespace

Boolean Rectangle(HDC hdc, Long left, Long top, Long right, Long bottom)
{
    return drawShape(hdc, [&](QPainter& p) { p.drawRect(shapeBox(left, top, right, bottom)); });
}

Boolean RoundRect(HDC hdc, Long left, Long top, Long right, Long bottom, Long width, Long height)
{
    return drawShape(hdc, [&](QPainter& p) {
        p.drawRoundedRect(shapeBox(left, top, right, bottom), width / 2.0, height / 2.0);
    });
}

Boolean Ellipse(HDC hdc, Long left, Long top, Long right, Long bottom)
{
    return drawShape(hdc, [&](QPainter& p) { p.drawEllipse(shapeBox(left, top, right, bottom)); });
}

Boolean Arc(HDC hdc, Long left, Long top, Long right, Long bottom, Long xs, Long ys, Long xe, Long ye)
{
    return drawShape(hdc, [&](QPainter& p) {
        QRect box = shapeBox(left, top, right, bottom);
        double a = radialAngle(box, xs, ys), b = radialAngle(box, xe, ye);
        p.drawArc(box, int(std::lround(a * 16)), spanOf(a, b));
    });
}

Boolean Pie(HDC hdc, Long left, Long top, Long right, Long bottom, Long xs, Long ys, Long xe, Long ye)
{
    return drawShape(hdc, [&](QPainter& p) {
        QRect box = shapeBox(left, top, right, bottom);
        double a = radialAngle(box, xs, ys), b = radialAngle(box, xe, ye);
        int span = spanOf(a, b);
        // Qt would draw a pie slice for the full span, so the ellipse is drawn instead.
        if (span >= 360 * 16) // both radials on one line: the whole ellipse
            p.drawEllipse(box);
        else
            p.drawPie(box, int(std::lround(a * 16)), span);
    });
}

Long FillRect(HDC hdc, const RECT& r, HBRUSH hbrush)
{
    Target t(hdc);
    if (!t.d)
        return 0;
    if (!brush(hbrush) && !(hbrush >= 1 && hbrush <= 31))
        return 0;
    // A surface is needed before the brush can paint. A valid brush on an empty rectangle still
    // reports success.
    if (!t || r.right <= r.left || r.bottom <= r.top)
        return 1; // an inverted rectangle fills nothing
    QPainter painter;
    t.begin(painter);
    painter.fillRect(QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)),
                     qbrushOf(hbrush, *t.d, t.mono));
    return 1;
}

Long FrameRect(HDC hdc, const RECT& r, HBRUSH hbrush)
{
    Target t(hdc);
    if (!t.d || (!brush(hbrush) && !(hbrush >= 1 && hbrush <= 31)))
        return 0;
    if (!t || r.right <= r.left || r.bottom <= r.top)
        return 1;
    QPainter painter;
    t.begin(painter);
    QBrush b = qbrushOf(hbrush, *t.d, t.mono);
    int l = int(r.left), tp = int(r.top), w = int(r.right - r.left), h = int(r.bottom - r.top);
    // Four one-pixel strips inside the rectangle. Each corner is painted by two of them, and on a
    // one-pixel rectangle the strips overlap.
    painter.fillRect(QRect(l, tp, w, 1), b);
    painter.fillRect(QRect(l, tp + h - 1, w, 1), b);
    painter.fillRect(QRect(l, tp, 1, h), b);
    painter.fillRect(QRect(l + w - 1, tp, 1, h), b);
    return 1;
}

Boolean DrawEdge(HDC hdc, RECT& rect, ULong edge, ULong flags)
{
    Target t(hdc);
    if (!t.d)
        return false;
    if (!t)
        return true;
    QPainter painter;
    t.begin(painter);
    auto line = [&](int x, int y, int w, int h, int sys) {
        if (w > 0 && h > 0)
            painter.fillRect(QRect(x, y, w, h), QColor::fromRgb(inkOf(sysColor(sys), t.mono)));
    };
    int l = int(rect.left), tp = int(rect.top), r = int(rect.right), b = int(rect.bottom);
    // The outer pair, then the inner pair one pixel in. Top and left first:
    // the bottom and right lines own the corners they share with them.
    struct Pair { ULong raised, sunken; int raisedTL, raisedBR, sunkenTL, sunkenBR; };
    // Per pair of borders, the colours of the raised style and the sunken style, for the top-left
    // lines and then the bottom-right lines.
    const Pair pairs[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const Pair& pr : pairs) {
        int tl = -1, br = -1;
        // When one pair has both its raised and sunken bits set, raised wins.
        if (edge & pr.raised) { tl = pr.raisedTL; br = pr.raisedBR; }
        else if (edge & pr.sunken) { tl = pr.sunkenTL; br = pr.sunkenBR; }
        if (tl >= 0) {
            if (flags & BF_TOP) line(l, tp, r - l, 1, tl);
            if (flags & BF_LEFT) line(l, tp, 1, b - tp, tl);
            if (flags & BF_BOTTOM) line(l, b - 1, r - l, 1, br);
            if (flags & BF_RIGHT) line(r - 1, tp, 1, b - tp, br);
        }
        if (tl < 0)
            continue; // a lone inner edge lies on the outermost pixels
        // Only a drawn border moves the inner pair, and the middle, one pixel in on the sides
        // asked for.
        if (flags & BF_LEFT) ++l;
        if (flags & BF_TOP) ++tp;
        if (flags & BF_RIGHT) --r;
        if (flags & BF_BOTTOM) --b;
    }
    // Fills whatever the drawn borders leave inside.
    if (flags & BF_MIDDLE)
        line(l, tp, r - l, b - tp, COLOR_BTNFACE);
    return true;
}

Boolean DrawFocusRect(HDC hdc, const RECT& r)
{
    Target t(hdc);
    if (!t.d)
        return false;
    if (!t || r.right <= r.left || r.bottom <= r.top)
        return true;
    t.touched = true;
    // Every other pixel of the outline is inverted, so a second call restores it.
    auto invert = [&](int x, int y) {
        // Only pixels where x + y is even change, so the dots stay on one fixed grid however the
        // rectangle is placed.
        if ((x + y) % 2 == 0 && containsLogical(*t.image, x, y))
            changeLogicalPixel(*t.image, x, y, [](QRgb c) { return c ^ 0x00FFFFFF; });
    };
    // The right and bottom coordinates become inclusive.
    int l = int(r.left), tp = int(r.top), rt = int(r.right) - 1, b = int(r.bottom) - 1;
    for (int x = l; x <= rt; ++x) {
        invert(x, tp);
        // On a rectangle one row tall, the top and bottom are the same row, and inverting it twice
        // would cancel out.
        if (b != tp)
            invert(x, b);
    }
    // The sides skip the corner rows already done by the top and bottom loop.
    for (int y = tp + 1; y < b; ++y) {
        invert(l, y);
        if (rt != l)
            invert(rt, y);
    }
    return true;
}

Boolean SetRect(RECT& rect, Long left, Long top, Long right, Long bottom)
{
    rect = RECT{left, top, right, bottom};
    return true;
}

Boolean OffsetRect(RECT& rect, Long dx, Long dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    return true;
}

// Negative amounts shrink the rectangle. It is not normalised afterwards.
Boolean InflateRect(RECT& rect, Long dx, Long dy)
{
    rect.left -= dx;
    rect.right += dx;
    rect.top -= dy;
    rect.bottom += dy;
    return true;
}

Boolean PtInRect(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace rt::win32
