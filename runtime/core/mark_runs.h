#pragma once
// Runs of combining marks. A mark is drawn onto the character before it, and
// the text layout shapes, draws and steps over a character and all its marks
// as one: a run of thousands of marks holds up the window for seconds,
// however small the text. No writing system needs more than a few in a row;
// the Unicode Stream-Safe Text Format (UAX #15) allows 30, and so does every
// text that goes into an edit box or a report cell.
#include <QString>

#include <cstddef>
#include <string_view>

#include "core/types.h"

namespace rt {

// The most combining marks a text may have in a row.
inline constexpr std::size_t kMostMarksInARow = 30;

// Whether a character is a combining mark: one of a mark category (spacing,
// non-spacing or enclosing) or with a combining class of its own.
bool isCombiningMark(char32_t c);

// The length of the longest run of combining marks in UTF-8 text; bytes
// that are not valid UTF-8 end a run.
std::size_t longestMarkRun(std::string_view utf8);

// Why a UTF-8 text cannot go into a box or a cell ("has more than 30
// combining marks in a row."), or "" when it keeps to the limit.
String markRunProblem(std::string_view utf8);

// The number of combining marks in a row that end right before `pos` of a
// text, and that start at `pos`.
std::size_t marksBefore(const QString& text, qsizetype pos);
std::size_t marksAfter(const QString& text, qsizetype pos);

// The text with every mark left out that would make a run longer than the
// limit, where `before` marks stand right before the text and `after`
// marks right after it (a text inserted into the middle of a run).
QString withinMarkLimit(const QString& text, std::size_t before = 0, std::size_t after = 0);

} // namespace rt
