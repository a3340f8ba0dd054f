#include "core/supplementary_lines.h"

#include <algorithm>

namespace rt {

namespace {

// Where the text document ends a block: the line separator U+2028 does not.
bool endsLine(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

// Whether a surrogate pair, one character beyond U+FFFF, starts at `i`.
bool pairAt(const QString& text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

std::size_t pairsIn(const QString& text, qsizetype from, qsizetype to)
{
    std::size_t n = 0;
    for (qsizetype i = from; i < to; ++i)
        if (pairAt(text, i)) {
            ++n;
            ++i;
        }
    return n;
}

} // namespace

std::size_t mostSupplementaryInALine(std::string_view utf8)
{
    // A character beyond U+FFFF is the only one that UTF-8 writes in four
    // bytes: counting their lead bytes counts them.
    std::size_t most = 0, line = 0;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r')
            line = 0;
        else if (byte >= 0xF0 && byte < 0xF5 && ++line > most)
            most = line;
    }
    return most;
}

String supplementaryLineProblem(std::string_view utf8)
{
    if (mostSupplementaryInALine(utf8) <= kMostSupplementaryInALine)
        return String();
    return "has a line of more than " + std::to_string(kMostSupplementaryInALine) +
           " characters beyond U+FFFF (emoji and the like).";
}

QString withLineSeparatorsAsBreaks(const QString& text)
{
    if (!text.contains(QChar::LineSeparator))
        return text;
    QString broken = text;
    broken.replace(QChar::LineSeparator, u'\n');
    return broken;
}

std::size_t supplementaryBefore(const QString& line, qsizetype pos) { return pairsIn(line, 0, pos); }

std::size_t supplementaryAfter(const QString& line, qsizetype pos) { return pairsIn(line, pos, line.size()); }

QString withinSupplementaryLimit(const QString& text, std::size_t before, std::size_t after)
{
    // Most texts keep to the limit: they are looked at once and not copied.
    std::size_t inLine = before;
    bool within = inLine <= kMostSupplementaryInALine;
    for (qsizetype i = 0; i < text.size() && within; ++i) {
        if (endsLine(text.at(i))) {
            inLine = 0;
        } else if (pairAt(text, i)) {
            within = ++inLine <= kMostSupplementaryInALine;
            ++i;
        }
    }
    if (within && inLine + after <= kMostSupplementaryInALine)
        return text;

    // Forward: a character is kept while its line, counted from what stands
    // before the text, stays within the limit.
    QString kept;
    kept.reserve(text.size());
    inLine = before;
    qsizetype lastLineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (endsLine(text.at(i))) {
            inLine = 0;
            kept.append(text.at(i));
            lastLineStart = kept.size();
        } else if (pairAt(text, i)) {
            if (++inLine <= kMostSupplementaryInALine)
                kept.append(text.constData() + i, 2);
            ++i;
        } else {
            kept.append(text.at(i));
        }
    }
    // Backward: the last line goes on into what stands after the text.
    inLine = std::min(inLine, kMostSupplementaryInALine);
    std::size_t drop = inLine + after > kMostSupplementaryInALine ? inLine + after - kMostSupplementaryInALine : 0;
    if (drop == 0)
        return kept;
    qsizetype from = kept.size();
    for (; drop > 0 && from - 2 >= lastLineStart; --from)
        if (pairAt(kept, from - 2)) {
            --drop;
            --from;
        }
    // The tail from `from` on, without its characters beyond U+FFFF.
    QString tail;
    for (qsizetype i = from; i < kept.size(); ++i) {
        if (pairAt(kept, i))
            ++i;
        else
            tail.append(kept.at(i));
    }
    kept.truncate(from);
    return kept + tail;
}

} // namespace rt
