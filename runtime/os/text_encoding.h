#pragma once
// Text read from files: UTF-8 is the system code page; files that are not
// valid UTF-8 were most likely written by the Windows version in GBK, so they
// are read as GB18030 (the superset of GBK).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::os {

// The UTF-8 byte-order mark that some editors put before a text.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isValidUtf8(const std::string& bytes);

// The bytes as UTF-8 text: unchanged when they are valid UTF-8, else decoded
// as GB18030 (a byte that is not part of a valid sequence becomes U+FFFD).
// A leading UTF-8 byte-order mark is no part of the text and is dropped.
std::string decodeText(const std::string& bytes);

// GB18030 bytes as UTF-8, also when they happen to form valid UTF-8: for the
// pieces of a file that as a whole was found not to be UTF-8.
std::string decodeGb18030(const std::string& bytes);

// The lines of a text. A line ends at CR LF, at a lone LF or at a lone CR,
// whichever the file uses (Windows, Unix and old Mac files alike). A text
// that ends with a line break ends with an empty line, so n breaks always
// give n + 1 lines and nothing of the text is lost between them.
std::vector<std::string_view> splitLines(std::string_view text);

// The lines of a file of lines (records, settings): as splitLines, but a
// break after the last line ends that line and starts no empty one, and an
// empty file has no lines.
std::vector<std::string_view> fileLines(std::string_view text);

// The same lines handed to `line` one by one, for texts too large to list
// first: `forEachLine` as splitLines cuts them, `forEachFileLine` as
// fileLines does.
template <class F>
void forEachLineOf(std::string_view text, bool finalEmptyLine, F&& line)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        line(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (finalEmptyLine || start < text.size())
        line(text.substr(start));
}
template <class F>
void forEachLine(std::string_view text, F&& line)
{
    forEachLineOf(text, true, line);
}
template <class F>
void forEachFileLine(std::string_view text, F&& line)
{
    forEachLineOf(text, false, line);
}

// The text with every line break, whatever its form, written as CR LF.
std::string withCrLf(std::string_view text);

// UTF-8 text as GB18030 bytes, for writing back into a file read that way;
// nullopt when the text is not valid UTF-8.
std::optional<std::string> encodeGb18030(const std::string& utf8);

} // namespace rt::os
