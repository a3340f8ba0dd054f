#include "steps/input/disc_text.h"

#include <string_view>

#include "core/text.h"

namespace {

constexpr std::string_view kGap = "\r\n\r\n";

// The first position at or after `from` where `header` (lower case) starts
// a line of `lowered`; npos when there is none.
size_t header_at(const std::string& lowered, std::string_view header, size_t from)
{
    for (size_t p = lowered.find(header, from); p != std::string::npos; p = lowered.find(header, p + 1))
        if (p == 0 || lowered[p - 1] == '\n')
            return p;
    return std::string::npos;
}

// A section's text: from after its header and that header's line break up
// to the next header, less the blank line that the writer puts before it.
rt::String section(const std::string& text, size_t header, size_t headerLength, size_t next)
{
    size_t begin = header + headerLength;
    if (text.compare(begin, 2, "\r\n") == 0)
        begin += 2;
    else if (text.compare(begin, 1, "\n") == 0)
        begin += 1;
    size_t end = next == std::string::npos ? text.size() : next;
    if (end < begin)
        return "";
    if (next != std::string::npos) {
        std::string_view body(text.data() + begin, end - begin);
        if (body.ends_with(kGap))
            end -= kGap.size();
        else if (body.ends_with("\n\n"))
            end -= 2;
        else if (body.ends_with("\r\n"))
            end -= 2;
        else if (body.ends_with("\n"))
            end -= 1;
    }
    return text.substr(begin, end - begin);
}

} // namespace

rt::String of_composedisctext(const disc_texts& texts)
{
    return "[Title]\r\n" + texts.title + std::string(kGap) + "[Item]\r\n" + texts.item + std::string(kGap) +
           "[CopyRight]\r\n" + texts.copyright;
}

disc_texts of_splitdisctext(const rt::String& text)
{
    const std::string lowered = rt::Lower(text);
    constexpr std::string_view kTitle = "[title]", kItem = "[item]", kCopyright = "[copyright]";

    const size_t pt = header_at(lowered, kTitle, 0);
    const size_t pi = header_at(lowered, kItem, pt == std::string::npos ? 0 : pt + kTitle.size());
    const size_t afterItem = pi != std::string::npos ? pi + kItem.size()
                           : pt != std::string::npos ? pt + kTitle.size()
                                                     : 0;
    const size_t pc = header_at(lowered, kCopyright, afterItem);

    disc_texts out;
    if (pt == std::string::npos && pi == std::string::npos && pc == std::string::npos) {
        out.item = text;
        return out;
    }
    if (pt != std::string::npos)
        out.title = section(text, pt, kTitle.size(), pi != std::string::npos ? pi : pc);
    if (pi != std::string::npos)
        out.item = section(text, pi, kItem.size(), pc);
    if (pc != std::string::npos)
        out.copyright = section(text, pc, kCopyright.size(), std::string::npos);
    return out;
}
