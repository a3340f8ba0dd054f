#pragma once
// TextLayout: how an object's text lies in its box. The renderer draws the
// text through it and the in-place editor takes its place, font, line mode
// and alignment from it, so that the two cannot disagree.
//
// The text is laid out once, at a size that depends neither on the zoom nor
// on the device (kScale layout pixels per 96-dpi pixel), of unhinted
// outlines and their design metrics, and the painter scales that layout to
// the device: the screen at every zoom, the preview and the paper break
// lines at the same words. Only the lines that fit whole inside the box,
// less the room its frame keeps, are drawn (the first always, cut at the
// box), and only as much of the text as can reach them is laid out; the
// layout of an unchanged text is kept between paints.
#include <QFont>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QTextOption>

#include <string_view>

#include "report/model.h"

namespace rt::report {

class TextLayout {
public:
    static constexpr double kScale = 4.0; // layout pixels per 96-dpi pixel

    // The object's box in 96-dpi pixels (across and down as the text runs:
    // a text turned by 90 degrees gives its box turned).
    TextLayout(const ReportObject& object, QSizeF box);

    // Room between the frame and the text, in 96-dpi pixels.
    const QMarginsF& padding() const { return padding_; }
    // Where the lines go: the box less the frame's room, in layout pixels,
    // centred on the box.
    const QRectF& box() const { return box_; }
    // Where the text goes in a box of `device` pixels drawn at `scale`.
    QRectF textRect(const QRectF& device, double scale) const;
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

    // Draws `utf8` into the device rectangle `device` of the box, the
    // painter's transform taking layout pixels (centred on the box) to the
    // device; see drawTextIn in render.cpp.
    void draw(QPainter& painter, std::string_view utf8) const;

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
    QFont font_;
    QSizeF whole_;        // the box, layout pixels
    QMarginsF padding_;   // 96-dpi pixels
    QRectF box_;          // where the lines go, layout pixels, centred on the box
    bool oneLine_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

} // namespace rt::report
