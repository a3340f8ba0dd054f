// Runs of combining marks: how long the longest run is, the refusal text,
// and the bound that leaves out marks beyond 30 in a row.
#include <gtest/gtest.h>

#include <QString>

#include "core/mark_runs.h"

namespace {

using namespace rt;

// `n` combining acute accents (U+0301) in UTF-8.
std::string acutes(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += "\xCC\x81";
    return s;
}

TEST(MarkRuns, TheLongestRunCountsMarksOfEveryKindInARow)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t longest;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"plain", "plain ASCII, Latin-1 éü and 汉字", 0},
        {"decomposed é", "e\xCC\x81", 1},
        {"thirty", "e" + acutes(30) + "x", 30},
        {"thirty-one", "e" + acutes(31), 31},
        {"runs apart", "a" + acutes(20) + "b" + acutes(25) + "c" + acutes(3), 25},
        {"a line break ends a run", "a" + acutes(20) + "\r\n" + acutes(20), 20},
        {"mixed marks", "a\xCC\x81\xCC\xA3\xE2\x83\x9D\xE0\xA4\xBE\xEF\xB8\x8F", 5}, // acute, dot below, enclosing circle, a spacing vowel sign, a variation selector
        {"a mark beyond the first plane", "a\xF0\x9D\x85\xA7\xF0\x9D\x85\xA7", 2}, // U+1D167 twice
        {"invalid bytes end a run", "a" + acutes(20) + "\xFF" + acutes(20), 20},
        {"a cut sequence", "a" + acutes(2) + "\xCC", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(longestMarkRun(c.text), c.longest);
        EXPECT_EQ(markRunProblem(c.text).empty(), c.longest <= 30);
    }
    EXPECT_EQ(markRunProblem("e" + acutes(31)), "has more than 30 combining marks in a row.");
}

TEST(MarkRuns, TheBoundLeavesOutMarksBeyondThirtyCountingTheirNeighbours)
{
    const QString acute = QString(QChar(0x0301));
    const QString tremolo = QString::fromUcs4(U"\U0001D167"); // a mark written as a surrogate pair
    struct Case {
        const char* what;
        QString text;
        std::size_t before, after;
        QString expected;
    };
    const Case cases[] = {
        {"within", "e" + acute.repeated(30) + "x", 0, 0, "e" + acute.repeated(30) + "x"},
        {"beyond", "e" + acute.repeated(40) + "x" + acute.repeated(31), 0, 0,
         "e" + acute.repeated(30) + "x" + acute.repeated(30)},
        {"marks before", acute.repeated(10) + "x", 25, 0, acute.repeated(5) + "x"},
        {"marks after", "x" + acute.repeated(10), 0, 25, "x" + acute.repeated(5)},
        {"between two runs", acute.repeated(10), 15, 10, acute.repeated(5)},
        {"no room at all", acute.repeated(3), 30, 0, ""},
        {"marks after a starter", "x", 0, 30, "x"},
        {"surrogate pairs", "a" + tremolo.repeated(35), 0, 0, "a" + tremolo.repeated(30)},
        {"surrogate pairs after", "a" + tremolo.repeated(10), 0, 25, "a" + tremolo.repeated(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withinMarkLimit(c.text, c.before, c.after), c.expected);
    }

    // The marks around a place in a text, surrogate pairs counted once.
    const QString around = "a" + acute.repeated(3) + tremolo.repeated(2) + "b" + tremolo;
    EXPECT_EQ(marksBefore(around, 8), 5u);
    EXPECT_EQ(marksBefore(around, 4), 3u);
    EXPECT_EQ(marksBefore(around, 1), 0u);
    EXPECT_EQ(marksBefore(around, around.size()), 1u);
    EXPECT_EQ(marksAfter(around, 1), 5u);
    EXPECT_EQ(marksAfter(around, 4), 2u);
    EXPECT_EQ(marksAfter(around, 8), 0u);
    EXPECT_EQ(marksAfter(around, around.size()), 0u);
}

} // namespace
