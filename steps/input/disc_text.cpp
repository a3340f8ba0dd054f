#include "steps/input/disc_text.h"

#include <string_view>

#include "core/text.h"
#include "os/text_encoding.h"

namespace {

constexpr std::string_view kBreak = "\r\n";
constexpr size_t kNone = static_cast<size_t>(-1);
constexpr std::string_view kHeaders[3] = {"[title]", "[item]", "[copyright]"};

// Which header `line` starts with, whatever its case; kNone for none.
size_t header_of(std::string_view line)
{
    for (size_t k = 0; k < 3; ++k) {
        const std::string_view header = kHeaders[k];
        if (line.size() >= header.size() && rt::Lower(std::string(line.substr(0, header.size()))) == header)
            return k;
    }
    return kNone;
}

// A section's text as its lines come: what follows the header on the
// header's own line, then the lines up to the next header, less the blank
// line that the writer puts before that header.
struct section_text {
    rt::String text;
    size_t lines = 0;
    bool lastBlank = false;

    void add(std::string_view line)
    {
        if (lines++)
            text += kBreak;
        text += line;
        lastBlank = line.empty();
    }
    void endBeforeHeader()
    {
        if (!lines || !lastBlank)
            return;
        text.resize(lines == 1 ? 0 : text.size() - kBreak.size());
    }
};

} // namespace

rt::String of_composedisctext(const disc_texts& texts)
{
    const std::string gap = std::string(kBreak) + std::string(kBreak);
    return "[Title]\r\n" + texts.title + gap + "[Item]\r\n" + texts.item + gap + "[CopyRight]\r\n" + texts.copyright;
}

disc_texts of_splitdisctext(const rt::String& text)
{
    // The header lines in the writer's order first: a text that holds a line
    // starting with a later header's word then reads back as it was saved.
    // When that order is not complete, each header is taken where it first
    // comes, in whatever order the file has them. The lines are walked, not
    // listed: a large file costs no more than its texts.
    size_t inOrder[3] = {kNone, kNone, kNone}, first[3] = {kNone, kNone, kNone};
    size_t n = 0, found = 0;
    rt::os::forEachLine(text, [&](std::string_view line) {
        const size_t k = header_of(line);
        if (k != kNone) {
            if (first[k] == kNone)
                first[k] = n;
            if (k == found && found < 3)
                inOrder[found++] = n;
        }
        ++n;
    });
    const size_t* at = found == 3 ? inOrder : first;

    disc_texts out;
    if (at[0] == kNone && at[1] == kNone && at[2] == kNone) {
        out.sectioned = false;
        out.item = rt::os::withCrLf(text);
        return out;
    }
    // Each line belongs to the nearest header line above it; the lines
    // before the first header belong to none.
    section_text sections[3];
    size_t owner = kNone;
    n = 0;
    rt::os::forEachLine(text, [&](std::string_view line) {
        for (size_t k = 0; k < 3; ++k) {
            if (at[k] != n)
                continue;
            if (owner != kNone)
                sections[owner].endBeforeHeader();
            owner = k;
            if (line.size() > kHeaders[k].size())
                sections[k].add(line.substr(kHeaders[k].size()));
            ++n;
            return;
        }
        if (owner != kNone)
            sections[owner].add(line);
        ++n;
    });
    out.title = std::move(sections[0].text);
    out.item = std::move(sections[1].text);
    out.copyright = std::move(sections[2].text);
    return out;
}
