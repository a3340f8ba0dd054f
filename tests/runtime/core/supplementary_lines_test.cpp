// Characters beyond U+FFFF in a line: how many the fullest line holds, the
// refusal text, and the bound that leaves out those beyond 1,024 a line.
#include <gtest/gtest.h>

#include <QString>

#include "core/supplementary_lines.h"

namespace {

using namespace rt;

const std::string kMan = "\xF0\x9F\x91\xA8"; // U+1F468, four bytes in UTF-8
const std::string kJoiner = "\xE2\x80\x8D";  // U+200D, the zero-width joiner

// Builds n men in a row, 4n bytes of UTF-8.
std::string men(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += kMan;
    return s;
}

// Decodes the UTF-8 test text into UTF-16, where each man becomes a surrogate pair.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

TEST(SupplementaryLines, TheFullestLineCountsItsCharactersBeyondUFFFF)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t most;
    };
    // Joiners are in the first plane and are not counted, so the family counts 3. \r\n, \n and \r
    // each end a line, so the fullest line holds 7.
    const Case cases[] = {
        {"empty", "", 0},
        {"plain", "plain ASCII, Latin-1 éü, 汉字 and a joiner" + kJoiner, 0},
        {"a family", kMan + kJoiner + kMan + kJoiner + "\xF0\x9F\x91\xA7", 3},
        {"lines apart", men(5) + "\r\n" + men(7) + "\n" + men(2) + "\r" + men(6), 7},
        {"at the limit", "x" + men(1024) + "y", 1024},
        {"past it", men(1025), 1025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mostSupplementaryInALine(c.text), c.most);
        // The problem text is empty exactly when the fullest line is within the limit, 1024 in
        // these cases.
        EXPECT_EQ(supplementaryLineProblem(c.text).empty(), c.most <= kMostSupplementaryInALine);
    }
    // Only the count over the limit matters; the refusal text is fixed.
    EXPECT_EQ(supplementaryLineProblem(men(1025)),
              "has a line of more than 1024 characters beyond U+FFFF (emoji and the like).");
}

TEST(SupplementaryLines, OnlyCharactersThatWouldTakeTheirLinePastTheLimitAreLeftOut)
{
    struct Case {
        const char* what;
        std::string text;
        std::size_t before, after;
        std::string kept;
    };
    // before counts only toward the first line and after only toward the last, so each of those
    // lines here keeps 1024 − 1020 = 4. When both apply to one line, 500 + 520 leaves room for 4.
    // A line separator does not end the line, so 1000 + 30 keeps 24.
    const Case cases[] = {
        {"within", "a" + men(1024) + "b", 0, 0, "a" + men(1024) + "b"},
        {"one too many", "a" + men(1025) + "b", 0, 0, "a" + men(1024) + "b"},
        {"each line on its own", men(1030) + "\n" + men(3) + "\r\n" + men(1100), 0, 0,
         men(1024) + "\n" + men(3) + "\r\n" + men(1024)},
        {"the line already holds some before", "x" + men(10) + "y", 1020, 0, "x" + men(4) + "y"},
        {"and some after", "x" + men(10) + "y", 0, 1020, "x" + men(4) + "y"},
        {"before and after, one line", men(10), 500, 520, men(4)},
        {"before the first line, after the last", men(10) + "\n" + men(10), 1020, 1020, men(4) + "\n" + men(4)},
        {"a full line takes no more", "x" + kJoiner, 1024, 1024, "x" + kJoiner},
        // The text document ends no line at a line separator, and a
        // paragraph separator ends one.
        {"across a line separator", men(1000) + "\xE2\x80\xA8" + men(30), 0, 0, men(1000) + "\xE2\x80\xA8" + men(24)},
        {"after a paragraph separator", men(1000) + "\xE2\x80\xA9" + men(30), 0, 0, men(1000) + "\xE2\x80\xA9" + men(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString kept = withinSupplementaryLimit(q(c.text), c.before, c.after);
        // Compared as QStrings; on failure, both sizes are printed.
        EXPECT_TRUE(kept == q(c.kept)) << kept.size() << " against " << q(c.kept).size();
    }
    const QString line = q("a" + men(3) + "b" + men(2));
    // In UTF-16, "a" takes 1 unit and the three men take 2 units each, so index 7 is on "b". Three
    // men come before it and two after.
    EXPECT_EQ(supplementaryBefore(line, 1 + 6), 3u); // after the three men, on "b"
    EXPECT_EQ(supplementaryAfter(line, 1 + 6), 2u);
}

} // namespace
