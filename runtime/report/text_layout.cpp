#include "report/text_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "report/line_breaks.h"
#include "report/render.h"

namespace rt::report {

namespace {

// What a layout depends on. Of the text only the part it was made of
// counts: the lines that can reach the box's bottom, or as much of a long
// line as was laid out (its lines drawn ended before that part did). A text
// whose direction was found beyond that part is compared whole.
struct CacheKey {
    std::string used;      // the text's bytes the layout was made of
    bool cut = false;      // `used` ends inside a line
    bool atBreak = false;  // `used` ends before a line break, with every line that can show
    bool whole = false;    // compared whole (`used` is all of the text)
    bool all = false;      // all of the text's lines laid out
    QString font;
    double width = 0, height = 0;
    int alignment = 0;
    bool oneLine = false;
    bool sameBox(const CacheKey& o) const
    {
        return width == o.width && height == o.height && alignment == o.alignment && oneLine == o.oneLine
            && font == o.font;
    }
    // Whether `text` lays out as the text of this key did: it is that text,
    // or it goes on after the part that was laid out where nothing more of
    // it can show.
    bool matches(std::string_view text) const
    {
        if (whole || text.size() == used.size())
            return text == used;
        if (text.size() < used.size() || text.compare(0, used.size(), used) != 0)
            return false;
        return cut || (atBreak && lineBreakAt(text, used.size()) > 0);
    }
};

// The key of a box's layouts, without a text.
CacheKey boxKey(const QFont& font, double width, double height, Qt::Alignment alignment, bool oneLine)
{
    CacheKey key;
    key.font = font.key();
    key.width = width;
    key.height = height;
    key.alignment = int(alignment);
    key.oneLine = oneLine;
    return key;
}

// The layouts of the last texts drawn, most recent first. A cover has a
// handful of texts; the list holds more than a designer and its preview show
// at once, and no more than a few times the largest text a box takes.
constexpr size_t kCachedLayouts = 32;
constexpr size_t kCachedTextBytes = size_t(64) << 20;

struct Cache {
    std::mutex mutex;
    std::list<std::pair<CacheKey, std::shared_ptr<const TextLayout::Laid>>> entries;
    size_t bytes = 0;
    TextLayout::Counts counts;
};
Cache& cache()
{
    static Cache c;
    return c;
}

// Where the first `count` lines of `text` end: at the break after the last
// of them, or at the text's end.
size_t endOfLines(std::string_view text, size_t count)
{
    size_t end = 0;
    for (size_t n = 0, at = 0; n < count; ++n) {
        end = nextLineBreak(text, at);
        if (end == std::string_view::npos)
            return text.size();
        at = end + lineBreakAt(text, end);
    }
    return end;
}

// Whether the first strong character of `text` reads from right to left;
// none: false.
std::optional<bool> firstStrongIsRightToLeft(const QString& text)
{
    for (QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL: return false;
        case QChar::DirR:
        case QChar::DirAL: return true;
        default: break;
        }
    }
    return std::nullopt;
}

// Whether `line` needs room in the box to show: every line does but an
// empty last line (after a final line break), which has nothing to draw.
// The report's count of the lines it draws and the editor's of the lines it
// shows and scrolls through both go by it, so that they agree: a box that
// draws every line of a text that ends in a break shows all of it, with no
// lines bar and nothing to scroll.
bool takesRoom(const QTextLine& line) { return line.textLength() > 0; }

} // namespace

TextLayout::TextLayout(const ReportObject& o, QSizeF box)
    : font_(objectFont(o, kScale)), whole_(box * kScale), padding_(framePadding(o.border)), frame_(frameLines(o.border))
{
    font_.setHintingPreference(QFont::PreferNoHinting);
    box_ = QRectF(-whole_.width() / 2, -whole_.height() / 2, whole_.width(), whole_.height())
               .marginsRemoved(padding_ * kScale);
    room_ = whole_.height() - (frame_.top() + frame_.bottom()) * kScale;
    oneLine_ = holdsOneLine(whole_.height(), QFontMetricsF(font_));
    switch (o.alignment) {
    case 1: alignment_ = Qt::AlignRight; break;
    case 2: alignment_ = Qt::AlignHCenter; break;
    case 3: alignment_ = Qt::AlignJustify; break;
    default: alignment_ = Qt::AlignLeft; break;
    }
}

