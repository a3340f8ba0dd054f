// The text helpers and the dial angle, case by case.
#include <gtest/gtest.h>

#include "app/f_angle.h"
#include "app/f_str_replace.h"
#include "app/f_truefalse.h"
#include "app/pos_2.h"

using rt::Long;
using rt::Null;
using rt::Nullable;
using rt::String;

TEST(GlobalFunctions, TrueFalseIsTrueForExactlyFourTexts)
{
    // The match is exact: case, surrounding blanks and every other text, including empty and null,
    // give false.
    const struct { Nullable<String> text; bool expected; } cases[] = {
        {String("True"), true},  {String("1"), true},      {String("male"), true},  {String("男"), true},
        {String("False"), false}, {String("0"), false},    {String("Female"), false}, {String("女"), false},
        {String("TRUE"), false}, {String("true"), false},  {String("Male"), false}, {String(" 1"), false},
        {String("yes"), false},  {String(""), false},      {Null, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f_truefalse(c.text), c.expected) << (c.text.IsNull() ? "<null>" : c.text.value());
}

TEST(GlobalFunctions, StrReplaceReplacesLeftToRightWithoutRescanning)
{
    // The scan goes on after each inserted replacement, so "aba" becomes "aabaa" instead of
    // looping, and matches do not overlap ("aaa" gives "ba"). An empty or null search returns the
    // source unchanged. A null replacement gives null only when there is a match to replace.
    const struct { Nullable<String> source, search, replacement, expected; } cases[] = {
        {String("aba"), String("a"), String("aa"), String("aabaa")},
        {String("aaa"), String("aa"), String("b"), String("ba")},
        {String("a\\b\\c"), String("\\"), String("/"), String("a/b/c")},
        {String("abc"), String("x"), String("y"), String("abc")},
        {String("abc"), String(""), String("y"), String("abc")},
        {String("abc"), Null, String("y"), String("abc")},
        {Null, String("a"), String("y"), Null},
        {String("abc"), String("b"), Null, Null},
        {String("abc"), String("x"), Null, String("abc")},
        {String("光盘光盘"), String("光"), String("CD"), String("CD盘CD盘")},
    };
    for (const auto& c : cases) {
        auto result = f_str_replace(c.source, c.search, c.replacement);
        EXPECT_EQ(result, c.expected) << (c.source.IsNull() ? "<null>" : c.source.value()) << " / "
                                      << (result.IsNull() ? "<null>" : result.value());
    }
}

TEST(GlobalFunctions, Pos2FindsTheLastOccurrence)
{
    // Positions count from 1, so 0 means no match; the search "aa" in "aaa" finds the later,
    // overlapping match at 2.
    const struct { Nullable<String> text, search; Long expected; } cases[] = {
        {String("a\\b\\c"), String("\\"), 4},
        {String("\\abc"), String("\\"), 1}, // an occurrence at the very start counts
        {String("aaa"), String("aa"), 2},   // overlapping occurrences count
        {String("abc"), String("x"), 0},
        {String("abc"), String(""), 0},
        {String(""), String("a"), 0},
        {Null, String("a"), 0},
        {String("abc"), Null, 0},
        {String("C:\\music\\song.mp3"), String("\\"), 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pos_2(c.text, c.search), c.expected) << (c.text.IsNull() ? "<null>" : c.text.value());
}

TEST(GlobalFunctions, AngleOnADialOf400Steps)
{
    // On the 400-step dial the steps run clockwise from the top around the rectangle's centre. For
    // the centre (200, 200) and the point (300, 150), atan2(100, 50) is 63.43 degrees, which is
    // 70.48 steps and truncates to 70. Points on the edge count, as (400, 0) gives 50. The centre
    // itself and points outside the rectangle, such as (-1, 100) or (100, 401), give 0.
    const struct { Long x, y; rt::Integer expected; } cases[] = {
        {300, 150, 70},  {300, 250, 129}, {100, 250, 270}, {100, 150, 329},
        {200, 100, 400}, {200, 300, 200}, {300, 200, 0},   {500, 100, 0},
        {400, 0, 50},    {0, 400, 250},   {200, 0, 400},   {200, 200, 0},
        {-1, 100, 0},    {100, 401, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f_angle(0, 0, 400, 400, c.x, c.y), c.expected) << c.x << "," << c.y;

    // A rectangle away from the origin and one of odd size.
    EXPECT_EQ(f_angle(100, 100, 500, 500, 400, 250), 70);
    // Truncation, not rounding: 11.31 degrees is 12.57 steps and gives 12.
    EXPECT_EQ(f_angle(0, 0, 5, 5, 3, 0), 12); // centre (2.5, 2.5): atan(0.2) is 11.31 degrees
    // A null argument gives 0.
    EXPECT_EQ(f_angle(Null, 0, 400, 400, 300, 150), 0);
    EXPECT_EQ(f_angle(0, 0, 400, 400, 300, Null), 0);
}
