/*
 * Draws a report's bands and objects through QPainter for the screen, the preview and printed
 * pages, and maps points back to the objects under them. measure stacks the bands from the
 * definition and the row count. paint, hitTest and objectRect all start from that layout, apply
 * the grid collapse of hidden detail columns, and place each object at its band's top. paintPage
 * reuses paint: it raises the origin by one page-high slice and clips to the printable area, while
 * pageSetup chooses the paper orientation and the page count. Pictures are decoded through a small
 * cache that all threads share under one mutex, and two process-wide counters record the rows and
 * objects drawn.
 */
#include "report/render.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QMarginsF>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "core/colors.h"
#include "core/fonts.h"
#include "report/local_io.h"
#include "report/text_layout.h"
#include "report/vertical_text.h"

namespace rt::report {

namespace {

// 32 MiB (32 << 20 bytes): a larger file is never opened, whatever its pixel count.
constexpr qint64 kMaxPictureBytes = 32 << 20;
// When the cache holds this many files, it is emptied whole before the next entry goes in; no
// single entry is evicted.
constexpr size_t kPictureCacheEntries = 32;

// Background objects lie outside the bands: they keep their own position, and a grid collapse
// never moves or hides them.
bool inBands(BandId b) { return b != BandId::Background; }

// These are counters only, bumped with relaxed order: totals may be read while another thread
// paints, with no ordering against the drawing.
std::atomic<std::uint64_t> paintedRows{0}, paintedObjects{0};

// Grid presentations close the gap of a hidden column: objects starting in
// its span are hidden, objects to its right move left.
struct Collapse {
    // Units across: the hidden column's span [start, end) and how far objects at or right of end
    // move left.
    Long start, end, shift;
};

// For each hidden detail column of a grid, returns the span it leaves and the shift that closes
// it. The shift runs from the column's left edge to the nearest visible band object starting at or
// past its right edge, or equals the column's width when there is none. Example: a hidden column
// at x 100, width 50, with the next visible object at 160, gives the span [100, 150) and a shift
// of 60. Negative widths count as zero, and any other presentation yields no spans.
std::vector<Collapse> gridCollapses(const Definition& def)
{
    std::vector<Collapse> spans;
    if (def.presentation != Presentation::Grid)
        return spans;
    for (const ReportObject& o : def.objects) {
        if (o.kind != ObjectKind::Column || o.visible || o.band != BandId::Detail)
            continue;
        Long end = o.x + std::max<Long>(o.width, 0);
        Long next = -1;
        for (const ReportObject& other : def.objects)
            if (inBands(other.band) && other.x >= end && other.visible && (next < 0 || other.x < next))
                next = other.x;
        spans.push_back({o.x, end, (next < 0 ? end : next) - o.x});
    }
    return spans;
}

// Writes the object's collapsed left edge to x. Returns false when the object starts inside a
// hidden span, in any band, so a header standing over the hidden column goes too. Shifts add up:
// an object right of two hidden columns moves left by both, and with the example above an object
// at 200 moves to 140.
bool collapsedX(const std::vector<Collapse>& spans, const ReportObject& o, Long& x)
{
    x = o.x;
    if (spans.empty() || !inBands(o.band))
        return true;
    for (const Collapse& c : spans) {
        if (o.x >= c.start && o.x < c.end)
            return false;
        if (o.x >= c.end)
            x -= c.shift;
    }
    return true;
}

// The header, summary and footer tops ignore the row; background objects are placed from the
// report's top.
Long bandTop(const Layout& l, BandId band, Long row)
{
    switch (band) {
    case BandId::Header: return l.headerTop;
    case BandId::Detail: return bandTopOfRow(l, row);
    case BandId::Summary: return l.summaryTop;
    case BandId::Footer: return l.footerTop;
    case BandId::Background: return 0;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

// The object's y is relative to its band's top; x has already been collapsed.
QRectF rectFor(const ReportObject& o, Long x, Long top)
{
    return QRectF(double(x), double(top) + o.y, double(o.width), double(o.height));
}

// --- pictures ------------------------------------------------------------------

struct CachedPicture {
    // The file's stamp: an entry is reused only while the modification time and the size both
    // still match.
    QDateTime modified;
    qint64 size = 0;
    QImage image; // null when the file does not decode
};

std::mutex& cacheMutex()
{
    // Function-local statics are built on first use; this mutex guards every read and write of the
    // cache.
    static std::mutex m;
    return m;
}
std::map<QString, CachedPicture>& pictureCache()
{
    static std::map<QString, CachedPicture> cache;
    return cache;
}

// Returns the decoded picture, or a null image when the path is empty, is no regular file, exceeds
// kMaxPictureBytes or kMaxPicturePixels, or does not decode. Failures are cached too, so a bad
// file is not read again until its time or size changes.
QImage loadPicture(const std::string& programPath)
{
    if (programPath.empty())
        return {};
    QString path = existingPictureFile(programPath);
    QFileInfo info(path);
    // Only regular files of a sensible size are opened.
    if (!info.exists() || !info.isFile() || info.size() > kMaxPictureBytes)
        return {};
    // The lock is held across the decode, so two threads asking for the same file decode it only
    // once.
    std::lock_guard<std::mutex> lock(cacheMutex());
    auto& cache = pictureCache();
    auto it = cache.find(path);
    if (it != cache.end() && it->second.modified == info.lastModified() && it->second.size == info.size())
        return it->second.image;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader's own allocation limit would refuse pictures well within
    // the size a cover uses; the limit is the largest picture taken, at the
    // widest pixel format a reader decodes to (8 bytes).
    reader.setAllocationLimit(int((kMaxPicturePixels * 8 + (1 << 20) - 1) >> 20));
    QImage image;
    // The size comes from the file's header, so an oversized picture is refused before any pixels
    // are decoded; an unknown size leaves the image null.
    QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() <= kMaxPicturePixels)
        image = reader.read();
    if (cache.size() >= kPictureCacheEntries)
        cache.clear();
    cache[path] = CachedPicture{info.lastModified(), info.size(), image};
    return image;
}

// --- drawing ---------------------------------------------------------------

struct Device {
    // Device pixels per 96-dpi pixel; origin is where the report's (0, 0) lands on the device.
    double scale;
    QPointF origin;
    // Maps units to device pixels through Distance. Across, 32 units at scale 2 give 32 × 7/32 × 2
    // = 14 pixels; down, 32 units at scale 2 give 16.
    QRectF map(const QRectF& units) const
    {
        return QRectF(origin.x() + Across{units.x()}.pixels(scale), origin.y() + Down{units.y()}.pixels(scale),
                      Across{units.width()}.pixels(scale), Down{units.height()}.pixels(scale));
    }
    double px(double pixels96) const { return pixels96 * scale; }
};

// Frame styles run from 1 to 7; 0 or any other number draws nothing. The line is one device pixel
// wide but never thinner than a 96-dpi pixel, and a transparent frame colour falls back to black.
void drawBorder(QPainter& p, const ReportObject& o, const QRectF& r, const Device& d)
{
    if (o.border == 0)
        return;
    double w = std::max(1.0, d.px(1.0));
    QColor frame = resolveColor(o.borderColor);
    if (frame.alpha() == 0)
        frame = Qt::black;
    QColor dark(128, 128, 128), light(255, 255, 255);
    p.save();
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path; insetting by half its width keeps each stroke inside the
    // object's box.
    QRectF in = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    switch (o.border) {
    case 1: // shadow box
        p.setPen(QPen(frame, w));
        p.drawRect(in);
        // This shadow lies outside the box, two line widths wide, to the right and below, offset
        // down and right by the same.
        p.fillRect(QRectF(r.right(), r.top() + 2 * w, 2 * w, r.height()), dark);
        p.fillRect(QRectF(r.left() + 2 * w, r.bottom(), r.width(), 2 * w), dark);
        break;
    case 2: // box
        p.setPen(QPen(frame, w));
        p.drawRect(in);
        break;
    case 3: // resize frame: a double line
        p.setPen(QPen(frame, w));
        p.drawRect(in);
        p.setPen(QPen(dark, w));
        // The inner line sits two widths inside the outer one, which is why frameLines gives 3 for
        // this style.
        p.drawRect(in.adjusted(2 * w, 2 * w, -2 * w, -2 * w));
        break;
    case 4: // underline
        p.setPen(QPen(frame, w));
        p.drawLine(QPointF(r.left(), r.bottom() - w / 2), QPointF(r.right(), r.bottom() - w / 2));
        break;
    case 5: // 3D lowered
    case 6: { // 3D raised
        // Lowered puts the dark edge top-left; raised puts it bottom-right.
        QColor tl = o.border == 5 ? dark : light, br = o.border == 5 ? light : dark;
        p.setPen(QPen(tl, w));
        p.drawLine(in.topLeft(), in.topRight());
        p.drawLine(in.topLeft(), in.bottomLeft());
        p.setPen(QPen(br, w));
        p.drawLine(in.bottomLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomRight());
        break;
    }
    case 7: // flat blue-grey frame
        p.setPen(QPen(QColor(127, 157, 185), w));
        p.drawRect(in);
        break;
    default: break;
    }
    p.restore();
}

// Draws a text clipped to its object's box in the object's colour; empty text, a transparent
// colour or an empty box draws nothing. first is passed on to TextLayout::draw for a text being
// edited.
void drawTextIn(QPainter& p, const ReportObject& o, std::string_view utf8, const QRectF& units, const Device& d,
                int first = -1)
{
    if (utf8.empty())
        return;
    QColor color = resolveColor(o.color);
    if (color.alpha() == 0)
        return;
    // The object's size in 96-dpi pixels.
    QSizeF size(Across{units.width()}.pixels(), Down{units.height()}.pixels());
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const QRectF r = d.map(units);
    p.save();
    // IntersectClip keeps any clip the caller set, such as paintPage's printable area.
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(color);
    // Rotation and layout work about the box's centre, so a turned text stays centred in the box.
    p.translate(r.center());
    // Vertical writing sets its own direction; escapement turns other text.
    const bool vertical = isVerticalFace(o.fontFace);
    if (o.fontEscapement != 0 && !vertical) {
        // Escapement is in tenths of a degree: 900 is 90 degrees.
        double degrees = o.fontEscapement / 10.0;
        p.rotate(-degrees); // escapement turns counter-clockwise; 2700 reads top to bottom
        // At a quarter turn (90, 270, or -90 degrees) the text runs along the box's height, so the
        // layout gets the box with its width and height swapped.
        if (std::fmod(std::abs(degrees), 180.0) == 90.0)
            size.transpose();
    }
    const TextLayout layout(o, size);
    // TextLayout measures at its own kScale; this maps its coordinates to device pixels.
    p.scale(d.scale / TextLayout::kScale, d.scale / TextLayout::kScale);
    p.setFont(layout.font());
    if (vertical) {
        // Columns run on past the box's left and bottom edges: what shows
        // of them ends at the frame's inner edge, as horizontal text does.
        layout.clipToFrame(p, d.scale);
        VerticalText(layout.font()).draw(p, utf8, layout.box());
    } else {
        layout.draw(p, utf8, d.scale, first);
    }
    p.restore();
}

// Pen styles run from 1 to 5; 0 and any unknown number draw a solid line.
Qt::PenStyle penStyle(Long style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// The colour an object fills its box with behind its text or outline;
// transparent when it leaves what lies under it in sight.
QColor boxFill(const ReportObject& o)
{
    switch (o.kind) {
    case ObjectKind::Rectangle:
    case ObjectKind::RoundRectangle:
    case ObjectKind::Ellipse:
        // Only brush style 0 fills a shape.
        return o.brushStyle == 0 ? resolveColor(o.brushColor) : QColor(Qt::transparent);
    case ObjectKind::Line:
    case ObjectKind::Picture:
        return Qt::transparent;
    default:
        // Text-like objects fill their box unless backgroundMode is 1.
        return o.backgroundMode != 1 ? resolveColor(o.backgroundColor) : QColor(Qt::transparent);
    }
}

// Whether nothing under the object shows through it: a fill of its own, or a
// picture to show.
bool hidesWhatLiesUnder(const ReportObject& o)
{
    if (o.kind == ObjectKind::Picture)
        return !o.filename.empty();
    // A partly transparent fill still counts as see-through.
    return boxFill(o).alpha() == 255;
}

// Draws rectangles, rounded rectangles, ellipses and lines. The pen width is converted from layout
// units with the across factor and is at least one device pixel; pen style 5 or a transparent pen
// colour draws no outline.
void drawShape(QPainter& p, const ReportObject& o, const QRectF& r, const Device& d)
{
    QColor penColor = resolveColor(o.penColor);
    QPen pen(Qt::NoPen);
    double width = std::max(1.0, d.px(o.penWidth * kPixelsPerUnitX));
    if (o.penStyle != 5 && penColor.alpha() != 0)
        pen = QPen(penColor, width, penStyle(o.penStyle));
    QBrush brush(Qt::NoBrush);
    QColor brushColor = boxFill(o);
    if (brushColor.alpha() != 0)
        brush = QBrush(brushColor);
    p.save();
    p.setPen(pen);
    p.setBrush(brush);
    // With a pen, the outline is inset by half its width so it stays inside the box; without one,
    // the fill takes the whole box.
    QRectF in = pen.style() == Qt::NoPen ? r : r.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    switch (o.kind) {
    case ObjectKind::Rectangle: p.drawRect(in); break;
    case ObjectKind::RoundRectangle:
        // The corner radii are half the ellipse width and height, converted from units across and
        // down.
        p.drawRoundedRect(in, d.px(o.ellipseWidth * kPixelsPerUnitX) / 2, d.px(o.ellipseHeight * kPixelsPerUnitY) / 2);
        break;
    case ObjectKind::Ellipse: p.drawEllipse(in); break;
    // A line runs corner to corner of its unnormalized box and is never inset, so a negative
    // height in the layout runs it upward.
    case ObjectKind::Line: p.drawLine(r.topLeft(), r.bottomRight()); break;
    default: break;
    }
    p.restore();
}

// Draws one object in its device rectangle. Shapes and pictures take their own paths; a text
// object gets its fill, then its text, then its frame on top. edited replaces the value with the
// editor's text.
void drawObject(QPainter& p, const ReportView& view, const ReportObject& o, Long row, const QRectF& units,
                const Device& d, const Target::Edited* edited = nullptr)
{
    QRectF r = d.map(units);
    switch (o.kind) {
    case ObjectKind::Rectangle:
    case ObjectKind::RoundRectangle:
    case ObjectKind::Ellipse:
    case ObjectKind::Line:
        drawShape(p, o, r, d);
        return;
    case ObjectKind::Picture: {
        QImage image = loadPicture(o.filename);
        if (!image.isNull()) {
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(r, image); // stretched to the frame
            p.restore();
        }
        // The frame goes over the picture, and a picture that fails to load still shows its frame.
        drawBorder(p, o, r, d);
        return;
    }
    default: break;
    }
    QColor bg = boxFill(o);
    if (bg.alpha() != 0)
        p.fillRect(r, bg);
    if (edited) {
        drawTextIn(p, o, edited->text, units, d, edited->first);
    } else {
        // Storage for a computed value that displayText may return a view into; it lives until the
        // text is drawn.
        String computed;
        drawTextIn(p, o, view.displayText(o, row, computed), units, d);
    }
    drawBorder(p, o, r, d);
}

} // namespace

QMarginsF framePadding(Long border)
{
    switch (border) {
    case 0: return {};
    case 3: return {8, 8, 8, 8}; // the double line reaches three line widths in
    case 4: return {0, 0, 0, 4}; // an underline only
    default: return {4, 4, 4, 4};
    }
}

QMarginsF frameLines(Long border)
{
    switch (border) {
    case 0: return {};
    case 3: return {3, 3, 3, 3}; // the inner line lies two widths inside the outer
    case 4: return {0, 0, 0, 1};
    default: return {1, 1, 1, 1};
    }
}

// The font's pixel size is multiplied by scale and rounded, never below one pixel: a 13-pixel font
// at scale 1.5 becomes 20.
QFont objectFont(const ReportObject& o, double scale)
{
    QFont font = makeFont(FontSpec{o.fontFace, o.fontHeight, o.fontWeight, o.fontItalic, o.fontUnderline,
                                   o.fontStrikethrough});
    font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return font;
}

// True when the box is shorter than two lines, that is, one line's height plus the spacing to a
// second. Example: with a metrics height of 15 and a line spacing of 17, a box 31 pixels high
// holds one line, and one 32 pixels high wraps.
bool holdsOneLine(double height, const QFontMetricsF& metrics)
{
    return height < metrics.height() + metrics.lineSpacing();
}

// Stacks the bands from 0: header, detail rows, summary, footer. Example: a header of 100, 10 rows
// of 50, a summary of 40 and a footer of 30 give detailTop 100, summaryTop 600, footerTop 640 and
// bandsBottom 670. Width is the right edge over all objects, hidden ones included; height grows
// only for visible background objects that reach past the footer.
Layout measure(const ReportView& view)
{
    const Definition& def = view.definition();
    Layout l;
    l.rows = view.RowCount();
    l.headerTop = 0;
    // Many rows of a tall detail band go past 32 bits: the sums are taken
    // in 64 bits and held at the layout's limit.
    l.detailTop = def.header.height;
    l.rowHeight = def.detail.height;
    l.summaryTop = clampedUnits(std::int64_t(l.detailTop) + std::int64_t(l.rows) * l.rowHeight);
    l.footerTop = clampedUnits(std::int64_t(l.summaryTop) + def.summary.height);
    l.bandsBottom = clampedUnits(std::int64_t(l.footerTop) + def.footer.height);
    l.height = l.bandsBottom;
    for (const ReportObject& o : def.objects) {
        l.width = std::max(l.width, clampedUnits(std::int64_t(o.x) + std::max<Long>(o.width, 0)));
        if (o.band == BandId::Background && o.visible)
            l.height = std::max(l.height, clampedUnits(std::int64_t(o.y) + o.height));
    }
    return l;
}

QRectF objectRect(const ReportView& view, const Layout& layout, int objectIndex, Long row)
{
    const Definition& def = view.definition();
    const ReportObject& o = def.objects[size_t(objectIndex)];
    if (!o.visible)
        return {};
    // A detail object asked for a row outside 1..rows has no rectangle; objects in other bands
    // ignore the row.
    if (o.band == BandId::Detail && (row < 1 || row > layout.rows))
        return {};
    Long x = o.x;
    // The collapses are recomputed on each call.
    if (!collapsedX(gridCollapses(def), o, x))
        return {};
    return rectFor(o, x, bandTop(layout, o.band, row));
}

// Without a definition this returns row 0 and no object. The row is counted from detailTop only
// when rows have a height: y 230 with detailTop 100 and rowHeight 50 is row 3.
Hit hitTest(const ReportView& view, QPointF u)
{
    Hit hit;
    if (!view.hasDefinition())
        return hit;
    const Definition& def = view.definition();
    Layout l = measure(view);
    if (l.rowHeight > 0 && u.y() >= l.detailTop && u.y() < l.summaryTop)
        hit.row = Long((u.y() - l.detailTop) / l.rowHeight) + 1;
    auto spans = gridCollapses(def);
    // Searches one band at the given row. hit.object is still -1 on entry, because every earlier
    // call returned false.
    auto test = [&](BandId band, Long row) -> bool {
        // From the last drawn down to the first that hides what lies under
        // it; of the objects met, the smallest (the last drawn of equals).
        double least = 0;
        for (int i = int(def.objects.size()) - 1; i >= 0; --i) {
            const ReportObject& o = def.objects[size_t(i)];
            Long x;
            if (o.band != band || !o.visible || !collapsedX(spans, o, x))
                continue;
            QRectF r = rectFor(o, x, bandTop(l, band, row)).normalized();
            if (!r.contains(u))
                continue;
            const double area = r.width() * r.height();
            // The strict < keeps the first object met, which is the last drawn, among equal areas.
            if (hit.object < 0 || area < least) {
                hit.object = i;
                hit.dwo = Dwo{o.name, kindName(o.kind)};
                least = area;
            }
            // Objects drawn before a filled one are hidden by it and are never reached.
            if (hidesWhatLiesUnder(o))
                break;
        }
        return hit.object >= 0;
    };
    // Topmost first: footer, summary, the row's detail, header, then the background layer.
    if ((u.y() >= l.footerTop && test(BandId::Footer, 0)) || (u.y() >= l.summaryTop && test(BandId::Summary, 0))
        || (hit.row > 0 && test(BandId::Detail, hit.row)) || (u.y() < l.detailTop && test(BandId::Header, 0))
        || test(BandId::Background, 0))
        return hit;
    // With no object, the point names its band, typed "band" above the bands' bottom and
    // "background" below it; a point below the bands keeps an empty name.
    hit.dwo = Dwo{"", u.y() < l.bandsBottom ? "band" : "background"};
    if (u.y() < l.detailTop)
        hit.dwo.name = "header";
    else if (hit.row > 0)
        hit.dwo.name = "detail";
    else if (u.y() < l.footerTop && u.y() >= l.summaryTop)
        hit.dwo.name = "summary";
    else if (u.y() >= l.footerTop && u.y() < l.bandsBottom)
        hit.dwo.name = "footer";
    return hit;
}

// Draws from back to front: the layout colour, the background layer, the header, the visible
// detail rows, the summary and the footer, with each band's colour under its objects. An empty
// visibleUnits draws the whole layout, at least 1 by 1 unit.
void paint(QPainter& p, const ReportView& view, const Target& t)
{
    if (!view.hasDefinition())
        return;
    const Definition& def = view.definition();
    Layout l = measure(view);
    Device d{t.scale, t.origin};
    QRectF visible = t.visibleUnits.isEmpty() ? QRectF(0, 0, std::max<Long>(l.width, 1), std::max<Long>(l.height, 1))
                                              : t.visibleUnits;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (t.fillLayoutColor) {
        QColor c = resolveColor(def.color);
        if (c.alpha() != 0)
            p.fillRect(d.map(visible), c);
    }
    auto spans = gridCollapses(def);
    // Band colours and grid lines span the wider of the report and the visible part, so a view
    // wider than the report is filled to its right edge.
    Long width = std::max<Long>(l.width, Long(visible.right()));
    auto fillBand = [&](const Band& b, Long top) {
        QColor c = resolveColor(b.color);
        if (b.height > 0 && c.alpha() != 0)
            p.fillRect(d.map(QRectF(0, top, width, b.height)), c);
    };
    auto drawBand = [&](BandId band, Long row) {
        Long top = bandTop(l, band, row);
        for (const ReportObject& o : def.objects) {
            Long x;
            if (o.band != band || !o.visible || !collapsedX(spans, o, x))
                continue;
            QRectF r = rectFor(o, x, top);
            // An object is skipped when its normalized box, grown by 2 units on each side, misses
            // the visible part.
            if (!r.normalized().adjusted(-2, -2, 2, 2).intersects(visible))
                continue;
            paintedObjects.fetch_add(1, std::memory_order_relaxed);
            // The edited object is matched by its address within def.objects, and only in its own
            // row.
            const bool edited = t.edited && t.edited->row == row && t.edited->object >= 0
                && size_t(t.edited->object) < def.objects.size() && &def.objects[size_t(t.edited->object)] == &o;
            drawObject(p, view, o, row, r, d, edited ? &*t.edited : nullptr);
        }
    };
    // The header alone, without the background layer or any other band.
    if (t.headerOnly) {
        fillBand(def.header, l.headerTop);
        drawBand(BandId::Header, 0);
        p.restore();
        return;
    }
    // The background layer lies behind every band.
    drawBand(BandId::Background, 0);
    // The header is skipped when it has no height or when the visible part starts below it.
    if (def.header.height > 0 && visible.top() < l.detailTop) {
        fillBand(def.header, l.headerTop);
        drawBand(BandId::Header, 0);
    }
    if (l.rows > 0 && l.rowHeight > 0) {
        // Only the rows that meet the visible part are drawn: the first and
        // the last of them follow from the rows' height, whatever the row.
        Long first = std::max<Long>(1, Long(std::floor((visible.top() - l.detailTop) / l.rowHeight)) + 1);
        Long last = std::min<Long>(l.rows, Long(std::floor((visible.bottom() - l.detailTop) / l.rowHeight)) + 1);
        bool grid = def.presentation == Presentation::Grid;
        for (Long r = first; r <= last; ++r) {
            paintedRows.fetch_add(1, std::memory_order_relaxed);
            fillBand(def.detail, bandTop(l, BandId::Detail, r));
            drawBand(BandId::Detail, r);
            if (grid) {
                // A grey line at each row's bottom edge separates the grid's rows.
                QRectF line = d.map(QRectF(0, bandTop(l, BandId::Detail, r) + l.rowHeight, width, 0));
                p.setPen(QPen(QColor(192, 192, 192), 1));
                p.drawLine(line.topLeft(), line.topRight());
            }
        }
    }
    if (def.summary.height > 0) {
        fillBand(def.summary, l.summaryTop);
        drawBand(BandId::Summary, 0);
    }
    if (def.footer.height > 0) {
        fillBand(def.footer, l.footerTop);
        drawBand(BandId::Footer, 0);
    }
    p.restore();
}

PaintCounts paintCounts()
{
    return {paintedRows.load(std::memory_order_relaxed), paintedObjects.load(std::memory_order_relaxed)};
}

// The paper is turned only when the report plus its left and right margins is wider than the paper
// and the paper is upright. Each page holds printableHeight units of the bands: the paper's height
// in units less the top and bottom margins, at least 1. Example: a bandsBottom of 2500 at 1000
// units per page gives 3 pages.
PageSetup pageSetup(const ReportView& view, QSizeF paperMm)
{
    const Definition& def = view.definition();
    Layout l = measure(view);
    PageSetup s;
    double widthMm = Across{double(l.width) + def.marginLeft + def.marginRight}.mm();
    bool turn = widthMm > paperMm.width() && paperMm.height() > paperMm.width();
    s.paperMm = turn ? paperMm.transposed() : paperMm;
    s.printableHeight = std::max<Long>(1, Long(Down::fromMm(s.paperMm.height()).units) - def.marginTop - def.marginBottom);
    // Background objects below the bands never make a page of their own.
    s.pages = std::max<int>(1, int((std::int64_t(l.bandsBottom) + s.printableHeight - 1) / s.printableHeight));
    return s;
}

// Page n shows the band slice that starts at n × printableHeight. The origin is raised by that
// slice so the slice lands at the top margin, and visibleUnits limits the rows drawn to it. An
// object crossing a slice edge is drawn on both pages, and the clip shows its own part on each.
void paintPage(QPainter& p, const ReportView& view, const PageSetup& setup, int page, QPointF paperOrigin,
               double scale)
{
    const Definition& def = view.definition();
    Layout l = measure(view);
    double left = Across{double(def.marginLeft)}.pixels(scale);
    double top = Down{double(def.marginTop)}.pixels(scale);
    Long sliceTop = clampedUnits(std::int64_t(page) * setup.printableHeight);
    Target t;
    t.scale = scale;
    t.origin = QPointF(paperOrigin.x() + left, paperOrigin.y() + top - Down{double(sliceTop)}.pixels(scale));
    t.visibleUnits = QRectF(0, sliceTop, std::max<Long>(l.width, 1), setup.printableHeight);
    // The layout colour is not filled on paper; band colours still are.
    t.fillLayoutColor = false;
    p.save();
    QRectF clip(paperOrigin.x() + left, paperOrigin.y() + top,
                Across{Across::fromMm(setup.paperMm.width()).units - def.marginLeft - def.marginRight}.pixels(scale),
                Down{double(setup.printableHeight)}.pixels(scale));
    p.setClipRect(clip, Qt::IntersectClip);
    paint(p, view, t);
    p.restore();
}

void clearPictureCache()
{
    // This is the same lock loadPicture takes, so a clear never runs in the middle of a lookup.
    std::lock_guard<std::mutex> lock(cacheMutex());
    pictureCache().clear();
}

// Goes through the cache, so a later paint of the same file reuses this decode.
bool pictureReadable(const std::string& programPath) { return !loadPicture(programPath).isNull(); }

// Reads only the size from the file's header, bypassing the cache and the byte limit. An empty
// path, an unreadable size or a picture within kMaxPicturePixels gives none.
std::optional<std::pair<int, int>> pictureTooLarge(const std::string& programPath)
{
    if (programPath.empty())
        return std::nullopt;
    QImageReader reader(existingPictureFile(programPath));
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() <= kMaxPicturePixels)
        return std::nullopt;
    return std::pair<int, int>(size.width(), size.height());
}

} // namespace rt::report
