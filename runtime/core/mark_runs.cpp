#include "core/mark_runs.h"

#include <QChar>

#include <algorithm>

namespace rt {

bool isCombiningMark(char32_t c)
{
    if (c < 0x300)
        return false; // Latin-1 and the ASCII controls hold no marks
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return QChar::combiningClass(c) != 0;
    }
}

std::size_t longestMarkRun(std::string_view utf8)
{
    std::size_t longest = 0, run = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) { // the common case: plain ASCII, never a mark
            run = 0;
            ++p;
            continue;
        }
        // One UTF-8 sequence; anything else is taken byte by byte as no mark.
        std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead >= 0xF5 || std::size_t(end - p) < length) {
            run = 0;
            ++p;
            continue;
        }
        char32_t c = lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (!valid) {
            run = 0;
            ++p;
            continue;
        }
        p += length;
        if (isCombiningMark(c)) {
            if (++run > longest)
                longest = run;
        } else {
            run = 0;
        }
    }
    return longest;
}

String markRunProblem(std::string_view utf8)
{
    if (longestMarkRun(utf8) <= kMostMarksInARow)
        return String();
    return "has more than " + std::to_string(kMostMarksInARow) + " combining marks in a row.";
}

namespace {

// The character at `i` (a surrogate pair read as one) and its width.
char32_t characterAt(const QString& text, qsizetype i, qsizetype& width)
{
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    width = pair ? 2 : 1;
    return pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
}

// Whether a surrogate pair ends right before `pos`.
bool pairBefore(const QString& text, qsizetype pos)
{
    return pos >= 2 && text.at(pos - 1).isLowSurrogate() && text.at(pos - 2).isHighSurrogate();
}

} // namespace

std::size_t marksBefore(const QString& text, qsizetype pos)
{
    std::size_t n = 0;
    qsizetype width = 1;
    while (pos > 0 && isCombiningMark(characterAt(text, pos - (pairBefore(text, pos) ? 2 : 1), width))) {
        ++n;
        pos -= width;
    }
    return n;
}

std::size_t marksAfter(const QString& text, qsizetype pos)
{
    std::size_t n = 0;
    qsizetype width = 1;
    while (pos < text.size() && isCombiningMark(characterAt(text, pos, width))) {
        ++n;
        pos += width;
    }
    return n;
}

QString withinMarkLimit(const QString& text, std::size_t before, std::size_t after)
{
    // Most texts keep to the limit: they are looked at once and not copied.
    std::size_t run = before;
    bool within = true;
    for (qsizetype i = 0, width = 1; i < text.size() && within; i += width) {
        run = isCombiningMark(characterAt(text, i, width)) ? run + 1 : 0;
        within = run <= kMostMarksInARow;
    }
    if (within && run + after <= kMostMarksInARow)
        return text;

    // Forward: a mark is kept while its run, counted from the marks before
    // the text, stays within the limit.
    QString kept;
    kept.reserve(text.size());
    run = before;
    for (qsizetype i = 0, width = 1; i < text.size(); i += width) {
        run = isCombiningMark(characterAt(text, i, width)) ? run + 1 : 0;
        if (run <= kMostMarksInARow)
            kept.append(text.constData() + i, width);
    }
    // Backward: the run the text ends with goes on into the marks after it.
    run = std::min(run, kMostMarksInARow);
    std::size_t drop = run + after > kMostMarksInARow ? run + after - kMostMarksInARow : 0;
    drop = std::min(drop, marksBefore(kept, kept.size()));
    qsizetype end = kept.size();
    for (; drop > 0; --drop)
        end -= pairBefore(kept, end) ? 2 : 1;
    kept.truncate(end);
    return kept;
}

} // namespace rt
