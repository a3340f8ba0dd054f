/*
 * Implements the 1-based byte-text functions over std::string. Each function turns a 1-based start
 * into a 0-based offset and checks or clamps it before calling substr, so out-of-range arguments
 * give an empty text, the unchanged text or 0. Several functions build on others: Mid with a
 * length cuts the result of Mid without one, Space calls Fill, Trim runs both one-sided trims, and
 * BlobMid reuses Mid.
 */
#include "core/text.h"

#include <algorithm>

namespace rt {

Long Len(const String& text) { return static_cast<Long>(text.size()); }

Long Pos(const String& text, const String& find, Long start)
{
    if (find.empty())
        return 0;
    // Start 3 becomes offset 2.
    size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
    if (from >= text.size())
        return 0;
    size_t at = text.find(find, from);
    // Converted back to 1-based, so a match at offset 0 returns 1 and 0 can mean not found.
    return at == String::npos ? 0 : static_cast<Long>(at + 1);
}

String Mid(const String& text, Long start)
{
    // Mid("abc", 3) is "c" and Mid("abc", 4) is "".
    if (start < 1 || static_cast<size_t>(start) > text.size())
        return {};
    return text.substr(static_cast<size_t>(start) - 1);
}

String Mid(const String& text, Long start, Long length)
{
    if (length <= 0)
        return {};
    // The rest is cut to length, so a length past the end gives just the rest: Mid("abcdef", 5,
    // 10) is "ef".
    return Mid(text, start).substr(0, static_cast<size_t>(length));
}

String Left(const String& text, Long count)
{
    // substr limits the count to the text's length, so Left("ab", 5) is "ab".
    return count <= 0 ? String() : text.substr(0, static_cast<size_t>(count));
}

String Right(const String& text, Long count)
{
    if (count <= 0)
        return {};
    // The count is clamped so that size minus n cannot wrap below zero.
    size_t n = std::min(text.size(), static_cast<size_t>(count));
    return text.substr(text.size() - n);
}

String LeftTrim(const String& text)
{
    // Only code 32 counts; a text of nothing but spaces gives "".
    size_t first = text.find_first_not_of(' ');
    return first == String::npos ? String() : text.substr(first);
}

String RightTrim(const String& text)
{
    size_t last = text.find_last_not_of(' ');
    return last == String::npos ? String() : text.substr(0, last + 1);
}

String Trim(const String& text) { return RightTrim(LeftTrim(text)); }

String Fill(const String& chars, Long count)
{
    if (count <= 0 || chars.empty())
        return {};
    String out;
    out.reserve(static_cast<size_t>(count));
    // Whole copies are appended until count is reached or passed, then cut: Fill("ab", 5) builds
    // "ababab" and keeps "ababa".
    while (out.size() < static_cast<size_t>(count))
        out += chars;
    out.resize(static_cast<size_t>(count));
    return out;
}

String Space(Long count) { return Fill(" ", count); }

String Upper(const String& text)
{
    String out = text;
    // UTF-8 lead and continuation bytes are 0x80 or above, so they never fall in the ranges
    // tested.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

String Lower(const String& text)
{
    String out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

String Replace(const String& text, Long start, Long length, const String& replacement)
{
    if (start < 1)
        return text;
    // A start past the end clamps to the end, so the replacement is appended: Replace("abc", 9, 1,
    // "x") gives "abcx".
    size_t at = std::min(text.size(), static_cast<size_t>(start) - 1);
    size_t count = length < 0 ? 0 : static_cast<size_t>(length);
    // Replace("abcdef", 2, 3, "XY") keeps "a", adds "XY", then the rest from offset 4, giving
    // "aXYef".
    return text.substr(0, at) + replacement + (at + count < text.size() ? text.substr(at + count) : String());
}

String Char(Long code)
{
    // Only the low byte counts: 321 (0x141) gives "A" (0x41).
    char c = static_cast<char>(code & 0xFF);
    return c == '\0' ? String() : String(1, c);
}

Blob BlobMid(const Blob& block, Long start) { return Mid(block, start); }
Blob BlobMid(const Blob& block, Long start, Long length) { return Mid(block, start, length); }

} // namespace rt
