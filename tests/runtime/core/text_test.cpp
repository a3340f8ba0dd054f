#include <gtest/gtest.h>

#include "core/text.h"

namespace {

using namespace rt;

TEST(Text, PosFindsBytesFromAStart)
{
    struct Case {
        const char* text;
        const char* find;
        Long start;
        Long expected;
    };
    const Case cases[] = {
        {"Microsoft Windows XP", "XP", 1, 19},
        {"Microsoft Windows XP", "xp", 1, 0},   // exact case
        {"abc", "", 1, 0},                      // an empty search text is never found
        {"", "a", 1, 0},
        {"a\\b\\c", "\\", 3, 4},                // first occurrence at or after start
        {"a\\b\\c", "\\", 5, 0},
        {"abc", "a", 0, 1},                     // a start below 1 searches from 1
        {"abc", "a", -5, 1},
        {"abc", "c", 99, 0},                    // a start past the end finds nothing
        {"aaa", "aa", 2, 2},
        {"名称.mp3", ".mp3", 1, 7},             // positions count UTF-8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find);
        EXPECT_EQ(Pos(c.text, c.find, c.start), c.expected);
    }
    EXPECT_EQ(Len("名称"), 6);
}

TEST(Text, PartsOfATextNeverFailOnOddArguments)
{
    struct Case {
        Long start, length;
        const char* expected;
    };
    const Case cases[] = {
        {1, 3, "abc"}, {2, 2, "bc"}, {4, 10, "def"}, {6, 1, "f"},
        {7, 1, ""},    // start just past the end
        {0, 3, ""},    // start before the text
        {-4, 3, ""},
        {2, 0, ""},
        {2, -2, ""},   // a negative length (Mid of "[x]" without brackets)
        {100, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.length));
        EXPECT_EQ(Mid("abcdef", c.start, c.length), c.expected);
    }
    EXPECT_EQ(Mid("abcdef", 3), "cdef");
    EXPECT_EQ(Mid("abcdef", 0), "");
    EXPECT_EQ(Mid("[Music]", 2, 5), "Music");

    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", 80), "abc");
    EXPECT_EQ(Left("abc", -1), "");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 9), "abc");
    EXPECT_EQ(Right("abc", 0), "");

    EXPECT_EQ(BlobMid(String("ab\0cd", 5), 3), String("\0cd", 3)); // blocks keep their NULs
}

TEST(Text, TrimmingRemovesSpacesOnly)
{
    EXPECT_EQ(Trim("  C:\\Music  "), "C:\\Music");
    EXPECT_EQ(Trim("\t x \t"), "\t x \t");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(LeftTrim("  a "), "a ");
    EXPECT_EQ(RightTrim("  a "), "  a");
    EXPECT_EQ(Trim("\xe3\x80\x80x"), "\xe3\x80\x80x"); // an ideographic space is no space
}

TEST(Text, MadeTexts)
{
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    EXPECT_EQ(Space(-2), "");
    EXPECT_EQ(Len(Space(260)), 260);
    EXPECT_EQ(Fill("ab", 5), "ababa");
    EXPECT_EQ(Fill("", 5), "");
    EXPECT_EQ(Char(65), "A");
    EXPECT_EQ(Char(0), "");
    EXPECT_EQ(Char(256 + 66), "B");

    EXPECT_EQ(Lower("Song.MP3"), "song.mp3");
    EXPECT_EQ(Upper("a名b"), "A名B"); // bytes of other letters stay

    EXPECT_EQ(Replace("abcdef", 2, 3, "XY"), "aXYef");
    EXPECT_EQ(Replace("abc", 4, 0, "d"), "abcd");
    EXPECT_EQ(Replace("abc", 9, 2, "d"), "abcd");   // past the end appends
    EXPECT_EQ(Replace("abc", 2, 99, "Z"), "aZ");
    EXPECT_EQ(Replace("abc", 2, -1, "Z"), "aZbc");
    EXPECT_EQ(Replace("abc", 0, 1, "Z"), "abc");
}

TEST(Text, NullArgumentsGiveNullResults)
{
    const Nullable<String> none;
    const Nullable<Long> noNumber;
    EXPECT_TRUE(IsNull(Len(none)));
    EXPECT_TRUE(IsNull(Pos(none, "XP")));
    EXPECT_TRUE(IsNull(Pos("abc", none)));
    EXPECT_TRUE(IsNull(Pos("abc", "b", noNumber)));
    EXPECT_TRUE(IsNull(Mid(none, 1, 2)));
    EXPECT_TRUE(IsNull(Mid("abc", noNumber)));
    EXPECT_TRUE(IsNull(Left(none, 1)));
    EXPECT_TRUE(IsNull(Right("abc", noNumber)));
    EXPECT_TRUE(IsNull(Trim(none)));
    EXPECT_TRUE(IsNull(Lower(none)));
    EXPECT_TRUE(IsNull(Replace("abc", 1, 1, none)));

    // A null product name never contains "XP": the condition does not hold.
    EXPECT_FALSE(static_cast<bool>(Pos(none, "XP") > 0));
    EXPECT_TRUE(static_cast<bool>(Pos(Nullable<String>("Windows XP"), "XP") > 0));
    EXPECT_EQ(Mid(Nullable<String>("abc"), 2).value(), "bc");
}

} // namespace
