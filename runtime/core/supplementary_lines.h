#pragma once
// Characters beyond U+FFFF in a line: emoji and the rarer scripts. Few fonts
// hold them, so the text layout looks each one up in the fallback fonts,
// one by one, and a line of them that switches fonts at every character
// (emoji joined into families) is drawn in time that grows with the square
// of its length: 32 lines of 32,768 such characters hold up the window for
// seconds at every key, paint and blink of the caret. A line of an edit box
// holds at most 1,024 of them, however long the line. A line is what the
// text document lays out as one: it ends at LF, CR and U+2029, not at the
// line separator U+2028, which breaks a line inside it; a box therefore
// makes every U+2028 that arrives a line break, as it reads it back.
#include <QString>

#include <cstddef>
#include <string_view>

#include "core/types.h"

namespace rt {

// The most characters beyond U+FFFF that a line may hold.
inline constexpr std::size_t kMostSupplementaryInALine = 1024;

// The most characters beyond U+FFFF in one line of UTF-8 text (lines end
// at CR or LF).
std::size_t mostSupplementaryInALine(std::string_view utf8);

// Why a UTF-8 text cannot go into a box ("has a line of more than 1024
// characters beyond U+FFFF (emoji and the like)."), or "" when it keeps to
// the limit.
String supplementaryLineProblem(std::string_view utf8);

// The characters beyond U+FFFF in a line before `pos` and from `pos` on.
std::size_t supplementaryBefore(const QString& line, qsizetype pos);
std::size_t supplementaryAfter(const QString& line, qsizetype pos);

// The text with every line separator (U+2028) made a line break (LF).
QString withLineSeparatorsAsBreaks(const QString& text);

// The text with every character beyond U+FFFF left out that would take its
// line (ended by LF, CR or U+2029) past the limit, where the line the text
// starts in holds `before` of them before it and the line it ends in
// `after` of them after it.
QString withinSupplementaryLimit(const QString& text, std::size_t before = 0, std::size_t after = 0);

} // namespace rt