std::pair<double, double> TextLayout::givenWay(double height) const
{
    const double short_ = height - box_.height();
    if (short_ <= 0)
        return {0, 0};
    // The bottom gives way first: a line's lowest part, below the letters
    // that do not reach under the line, is mostly empty, while its top
    // holds the tops of capitals and accents.
    const double top = std::max(0.0, (padding_.top() - frame_.top()) * kScale);
    const double bottom = std::max(0.0, (padding_.bottom() - frame_.bottom()) * kScale);
    const double fromBottom = std::min(bottom, short_);
    return {std::min(top, short_ - fromBottom), fromBottom};
}

QRectF TextLayout::insideFrame(double scale) const
{
    // The frame's line is one device pixel wide, and no less than one 96-dpi
    // pixel.
    const double line = std::max(1.0, 1.0 / scale) * kScale;
    return QRectF(-whole_.width() / 2, -whole_.height() / 2, whole_.width(), whole_.height())
        .marginsRemoved(frame_ * line);
}

namespace {

// From layout pixels centred on a box to the device that draws the box as
// `device` at `scale`.
QRectF onDevice(const QRectF& layout, const QRectF& device, double scale)
{
    const double k = scale / TextLayout::kScale;
    return QRectF(layout.topLeft() * k, layout.size() * k).translated(device.center());
}

} // namespace

QRectF TextLayout::editRect(const QRectF& device, double scale, std::string_view utf8) const
{
    const std::shared_ptr<const Laid> text = laid(utf8);
    const QRectF frame = insideFrame(scale);
    QRectF inside = box_.adjusted(0, -givenWay(text ? text->height : 0).first, 0, 0).intersected(frame);
    inside.setBottom(frame.bottom());
    return onDevice(inside, device, scale);
}

QRectF TextLayout::insideFrame(const QRectF& device, double scale) const
{
    return onDevice(insideFrame(scale), device, scale);
}

