// DrawTextA and GetTextExtentPoint32A with the DC's font and colours.
#include <QFontMetrics>
#include <QPainter>

#include <cstring>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/paint.h"

namespace rt::win32 {

using namespace gdi;

namespace {

// Falls back to a default QFont when the DC's font handle does not resolve.
QFont fontOf(const DeviceContext& d)
{
    if (const Font* f = font(d.font))
        return f->font;
    return QFont();
}

// The bytes that count: up to `count`, or to the first zero with -1.
std::string textPart(const std::string& text, Long count)
{
    // The copy stops at the first zero byte even when count is larger; a negative count or one
    // past the end keeps everything up to there. The cut is in bytes, made before UTF-8 decoding.
    std::string s(text.c_str(), std::strlen(text.c_str()));
    if (count >= 0 && size_t(count) < s.size())
        s.resize(size_t(count));
    return s;
}

struct Line {
    QString text;
    int underline = -1; // index of the character shown underlined
};

// "&x" underlines x, "&&" shows one "&".
Line withoutPrefix(const QString& s, bool prefix)
{
    // "Sa&ve && Exit" becomes "Save & Exit" with underline 2; only the first marker sets the
    // underline, and later ones are simply dropped.
    Line line;
    if (!prefix) {
        line.text = s;
        return line;
    }
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && i + 1 < s.size()) {
            ++i;
            if (s[i] != u'&' && line.underline < 0)
                line.underline = int(line.text.size());
        } else if (s[i] == u'&') {
            continue; // a trailing "&" shows nothing
        }
        line.text.append(s[i]);
    }
    return line;
}

std::vector<QString> splitLines(const QString& s, ULong format, const QFontMetrics& fm, int width)
{
    std::vector<QString> lines;
    if (format & DT_SINGLELINE) {
        QString one = s;
        one.remove(u'\r');
        one.remove(u'\n');
        lines.push_back(one);
        return lines;
    }
    QString norm = s;
    // CRLF is replaced first so that it counts as one break: "a\r\nb\rc" gives three lines, not
    // four.
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& para : norm.split(u'\n')) {
        // Without DT_WORDBREAK, or when the paragraph fits, the line is kept whole even if it is
        // wider than the rectangle.
        if (!(format & DT_WORDBREAK) || fm.horizontalAdvance(para) <= width) {
            lines.push_back(para);
            continue;
        }
        QString current;
        // Splitting on single spaces means that runs of spaces give empty words, and each one adds
        // a space to the line.
        for (const QString& word : para.split(u' ')) {
            QString candidate = current.isEmpty() ? word : current + u' ' + word;
            // A word moves on only when the line already has text, so a single word wider than the
            // rectangle stays on its own line unbroken.
            if (!current.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
        }
        lines.push_back(current);
    }
    return lines;
}

} // namespace

Long DrawTextA(HDC hdc, const std::string& text, Long count, RECT& rect, ULong format)
{
    Target t(hdc);
    // Only an unknown DC gives 0. A DC without a surface still measures the text, and returns the
    // height at the check below.
    if (!t.d)
        return 0;
    QFont qf = fontOf(*t.d);
    QFontMetrics fm(qf);
    QString s = QString::fromUtf8(textPart(text, count));
    int width = int(rect.right - rect.left);
    bool prefix = !(format & DT_NOPREFIX);
    std::vector<Line> lines;
    for (const QString& l : splitLines(s, format, fm, width))
        lines.push_back(withoutPrefix(l, prefix));
    int lineHeight = fm.height();
    int total = lineHeight * int(lines.size());
    // Only right and bottom are changed: the widest line and the total height are measured from
    // left and top. Wrapping used the width the rectangle had on entry.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, fm.horizontalAdvance(l.text));
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }
    if (!t)
        return total;
    int top = int(rect.top);
    // Vertical placement applies to single lines only. With top 0, bottom 20 and a line height of
    // 14, DT_VCENTER puts the line at 3.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = int(rect.top) + (int(rect.bottom - rect.top) - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = int(rect.bottom) - lineHeight;
    }
    QPainter painter;
    t.begin(painter);
    painter.setFont(qf);
    if (!(format & DT_NOCLIP))
        painter.setClipRect(QRect(int(rect.left), int(rect.top), width, int(rect.bottom - rect.top)));
    QColor ink = QColor::fromRgb(inkOf(t.d->textColor, t.mono));
    QColor back = QColor::fromRgb(inkOf(t.d->bkColor, t.mono));
    int y = top;
    for (const Line& l : lines) {
        int lw = fm.horizontalAdvance(l.text);
        int x = int(rect.left);
        if (format & DT_CENTER)
            x = int(rect.left) + (width - lw) / 2;
        else if (format & DT_RIGHT)
            x = int(rect.right) - lw;
        // In OPAQUE mode the background fills only each line's own extent, not the whole
        // rectangle.
        if (t.d->bkMode == OPAQUE)
            painter.fillRect(QRect(x, y, lw, lineHeight), back);
        painter.setPen(ink);
        // drawText places the baseline, so the ascent is added to the line's top.
        painter.drawText(x, y + fm.ascent(), l.text);
        if (l.underline >= 0 && l.underline < l.text.size()) {
            int ux = x + fm.horizontalAdvance(l.text.left(l.underline));
            int uw = fm.horizontalAdvance(l.text.mid(l.underline, 1));
            // The underline is one pixel high, one pixel below the baseline, and as wide as the
            // marked character.
            painter.fillRect(QRect(ux, y + fm.ascent() + 1, uw, 1), ink);
        }
        y += lineHeight;
    }
    // For a single line, this is the offset plus one line: 3 + 14 = 17 in the centred example
    // above.
    return (format & DT_SINGLELINE) ? top - int(rect.top) + lineHeight : total;
}

Boolean GetTextExtentPoint32A(HDC hdc, const std::string& text, Long count, SIZE& size)
{
    DeviceContext* d = dc(hdc);
    // A negative count fails here, whereas DrawTextA takes it to mean "to the first zero byte".
    if (!d || count < 0)
        return false;
    std::string bytes = text.substr(0, std::min(text.size(), size_t(count)));
    QFontMetrics fm(fontOf(*d));
    size.cx = fm.horizontalAdvance(QString::fromUtf8(bytes));
    // The height is the font's line height, whatever the text is, even when it is empty.
    size.cy = fm.height();
    return true;
}

} // namespace rt::win32
