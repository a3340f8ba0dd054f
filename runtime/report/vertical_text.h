#pragma once
// VerticalText: an object's text written top to bottom (an "@" face): each
// line a column, the first at the right; full-width characters stand
// upright, the others lie turned by 90 degrees. Only what can show is drawn:
// the columns from the right up to the box's left edge, and in each column
// the characters down to the painter's clip, so a long text costs what its
// box shows; the text is read where it lies, not copied or split.
#include <QFont>
#include <QPainter>
#include <QRectF>

#include <string_view>

namespace rt::report {

class VerticalText {
public:
    explicit VerticalText(const QFont& font);

    // Draws `utf8` into `box`, in the painter's coordinates: each line
    // break (see line_breaks.h) ends a column.
    void draw(QPainter& painter, std::string_view utf8, const QRectF& box) const;

    // What draws have drawn since the counts were reset: columns begun and
    // characters drawn.
    struct Counts {
        long long columns = 0;
        long long characters = 0;
    };
    static Counts counts();
    static void resetCounts();

private:
    QFont font_;
};

} // namespace rt::report
