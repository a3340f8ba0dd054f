#include "steps/input/disc_text.h"

#include <string_view>
#include <vector>

#include "core/text.h"
#include "os/text_encoding.h"

namespace {

using Lines = std::vector<std::string_view>;

constexpr std::string_view kBreak = "\r\n";
constexpr size_t kNone = static_cast<size_t>(-1);

// The first line at or after `from` that starts with `header` (lower case),
// whatever the case of the line; kNone when there is none.
size_t header_line(const Lines& lines, std::string_view header, size_t from)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (rt::Lower(std::string(lines[i].substr(0, header.size()))) == header)
            return i;
    return kNone;
}

// A section's text: what follows its header on the header's own line, then
// the lines up to the next header, less the blank line that the writer puts
// before that header. The last section runs to the end of the text.
rt::String section(const Lines& lines, size_t header, size_t headerLength, size_t next)
{
    Lines body;
    if (lines[header].size() > headerLength)
        body.push_back(lines[header].substr(headerLength));
    const size_t end = next == kNone ? lines.size() : next;
    for (size_t i = header + 1; i < end; ++i)
        body.push_back(lines[i]);
    if (next != kNone && !body.empty() && body.back().empty())
        body.pop_back();

    rt::String out;
    for (size_t i = 0; i < body.size(); ++i) {
        if (i)
            out += kBreak;
        out += body[i];
    }
    return out;
}

} // namespace

rt::String of_composedisctext(const disc_texts& texts)
{
    const std::string gap = std::string(kBreak) + std::string(kBreak);
    return "[Title]\r\n" + texts.title + gap + "[Item]\r\n" + texts.item + gap + "[CopyRight]\r\n" + texts.copyright;
}

disc_texts of_splitdisctext(const rt::String& text)
{
    const Lines lines = rt::os::splitLines(text);
    constexpr std::string_view kTitle = "[title]", kItem = "[item]", kCopyright = "[copyright]";

    const size_t pt = header_line(lines, kTitle, 0);
    const size_t pi = header_line(lines, kItem, pt == kNone ? 0 : pt + 1);
    const size_t afterItem = pi != kNone ? pi + 1 : pt != kNone ? pt + 1 : 0;
    const size_t pc = header_line(lines, kCopyright, afterItem);

    disc_texts out;
    if (pt == kNone && pi == kNone && pc == kNone) {
        out.sectioned = false;
        out.item = rt::os::withCrLf(text);
        return out;
    }
    if (pt != kNone)
        out.title = section(lines, pt, kTitle.size(), pi != kNone ? pi : pc);
    if (pi != kNone)
        out.item = section(lines, pi, kItem.size(), pc);
    if (pc != kNone)
        out.copyright = section(lines, pc, kCopyright.size(), kNone);
    return out;
}
