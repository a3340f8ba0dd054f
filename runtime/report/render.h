#pragma once
// Drawing a report over QPainter: one renderer for the screen, the print
// preview and the printer. Layout units map to pixels as 7/32 horizontally
// and 1/4 vertically at 96 dpi; `scale` is device pixels per such pixel
// (zoom/100 on the screen, dpi/96 on a printer).
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "report/report.h"

namespace rt::report {

// Lengths of a report. A layout unit is 7/32 of a 96-dpi pixel across and
// 1/4 of one down; a millimetre is 96/25.4 such pixels. Conversions between
// units, pixels and millimetres go through Distance, so that the screen, the
// preview and the printer measure alike.
constexpr double kPixelsPerMm = 96.0 / 25.4;

enum class Axis { Across, Down };

template <Axis A>
struct Distance {
    static constexpr double kPixelsPerUnit = A == Axis::Across ? 7.0 / 32.0 : 1.0 / 4.0;
    static constexpr double kUnitsPerMm = kPixelsPerMm / kPixelsPerUnit;

    double units = 0;

    static constexpr Distance fromMm(double mm) { return {mm * kUnitsPerMm}; }
    static constexpr Distance fromPixels(double pixels, double scale = 1.0) { return {pixels / (kPixelsPerUnit * scale)}; }
    // Pixels at 96 dpi times `scale` (the zoom, or the device's dpi/96).
    constexpr double pixels(double scale = 1.0) const { return units * kPixelsPerUnit * scale; }
    constexpr double mm() const { return units / kUnitsPerMm; }
};
using Across = Distance<Axis::Across>;
using Down = Distance<Axis::Down>;

constexpr double kPixelsPerUnitX = Across::kPixelsPerUnit;
constexpr double kPixelsPerUnitY = Down::kPixelsPerUnit;
constexpr double kUnitsPerMmX = Across::kUnitsPerMm; // 17.28 rounded
constexpr double kUnitsPerMmY = Down::kUnitsPerMm;   // 15.12 rounded

// Where the bands lie, in units from the top of the report. Sums are held
// at kMaxLayoutUnits (model.h); a report's rows always lie within it.
inline Long clampedUnits(std::int64_t units)
{
    return Long(std::clamp<std::int64_t>(units, -kMaxLayoutUnits, kMaxLayoutUnits));
}

struct Layout {
    Long headerTop = 0;
    Long detailTop = 0;
    Long rowHeight = 0;
    Long rows = 0;
    Long summaryTop = 0;
    Long footerTop = 0;
    Long bandsBottom = 0;  // end of the footer: what pages are made of
    Long width = 0;        // right edge of the rightmost object
    Long height = 0;       // bandsBottom, or lower when background objects reach further
};
Layout measure(const ReportView& view);
// The top of a row's detail band (rows count from 1).
inline Long bandTopOfRow(const Layout& l, Long row)
{
    return clampedUnits(std::int64_t(l.detailTop) + (std::int64_t(row) - 1) * l.rowHeight);
}

// The object's rectangle in units for a row (rows count from 1; 0 for
// objects outside the detail band), or an empty rectangle when the object
// is not shown (hidden, or a grid column collapsed away).
QRectF objectRect(const ReportView& view, const Layout& layout, int objectIndex, Long row);

struct Hit {
    Long row = 0;          // the detail row under the point, 0 outside rows
    int object = -1;       // index of the object the point goes to, -1 for none
    Dwo dwo;
};
// The object a point goes to is the one the user sees on top there. Within a
// band that is the last drawn of the objects under the point, unless it lets
// others show through: objects without a fill of their own (a text on no
// background, a frame, an empty picture) are looked through, down to the
// first one that fills its box, and of those the smallest takes the point, so
// that an item lying inside another's see-through box can still be taken.
Hit hitTest(const ReportView& view, QPointF units);

// Room between an object's frame and its text, in 96-dpi pixels: the frame's
// lines as the smallest zoom draws them (a device pixel there is two of
// these) and a gap, so that no letter touches the frame at any zoom. Text
// is laid out and drawn through TextLayout (text_layout.h), which the cell
// editor asks as well.
QMarginsF framePadding(Long border);
// How far an object's frame reaches into its box on each side, in widths of
// its line: a line is one device pixel wide, and no less than one 96-dpi
// pixel. Text may take the padding down to there, not beyond.
QMarginsF frameLines(Long border);
// The font an object's text is drawn in at `scale`.
QFont objectFont(const ReportObject& object, double scale);
// Whether a text box `height` device pixels high has room for one line of
// the font of `metrics` only. Such a box shows the beginning of its text's
// first line, as much of it as fits, and is edited on one line; a box with
// room for more lines wraps its text.
bool holdsOneLine(double height, const QFontMetricsF& metrics);

struct Target {
    double scale = 1.0;       // device pixels per 96-dpi pixel
    QPointF origin;           // device position of the report's (0, 0)
    QRectF visibleUnits;      // the part of the report to draw (units); empty: all
    bool fillLayoutColor = true;
    bool headerOnly = false;  // only the header band (a grid's fixed column headers)
    // A text being edited in place: drawn in its object of its row instead
    // of the value, as the editor shows it (TextLayout::draw from `first`).
    struct Edited {
        int object = -1;
        Long row = 0;
        std::string_view text;
        int first = 0;
    };
    std::optional<Edited> edited = std::nullopt;
};
void paint(QPainter& painter, const ReportView& view, const Target& target);
// What the paints of this process have laid out and drawn so far: detail
// rows and objects. A paint's cost is the difference across it, which the
// tests compare between places in a report.
struct PaintCounts {
    std::uint64_t rows = 0;
    std::uint64_t objects = 0;
};
PaintCounts paintCounts();

// Pages of the print and the preview: the paper in millimetres, margins
// from the definition, the report's bands cut into page-high slices.
struct PageSetup {
    QSizeF paperMm;
    Long printableHeight = 1; // units per page
    int pages = 1;
};
// The most pages a print or a preview is made of: a report that needs more
// is refused with an error rather than printed for hours.
constexpr int kMaxReportPages = 10000;
// `paperMm` is the paper as the printer lays it (A4 upright unless a
// printer says otherwise); a report wider than it turns it to landscape.
PageSetup pageSetup(const ReportView& view, QSizeF paperMm = QSizeF(210, 297));
// Paints page `page` (0-based) with the paper's top-left at `paperOrigin`
// (device pixels); `pixelsPerMm` fixes the device resolution.
void paintPage(QPainter& painter, const ReportView& view, const PageSetup& setup, int page, QPointF paperOrigin,
               double scale);

// Unit <-> 96-dpi pixel helpers.
inline double unitsToPixelsX(double u) { return Across{u}.pixels(); }
inline double unitsToPixelsY(double u) { return Down{u}.pixels(); }

// Drops cached pictures (tests, or after files changed on disk).
void clearPictureCache();
// The most pixels a picture object shows: more than a cover panel needs at
// print resolution (a 12 cm panel at 600 dpi is under 3,000 pixels across,
// a side of the DVD cover about 3,200 by 4,300). Larger pictures are not
// read.
inline constexpr int kMaxPictureSide = 6000;
inline constexpr long long kMaxPicturePixels = (long long)kMaxPictureSide * kMaxPictureSide;
// Whether a picture object naming this file (a program path) would show it:
// the file exists and decodes as the renderer reads it.
bool pictureReadable(const std::string& programPath);
// The width and height in pixels of a picture file that is not shown
// because it has more than `kMaxPicturePixels`; none for any other file.
std::optional<std::pair<int, int>> pictureTooLarge(const std::string& programPath);

} // namespace rt::report
