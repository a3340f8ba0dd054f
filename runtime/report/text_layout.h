#pragma once
// TextLayout: how an object's text lies in its box. The renderer draws the
// text through it and the in-place editor takes its place, font, line mode
// and alignment from it, so that the two cannot disagree.
//
// The text is laid out once, at a size that depends neither on the zoom nor
// on the device (kScale layout pixels per 96-dpi pixel), of unhinted
// outlines and their design metrics, and the painter scales that layout to
// the device: the screen at every zoom, the preview and the paper break
// lines at the same words. The frame keeps a room around the text for
// looks (padding), which gives way, down to the frame's line itself, where
// the text needs it: every line that fits whole inside the frame's line is
// drawn (the first always), and what is cut is cut at the frame's inner
// edge. Only as much of the text as can reach the box's bottom is laid
// out; the layout of an unchanged text is kept between paints.
//
// The in-place editor shows its text through the same layout: all of the
// text laid out, the lines shown from one of them on (the first, until the
// caret goes beyond the lines the box has room for), drawn where the box
// draws them. Its caret and selection are placed by those lines.
#include <QFont>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "report/model.h"

namespace rt::report {

class TextLayout {
public:
    static constexpr double kScale = 4.0; // layout pixels per 96-dpi pixel

    // The object's box in 96-dpi pixels (across and down as the text runs:
    // a text turned by 90 degrees gives its box turned).
    TextLayout(const ReportObject& object, QSizeF box);

    // Room between the frame and the text that fits in it, in 96-dpi
    // pixels.
    const QMarginsF& padding() const { return padding_; }
    // The box less that room, in layout pixels, centred on the box: its
    // width is where lines break.
    const QRectF& box() const { return box_; }
    // Where an editor of `utf8` goes in a box of `device` pixels drawn at
    // `scale`: its left and top where the lines drawn begin, as wide as they
    // break at, and down to the frame's inner edge as that device draws it,
    // so that it has all the room the text may take and none of the frame.
    QRectF editRect(const QRectF& device, double scale, std::string_view utf8) const;
    // The frame's inner edge in a box of `device` pixels drawn at `scale`.
    QRectF insideFrame(const QRectF& device, double scale) const;
    // Whether the box has room for one line only: it then shows the
    // beginning of the text's first line, as much of it as fits, and is
    // edited on one line; a taller box wraps its text.
    bool oneLine() const { return oneLine_; }
    Qt::Alignment alignment() const { return alignment_; }
    // How lines are made (alignment, wrapping, design metrics), for the
    // layout and for an editor.
    QTextOption textOption() const;
    // The layout's font (at kScale).
    const QFont& font() const { return font_; }
    // The layout's font at `scale` device pixels per 96-dpi pixel, for a
    // device of `dpi` logical dots per inch: the same outlines at the size
    // the renderer scales them to, not rounded to whole pixels.
    QFont fontAt(double scale, double dpi) const;

    // Draws `utf8` in the box, the painter's transform taking layout pixels
    // (centred on the box) to a device of `scale` pixels per 96-dpi pixel,
    // which tells how wide it draws the frame's line; see drawTextIn in
    // render.cpp. From `first` on (0 or more), the lines of all of the text
    // as an editor shows them from its line `first`.
    void draw(QPainter& painter, std::string_view utf8, double scale, int first = -1) const;

    // A text as laid out for a box (kept between paints).
    struct Laid {
        std::unique_ptr<QTextLayout> layout;
        int drawn = 0;     // lines the box shows from the text's first on
        double height = 0; // how high they are in all
    };
    // The lines of all of a text that a box shows from its line `first` on,
    // as drawn through the painter's `device` transform at `scale`: line
    // `first + i` is drawn from (box().left(), from[i]), its own position
    // added (QTextLine::draw).
    struct Shown {
        std::shared_ptr<const Laid> laid;
        int first = 0;
        std::vector<double> from;
        int count() const { return int(from.size()); }
        const QTextLayout& layout() const { return *laid->layout; }
    };
    Shown shown(std::string_view utf8, int first, double scale, const QTransform& device) const;
    // How many lines all of `utf8` makes, and how many of them, from line
    // `first` on, the box shows.
    int lineCount(std::string_view utf8) const;
    int linesShownFrom(std::string_view utf8, int first) const;
    // The highest line from which the box shows all the lines to the end.
    int lastFirst(std::string_view utf8) const;
    // The line to show `utf8` from, starting from line `first`, so that the
    // line of the character position `position` shows whole: the lines move
    // by whole lines, no more than it takes, and no further down than the
    // last line needs.
    int firstShowing(std::string_view utf8, int first, int position) const;
    // Narrows the painter's clip to the frame's inner edge at `scale`, as
    // draw does, for text drawn otherwise (vertical text).
    void clipToFrame(QPainter& painter, double scale) const;

    // What paints have laid out and drawn since the counts were reset: lines
    // made by a layout, lines drawn, and texts laid out anew.
    struct Counts {
        long long linesLaidOut = 0;
        long long linesDrawn = 0;
        long long layouts = 0;
        long long charactersLaidOut = 0;
    };
    static Counts counts();
    static void resetCounts();
    // Drops the kept layouts (tests).
    static void clearCache();

private:
    // The layout of `utf8` for this box: a kept one, or made and kept; with
    // `all`, of all its lines.
    std::shared_ptr<const Laid> laid(std::string_view utf8, bool all = false) const;
    std::shared_ptr<const Laid> layOut(std::string_view utf8, bool all) const;
    // How many lines of `text` the box shows from line `first` on, and how
    // high they are in all.
    std::pair<int, double> fromLine(const Laid& text, int first) const;
    // How far the top and the bottom of the room the frame keeps give way
    // for lines `height` layout pixels high in all.
    std::pair<double, double> givenWay(double height) const;
    // The frame's inner edge at `scale`, in layout pixels.
    QRectF insideFrame(double scale) const;
    // How far each of `count` lines of `text` from line `first` on, drawn
    // `shift` below their own positions through the painter's `device`
    // transform, moves up or down (layout pixels) so that its letters show
    // whole inside `inside`.
    static std::vector<double> linesMoved(const Laid& text, int first, int count, double shift,
                                          const QRectF& inside, const QTransform& device);

    QFont font_;
    QSizeF whole_;        // the box, layout pixels
    QMarginsF padding_;   // 96-dpi pixels
    QMarginsF frame_;     // the frame's line in widths of it (96-dpi pixels at 100 %)
    QRectF box_;          // the padded box, layout pixels, centred on the box
    double room_ = 0;     // height inside the frame's line at 100 %, layout pixels
    bool oneLine_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

} // namespace rt::report
