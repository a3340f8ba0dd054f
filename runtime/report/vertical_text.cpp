#include "report/vertical_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <limits>

#include "report/line_breaks.h"

namespace rt::report {

namespace {

std::atomic<long long> columnsDrawn{0}, charactersDrawn{0};

bool isUprightInVertical(char32_t c)
{
    return c >= 0x2E80; // CJK and other full-width characters stand upright
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of a line, decoded a piece at a time as they are asked
// for, so that a line of many thousand characters is read only as far as
// its column shows. Pieces end before a character, never inside one, so
// they decode as the whole line would.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    // The next character, or false at the line's end.
    bool next(char32_t& c)
    {
        if (at_ == piece_.size()) {
            if (!readPiece())
                return false;
        }
        const QChar first = piece_.at(at_++);
        if (first.isHighSurrogate() && at_ < piece_.size() && piece_.at(at_).isLowSurrogate())
            c = QChar::surrogateToUcs4(first, piece_.at(at_++));
        else
            c = first.unicode();
        return true;
    }

private:
    bool readPiece()
    {
        if (read_ == line_.size())
            return false;
        size_t take = std::min(line_.size() - read_, pieceBytes_);
        size_t end = read_ + take;
        while (end < line_.size() && end > read_ && isContinuationByte(line_[end]))
            --end;
        if (end == read_) // stray continuation bytes only: each stands alone
            end = read_ + take;
        piece_ = QString::fromUtf8(line_.data() + read_, qsizetype(end - read_));
        read_ = end;
        at_ = 0;
        pieceBytes_ = std::min<size_t>(pieceBytes_ * 2, 64 * 1024);
        return !piece_.isEmpty();
    }

    std::string_view line_;
    size_t read_ = 0;
    size_t pieceBytes_ = 256;
    QString piece_;
    qsizetype at_ = 0;
};

} // namespace

VerticalText::VerticalText(const QFont& font) : font_(font) {}

void VerticalText::draw(QPainter& p, std::string_view utf8, const QRectF& r) const
{
    const QFontMetricsF fm(font_);
    const double column = fm.height();
    // What can show: the painter's clip (the object's box, or less of it on
    // a partial repaint). A character's ink reaches at most about a font
    // height or its widest glyph beyond where it stands.
    const double reach = std::max(fm.height(), fm.maxWidth());
    const double huge = std::numeric_limits<double>::max() / 4;
    const QRectF sight = p.hasClipping() ? p.clipBoundingRect().adjusted(-reach, -reach, reach, reach)
                                         : QRectF(-huge, -huge, 2 * huge, 2 * huge);
    // Turned characters are drawn in the painter's transform turned about
    // where they stand, and the transform put back after each.
    const QTransform base = p.transform();
    QHash<char32_t, double> advances;
    long long columns = 0, characters = 0;
    double x = r.right() - column;
    for (size_t at = 0;;) {
        size_t end = nextLineBreak(utf8, at);
        if (end == std::string_view::npos)
            end = utf8.size();
        if (x <= sight.right() && x + column >= sight.left()) {
            ++columns;
            LineReader line(utf8.substr(at, end - at));
            char32_t code = 0;
            for (double y = r.top(); y <= sight.bottom() && line.next(code);) {
                const QString ch = QString::fromUcs4(&code, 1);
                const bool upright = isUprightInVertical(code);
                double adv = 0;
                if (upright) {
                    adv = fm.height();
                } else {
                    auto known = advances.constFind(code);
                    adv = known != advances.cend() ? *known : *advances.insert(code, fm.horizontalAdvance(ch));
                }
                if (y + adv >= sight.top()) {
                    ++characters;
                    if (upright) {
                        p.drawText(QRectF(x, y, column, adv), Qt::AlignHCenter | Qt::AlignTop, ch);
                    } else {
                        p.setTransform(QTransform(base).translate(x + column / 2, y).rotate(90));
                        p.drawText(QPointF(0, fm.ascent() - fm.height() / 2), ch);
                        p.setTransform(base);
                    }
                }
                y += adv;
            }
        }
        x -= column;
        if (end == utf8.size() || x + column < r.left())
            break;
        at = end + lineBreakAt(utf8, end);
    }
    columnsDrawn += columns;
    charactersDrawn += characters;
}

VerticalText::Counts VerticalText::counts() { return {columnsDrawn.load(), charactersDrawn.load()}; }

void VerticalText::resetCounts()
{
    columnsDrawn = 0;
    charactersDrawn = 0;
}

} // namespace rt::report
