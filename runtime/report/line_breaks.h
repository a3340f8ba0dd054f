#pragma once
// Line breaks in a report's texts. LF, CR LF, a lone CR, U+2028 (line
// separator) and U+2029 (paragraph separator) each end a line on the cover,
// as the edit boxes show them; CR LF is one break. Stored texts keep their
// breaks as they are: drawing finds them here.
#include <QString>

#include <cstddef>
#include <string_view>

namespace rt::report {

// How many bytes the line break beginning at `at` in the UTF-8 `text` takes
// (2 for CR LF, 3 for U+2028 and U+2029); 0 where no break begins.
std::size_t lineBreakAt(std::string_view text, std::size_t at);

// Where the first line break at or after `from` begins; npos if none does.
std::size_t nextLineBreak(std::string_view text, std::size_t from = 0);

// `text` with each of its line breaks made one line separator (U+2028), at
// which a text layout ends a line.
QString withBreaksAsLineSeparators(const QString& text);

} // namespace rt::report
