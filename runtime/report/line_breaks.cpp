/*
 * Finds line breaks in UTF-8 text byte by byte, and turns a QString's breaks into line separators
 * for layout; nextLineBreak searches for a possible first byte and asks lineBreakAt whether a
 * break really begins there.
 */
#include "report/line_breaks.h"

namespace rt::report {

std::size_t lineBreakAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    switch (text[at]) {
    case '\n': return 1;
    // CR LF counts as one break of two bytes, so it never yields an empty line between CR and LF.
    case '\r': return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    case '\xE2': // U+2028 and U+2029 are E2 80 A8 and E2 80 A9
        return at + 2 < text.size() && text[at + 1] == '\x80' && (text[at + 2] == '\xA8' || text[at + 2] == '\xA9')
            ? 3
            : 0;
    default: return 0;
    }
}

std::size_t nextLineBreak(std::string_view text, std::size_t from)
{
    for (std::size_t at = from;; ++at) {
        // An E2 byte that starts some other character gives 0 from lineBreakAt, and the loop's
        // ++at resumes the search just past it.
        at = text.find_first_of("\n\r\xE2", at);
        if (at == std::string_view::npos || lineBreakAt(text, at) > 0)
            return at;
    }
}

QString withBreaksAsLineSeparators(const QString& text)
{
    QString lines;
    lines.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            // The LF of a CR LF is skipped so the pair makes one separator.
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            lines += QChar::LineSeparator;
        } else if (c == u'\n' || c == QChar::ParagraphSeparator) {
            lines += QChar::LineSeparator;
        } else {
            lines += c;
        }
    }
    return lines;
}

} // namespace rt::report
