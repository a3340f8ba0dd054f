// The disc-text file: the writer's bytes, the reader's split, and that every
// saved set of texts reads back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "steps/input/disc_text.h"

namespace {

struct Texts {
    std::string title, item, copyright;
};

disc_texts of(const Texts& t) { return {t.title, t.item, t.copyright}; }

} // namespace

TEST(DiscTextFile, WriterLaysOutTheSectionsByteForByte)
{
    EXPECT_EQ(of_composedisctext({"", "", ""}), std::string("[Title]\r\n\r\n\r\n[Item]\r\n\r\n\r\n[CopyRight]\r\n"));
    EXPECT_EQ(of_composedisctext({"", "", ""}).size(), 38u);

    // The same 38 bytes plus 10, 20 and 4 bytes of text make 72; the offsets below walk through
    // each piece.
    const std::string example = of_composedisctext({"Road Songs", "01. Intro\r\n02. Outro", "2004"});
    ASSERT_EQ(example.size(), 72u);
    EXPECT_EQ(example.substr(0, 9), "[Title]\r\n");
    EXPECT_EQ(example.substr(9, 10), "Road Songs");
    EXPECT_EQ(example.substr(19, 4), "\r\n\r\n");
    EXPECT_EQ(example.substr(23, 8), "[Item]\r\n");
    EXPECT_EQ(example.substr(31, 20), "01. Intro\r\n02. Outro");
    EXPECT_EQ(example.substr(51, 4), "\r\n\r\n");
    EXPECT_EQ(example.substr(55, 13), "[CopyRight]\r\n");
    EXPECT_EQ(example.substr(68), "2004");
}

TEST(DiscTextFile, EverySavedSetOfTextsReadsBackUnchanged)
{
    // Cases with line breaks at the ends of texts, texts made only of breaks, and header words
    // inside texts, even at line starts, which the writer's output must still carry back.
    const std::vector<Texts> cases = {
        {"", "", ""},
        {"Road Songs", "01. Intro\r\n02. Outro", "2004"},
        {"我的最爱", "01. 月亮代表我的心\r\n02. 甜蜜蜜", "非卖品! 2004年"},
        {"\r\nstarts with a break", "ends with a break\r\n", "\r\n\r\nboth\r\n\r\n"},
        {"\r\n", "\r\n\r\n", "\r\n\r\n\r\n"},
        {"a [Title] inside", "not at a line start: x[Item] [CopyRight]", "[]"},
        {"tabs\tand \"quotes\"", "'single'", "end"},
        {"T\r\n[CopyRight] in the title", "I\r\n[Title] in the items", "C\r\n[Item] and\r\n[Title] in the other"},
    };
    for (const Texts& c : cases) {
        const std::string bytes = of_composedisctext(of(c));
        // Split must undo compose for anything the writer produced.
        disc_texts once = of_splitdisctext(bytes);
        EXPECT_EQ(once.title, c.title) << bytes;
        EXPECT_EQ(once.item, c.item) << bytes;
        EXPECT_EQ(once.copyright, c.copyright) << bytes;
        // A second cycle changes nothing either.
        EXPECT_EQ(of_composedisctext(once), bytes);
    }
}

TEST(DiscTextFile, ReaderFindsHeadersInAnyCaseAtLineStartsInAnyOrder)
{
    struct Case {
        const char* what;
        std::string file;
        Texts expected;
    };
    // The reader also takes files the writer would not produce: other case, LF line ends, no
    // headers, missing sections and any order. A header counts only when it stands at a line start
    // with its line break, so '[Title]T[Item]' leaves '[Item]' in the title.
    const std::vector<Case> cases = {
        {"capitals", "[TITLE]\r\nT\r\n\r\n[ITEM]\r\nI\r\n\r\n[COPYRIGHT]\r\nC", {"T", "I", "C"}},
        {"small letters", "[title]\r\nT\r\n\r\n[item]\r\nI\r\n\r\n[copyright]\r\nC", {"T", "I", "C"}},
        {"mixed", "[tItLe]\r\nT\r\n\r\n[iTeM]\r\nI\r\n\r\n[cOpYrIgHt]\r\nC", {"T", "I", "C"}},
        {"LF line ends", "[Title]\nT\n\n[Item]\nI\n\n[CopyRight]\nC", {"T", "I", "C"}},
        {"a header word inside a line is text",
         "[Title]\r\nsee [Item] here\r\n\r\n[Item]\r\nI\r\n\r\n[CopyRight]\r\nC",
         {"see [Item] here", "I", "C"}},
        {"no headers: all into the items", "01. one\r\n02. two", {"", "01. one\r\n02. two", ""}},
        {"empty file", "", {"", "", ""}},
        {"title missing", "[Item]\r\nI\r\n\r\n[CopyRight]\r\nC", {"", "I", "C"}},
        {"item missing", "[Title]\r\nT\r\n\r\n[CopyRight]\r\nC", {"T", "", "C"}},
        {"copyright missing", "[Title]\r\nT\r\n\r\n[Item]\r\nI", {"T", "I", ""}},
        {"copyright before item", "[Title]\r\nT\r\n\r\n[CopyRight]\r\nC\r\n\r\n[Item]\r\nI", {"T", "I", "C"}},
        {"copyright, item, title", "[CopyRight]\r\nC\r\n\r\n[Item]\r\nI1\r\nI2\r\n\r\n[Title]\r\nT",
         {"T", "I1\r\nI2", "C"}},
        {"item first, title missing", "[Item]\r\nI\r\n\r\n[CopyRight]\r\nC", {"", "I", "C"}},
        {"copyright before title, item missing", "[CopyRight]\r\nC\r\n\r\n[Title]\r\nT", {"T", "", "C"}},
        {"a later header word at a line start inside a section, in the writer's order",
         "[Title]\r\nT\r\n[CopyRight] in the title\r\n\r\n[Item]\r\nI\r\n\r\n[CopyRight]\r\nC",
         {"T\r\n[CopyRight] in the title", "I", "C"}},
        {"header without its line break", "[Title]T[Item]", {"T[Item]", "", ""}},
    };
    for (const Case& c : cases) {
        disc_texts got = of_splitdisctext(c.file);
        EXPECT_EQ(got.title, c.expected.title) << c.what;
        EXPECT_EQ(got.item, c.expected.item) << c.what;
        EXPECT_EQ(got.copyright, c.expected.copyright) << c.what;
    }
}
