/*
 * Turns file bytes into UTF-8 text and back, and cuts text into lines. decodeText keeps bytes that
 * pass isValidUtf8 and otherwise hands them to decodeGb18030, which uses iconv and replaces bad
 * bytes; encodeGb18030 goes the other way and refuses instead of replacing. splitLines and
 * fileLines collect the views given by the header's line walkers; those views point into the
 * caller's text and are valid only while it lives.
 */
#include "os/text_encoding.h"

#include <cerrno>
#include <iconv.h>

namespace rt::os {

bool isValidUtf8(const std::string& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        std::size_t len;
        unsigned int cp;
        // The lead byte sets the sequence length: 110xxxxx two bytes, 1110xxxx three, 11110xxx
        // four; a stray continuation byte or a higher lead byte is invalid.
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        // A sequence cut off by the end of the text is invalid.
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)
            || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

std::string decodeText(const std::string& bytes)
{
    // The mark is removed before the check, so a marked file of GBK bytes is decoded without the
    // mark.
    if (bytes.starts_with(kUtf8Bom)) {
        std::string text = bytes.substr(kUtf8Bom.size());
        return isValidUtf8(text) ? text : decodeGb18030(text);
    }
    return isValidUtf8(bytes) ? bytes : decodeGb18030(bytes);
}

std::string decodeGb18030(const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return bytes;
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 16);
    // iconv needs a non-const char**, hence the copy.
    std::string in = bytes;
    char* src = in.data();
    std::size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (r == static_cast<std::size_t>(-1)) {
            // E2BIG only means the buffer filled; its bytes were appended above, so the loop goes
            // on with an empty buffer.
            if (errno == E2BIG)
                continue;
            // An invalid or cut-off sequence: one replacement character for
            // its first byte, then go on after it.
            out += "\xEF\xBF\xBD";
            ++src;
            --srcLeft;
            // Resets iconv's shift state so the skipped byte leaves nothing behind for the next
            // sequence.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

std::optional<std::string> encodeGb18030(const std::string& utf8)
{
    if (!isValidUtf8(utf8))
        return std::nullopt;
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out;
    std::string in = utf8;
    char* src = in.data();
    std::size_t srcLeft = in.size();
    char buffer[4096];
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // Any invalid or unconvertible character ends the conversion with nullopt rather than a
        // partial text.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return out;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::vector<std::string_view> fileLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    forEachFileLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::string withCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    bool first = true;
    // Lines are joined by CR LF, and a trailing break gives a final empty line, so "a\nb\n"
    // becomes "a\r\nb\r\n".
    forEachLine(text, [&](std::string_view line) {
        if (!first)
            out += "\r\n";
        out += line;
        first = false;
    });
    return out;
}

} // namespace rt::os