QTextOption TextLayout::textOption() const
{
    QTextOption option;
    option.setAlignment(alignment_ | Qt::AlignTop);
    option.setUseDesignMetrics(true);
    // A box with room for one line breaks its only line anywhere: broken at
    // its first break opportunity instead, a long folder would show no more
    // than "C:".
    option.setWrapMode(oneLine_ ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QFont TextLayout::fontAt(double scale, double dpi) const
{
    QFont font = font_;
    font.setPointSizeF(font_.pixelSize() / kScale * scale * 72.0 / dpi);
    return font;
}

std::shared_ptr<const TextLayout::Laid> TextLayout::laid(std::string_view utf8, bool all) const
{
    if (utf8.empty() || box_.width() <= 0)
        return nullptr;
    const CacheKey box = boxKey(font_, box_.width(), room_, alignment_, oneLine_);
    Cache& c = cache();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
            if (it->first.sameBox(box) && (it->first.all || !all) && it->first.matches(utf8)) {
                c.entries.splice(c.entries.begin(), c.entries, it);
                return it->second;
            }
    }
    return layOut(utf8, all);
}

std::shared_ptr<const TextLayout::Laid> TextLayout::layOut(std::string_view utf8, bool all) const
{
    CacheKey key = boxKey(font_, box_.width(), room_, alignment_, oneLine_);
    key.all = all;
    const QFontMetricsF metrics(font_);
    // Every line of the text makes a line of at least the font's height, so
    // no more of them than that can reach the box's bottom; half the height
    // leaves room for fonts that stand in for missing characters.
    const double least = std::max(1.0, metrics.height() / 2);
    const size_t lines = oneLine_ ? 1 : size_t(std::max(0.0, room_) / least) + 2;
    const size_t end = all ? utf8.size() : endOfLines(utf8, lines);
    // A line of many thousand characters shows its beginning only: the text
    // is laid out in growing pieces until the lines drawn come before the
    // piece's end, so that where it is cut changes none of them.
    const double perLine = std::max(1.0, box_.width() / std::max(1.0, metrics.averageCharWidth() / 2));
    double characters = all ? double(utf8.size()) : std::max(256.0, perLine * double(lines));
    auto result = std::make_shared<Laid>();
    long long made = 0;
    for (;;) {
        // Up to four bytes a character, cut before a character, not inside
        // one.
        size_t take = size_t(std::min<double>(double(end), characters * 4));
        while (take < end && take > 0 && (static_cast<unsigned char>(utf8[take]) & 0xC0) == 0x80)
            --take;
        const bool cut = take < end;
        // A piece cut between CR and LF ends in a break all the same.
        const QString text = withBreaksAsLineSeparators(QString::fromUtf8(utf8.data(), qsizetype(take)));
        // The text runs in the direction of its first strong character, as
        // the whole text would.
        std::optional<bool> rtl = firstStrongIsRightToLeft(text);
        key.whole = false;
        if (!rtl && take < utf8.size()) {
            rtl = firstStrongIsRightToLeft(QString::fromUtf8(utf8.data() + take, qsizetype(utf8.size() - take)));
            key.whole = true;
        }
        QTextOption option = textOption();
        option.setTextDirection(rtl.value_or(false) ? Qt::RightToLeft : Qt::LeftToRight);
        auto layout = std::make_unique<QTextLayout>(text, font_);
        layout->setTextOption(option);
        layout->beginLayout();
        int drawn = 0;
        double height = 0;
        bool full = false; // a line that does not fit came before the piece's end
        bool counting = true;
        for (double y = 0;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            ++made;
            line.setLineWidth(box_.width());
            line.setPosition(QPointF(0, y));
            // A line shows when it fits whole inside the frame's line. The
            // lines after the last that shows are laid out for an editor
            // only.
            const bool needsRoom = takesRoom(line);
            const bool fits = !needsRoom || y + line.height() <= room_ + 1e-6;
            if (counting && (drawn == 0 || fits)) {
                ++drawn;
                if (needsRoom || drawn == 1)
                    height = y + line.height();
                counting = !oneLine_;
            } else {
                counting = false;
                if (!all) {
                    full = line.textStart() + line.textLength() < text.size();
                    break;
                }
            }
            y += line.height() + metrics.leading();
            if (oneLine_ && !all) {
                full = line.textStart() + line.textLength() < text.size();
                break;
            }
        }
        layout->endLayout();
        if (!cut || full) {
            result->layout = std::move(layout);
            result->drawn = drawn;
            result->height = height;
            key.cut = cut;
            key.atBreak = !cut && lineBreakAt(utf8, take) > 0;
            key.used.assign(utf8.data(), key.whole ? utf8.size() : take);
            break;
        }
        characters *= 2;
    }
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.counts.linesLaidOut += made;
    c.counts.layouts += 1;
    c.counts.charactersLaidOut += result->layout->text().size();
    // An editor holds one text at a time: the layout of the text it held
    // before goes, so that typing does not push other boxes' layouts out.
    if (key.all) {
        for (auto it = c.entries.begin(); it != c.entries.end();) {
            if (it->first.all && it->first.sameBox(key)) {
                c.bytes -= it->first.used.size();
                it = c.entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    c.bytes += key.used.size();
    c.entries.emplace_front(std::move(key), result);
    // The least recently drawn go first.
    while (c.entries.size() > kCachedLayouts || (c.bytes > kCachedTextBytes && c.entries.size() > 1)) {
        c.bytes -= c.entries.back().first.used.size();
        c.entries.pop_back();
    }
    return result;
}

std::pair<int, double> TextLayout::fromLine(const Laid& text, int first) const
{
    if (first <= 0)
        return {text.drawn, text.height};
    const QTextLayout& layout = *text.layout;
    const double top = layout.lineAt(first).y();
    int count = 0;
    double height = 0;
    for (int i = first; i < layout.lineCount() && (count == 0 || !oneLine_); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double bottom = line.y() + line.height() - top;
        const bool needsRoom = takesRoom(line);
        if (count > 0 && needsRoom && bottom > room_ + 1e-6)
            break;
        ++count;
        if (needsRoom || count == 1)
            height = bottom;
    }
    return {count, height};
}

TextLayout::Shown TextLayout::shown(std::string_view utf8, int first, double scale, const QTransform& device) const
{
    Shown lines;
    lines.laid = laid(utf8, first >= 0);
    if (!lines.laid)
        return lines;
    lines.first = std::clamp(first, 0, lines.laid->layout->lineCount() - 1);
    const auto [count, height] = fromLine(*lines.laid, lines.first);
    // The lines from `first` on take the place of the text's first lines.
    const double shift = box_.top() - givenWay(height).first - lines.laid->layout->lineAt(lines.first).y();
    const std::vector<double> moves = linesMoved(*lines.laid, lines.first, count, shift, insideFrame(scale), device);
    for (double move : moves)
        lines.from.push_back(shift + move);
    return lines;
}

int TextLayout::lineCount(std::string_view utf8) const
{
    const std::shared_ptr<const Laid> text = laid(utf8, true);
    return text ? text->layout->lineCount() : 0;
}

int TextLayout::linesShownFrom(std::string_view utf8, int first) const
{
    const std::shared_ptr<const Laid> text = laid(utf8, true);
    return text ? fromLine(*text, std::clamp(first, 0, text->layout->lineCount() - 1)).first : 0;
}

int TextLayout::lastFirst(std::string_view utf8) const
{
    const std::shared_ptr<const Laid> text = laid(utf8, true);
    if (!text)
        return 0;
    const QTextLayout& layout = *text->layout;
    const int lines = layout.lineCount();
    if (oneLine_ || lines == 0)
        return std::max(0, lines - 1);
    // An empty last line shows with the line before it, taking no room.
    int first = lines - 1;
    if (first > 0 && !takesRoom(layout.lineAt(first)))
        --first;
    const QTextLine last = layout.lineAt(first);
    const double bottom = last.y() + last.height();
    while (first > 0 && bottom - layout.lineAt(first - 1).y() <= room_ + 1e-6)
        --first;
    return first;
}

int TextLayout::firstShowing(std::string_view utf8, int first, int position) const
{
    const std::shared_ptr<const Laid> text = laid(utf8, true);
    if (!text)
        return 0;
    const QTextLayout& layout = *text->layout;
    const int line = std::max(0, layout.lineForTextPosition(position).lineNumber());
    first = std::clamp(first, 0, line);
    while (first < line && line >= first + fromLine(*text, first).first)
        ++first;
    return std::min(first, lastFirst(utf8));
}

void TextLayout::draw(QPainter& p, std::string_view utf8, double scale, int first) const
{
    const Shown lines = shown(utf8, first, scale, p.deviceTransform());
    if (!lines.laid)
        return;
    {
        std::lock_guard<std::mutex> lock(cache().mutex);
        cache().counts.linesDrawn += lines.count();
    }
    p.save();
    // Nothing reaches over the frame's line.
    p.setClipRect(insideFrame(scale), Qt::IntersectClip);
    for (int i = 0; i < lines.count(); ++i)
        lines.layout().lineAt(lines.first + i).draw(&p, QPointF(box_.left(), lines.from[size_t(i)]));
    p.restore();
}

std::vector<double> TextLayout::linesMoved(const Laid& text, int from, int count, double shift,
                                           const QRectF& inside, const QTransform& device)
{
    // An empty last line draws nothing and needs no rows: the lines before
    // it move as they do without it, and it goes with the line before it.
    if (count > 1 && !takesRoom(text.layout->lineAt(from + count - 1))) {
        std::vector<double> moves = linesMoved(text, from, count - 1, shift, inside, device);
        moves.push_back(moves.back());
        return moves;
    }
    std::vector<double> moves(size_t(count), 0.0);
    // Text turned by its escapement is drawn as laid out.
    if (count == 0 || device.type() > QTransform::TxScale || device.m22() <= 0)
        return moves;
    const double k = device.m22(), dy = device.dy();
    const auto rows = [&](double y) { return k * y + dy; };
    // The rows inside the frame, as the painter's clip takes them, and the
    // row each line's baseline lands on: the painter puts a line's glyphs
    // on whole rows.
    const double first = std::round(rows(inside.top())), end = std::round(rows(inside.bottom()));
    std::vector<double> baseline(moves.size()), above(moves.size()), below(moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        const QTextLine line = text.layout->lineAt(from + int(i));
        baseline[i] = rows(shift + line.y() + line.ascent());
        above[i] = line.ascent();
        below[i] = line.descent();
    }
    const auto fits = [&](const std::vector<double>& on) {
        for (size_t i = 0; i < on.size(); ++i)
            if (on[i] - k * above[i] < first - 1e-6 || on[i] + k * below[i] > end + 1e-6)
                return false;
        return true;
    };
    std::vector<double> on(moves.size());
    for (size_t i = 0; i < on.size(); ++i)
        on[i] = std::floor(baseline[i] + 0.5);
    if (fits(on))
        return moves;
    // The letters reach past the lines' own room at the top or the bottom
    // (a frame drawn a device pixel wide is wider than at 100 % at a small
    // zoom): what counts is their ink.
    for (size_t i = 0; i < on.size(); ++i) {
        const QTextLine line = text.layout->lineAt(from + int(i));
        double high = 0, low = 0;
        bool any = false;
        for (const QGlyphRun& run : text.layout->glyphRuns(line.textStart(), line.textLength())) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> at = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < at.size(); ++g) {
                const QRectF ink = font.boundingRect(glyphs[g]);
                if (ink.isEmpty())
                    continue;
                // Positions are on the layout's baselines.
                const double base = line.y() + line.ascent();
                high = any ? std::max(high, base - (at[g].y() + ink.top())) : base - (at[g].y() + ink.top());
                low = any ? std::max(low, at[g].y() + ink.bottom() - base) : at[g].y() + ink.bottom() - base;
                any = true;
            }
        }
        above[i] = any ? high : 0;
        below[i] = any ? low : 0;
    }
    if (fits(on))
        return moves;
    // Every line that shows keeps its letters whole where the rows inside
    // the frame have room for them: the lines move by whole rows, as far
    // as the room above (below) them goes, and then the lowest lines come a
    // row closer to the line before, where that one was rounded away from
    // it, as few as make room. Where there is no room the text is cut at
    // the frame, as on paper.
    double over = 0, free = 0; // rows the ink reaches past the bottom; rows clear above it
    for (size_t i = 0; i < on.size(); ++i) {
        over = std::max(over, on[i] + k * below[i] - end);
        free = i == 0 ? on[i] - k * above[i] - first : std::min(free, on[i] - k * above[i] - first);
    }
    std::vector<double> tried = on;
    if (over > 0) {
        int missing = int(std::ceil(over - 1e-6));
        const int lift = std::clamp(int(std::floor(free + 1e-6)), 0, missing);
        for (double& b : tried)
            b -= lift;
        missing -= lift;
        for (size_t i = tried.size(); missing > 0 && --i > 0;)
            if (tried[i] - tried[i - 1] > std::floor(baseline[i] - baseline[i - 1] + 1e-6)) {
                for (size_t j = i; j < tried.size(); ++j)
                    tried[j] -= 1;
                --missing;
            }
    } else if (free < 0) {
        for (double& b : tried)
            b += std::ceil(-free - 1e-6);
    }
    if (!fits(tried))
        return moves;
    for (size_t i = 0; i < moves.size(); ++i)
        moves[i] = (tried[i] - baseline[i]) / k;
    return moves;
}

void TextLayout::clipToFrame(QPainter& p, double scale) const
{
    p.setClipRect(insideFrame(scale), Qt::IntersectClip);
}

TextLayout::Counts TextLayout::counts()
{
    std::lock_guard<std::mutex> lock(cache().mutex);
    return cache().counts;
}

void TextLayout::resetCounts()
{
    std::lock_guard<std::mutex> lock(cache().mutex);
    cache().counts = {};
}

void TextLayout::clearCache()
{
    std::lock_guard<std::mutex> lock(cache().mutex);
    cache().entries.clear();
    cache().bytes = 0;
}

} // namespace rt::report
