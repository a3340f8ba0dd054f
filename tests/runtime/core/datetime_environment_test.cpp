/*
 * Checks date and time text and play-time clamping. It also checks the Environment report and how
 * its screen size converts to units.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "core/environment.h"
#include "core/numbers.h"

namespace {

using namespace rt;

TEST(DateTime, PlayTimeTextsFromSeconds)
{
    struct Case {
        Long seconds;
        const char* text;
    };
    const Case cases[] = {
        {248, "00:04:08"},
        {977, "00:16:17"},
        {4, "00:00:04"},
        {32771, "09:06:11"},    // the largest estimate
        {86399, "23:59:59"},
        {86400, "23:59:59"},    // never wraps past midnight
        {1000000, "23:59:59"},
        {-5, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Play time is measured from midnight and clamped to one day. For example, 32771 s is 9 h
        // (32400 s) plus 371 s, which is 6 min 11 s. A negative value clamps to 00:00:00.
        EXPECT_EQ(to::String(RelativeTime(Time(0, 0, 0), c.seconds)), c.text);
    }
    EXPECT_EQ(RelativeTime(Time(23, 59, 0), 30), Time(23, 59, 30));
    // Off midnight, a negative offset moves back across a minute and hour boundary.
    EXPECT_EQ(RelativeTime(Time(10, 0, 0), -1), Time(9, 59, 59));
}

TEST(DateTime, FormatsWithMonthsMinutesAndUtf8Text)
{
    const Date date(2024, 3, 5);
    const DateTime when(date, Time(14, 5, 9));
    // A Date alone formats its time fields as zeros. The UTF-8 bytes of the pattern are copied
    // unchanged.
    EXPECT_EQ(to::String(date, "yyyy年mm月dd日 hh:mm:ss"), "2024年03月05日 00:00:00");
    EXPECT_EQ(to::String(when, "yyyy年mm月dd日 hh:mm:ss"), "2024年03月05日 14:05:09");
    EXPECT_EQ(to::String(DateTime(Date(2006, 3, 7), Time(14, 5, 9)), "yyyy-mm-dd hh:mm:ss"), "2006-03-07 14:05:09");
    EXPECT_EQ(to::String(when), "2024-03-05 14:05:09");
    EXPECT_EQ(to::String(date), "2024-03-05");
    EXPECT_EQ(to::String(Time(7, 8, 9), "h:m:s"), "7:8:9");
    EXPECT_EQ(to::String(Time(7, 8, 9), "mm:ss"), "08:09"); // minutes before seconds
    EXPECT_EQ(to::String(when, "yy/m/d"), "24/3/5");
    EXPECT_EQ(to::String(when, "HH:MM"), "14:05");          // letters in either case
    EXPECT_EQ(to::String(when, "[at] hh"), "[at] 14");      // other bytes as they stand
}

TEST(DateTime, TodayAndNowAreValid)
{
    const Date d = Today();
    EXPECT_GE(d.year, 2000);
    EXPECT_TRUE(d.month >= 1 && d.month <= 12);
    EXPECT_TRUE(d.day >= 1 && d.day <= 31);
    const Time t = Now();
    EXPECT_TRUE(t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 60);
    // Size is counted in bytes: four year digits plus the three UTF-8 bytes of 年 give 7.
    EXPECT_EQ(to::String(d, "yyyy年").size(), 7u);
}

TEST(Environment, ReportsAnNTFamilySystemAndTheScreen)
{
    Environment env;
    EXPECT_EQ(env.TypeOf(), ObjectType::Environment);
    ASSERT_EQ(GetEnvironment(env), 1);
    EXPECT_EQ(env.OSType, ostypes::WindowsNT);
    EXPECT_NE(env.OSType, ostypes::Macintosh);
    // Pins the numeric value of Macintosh, not just that it differs.
    EXPECT_EQ(static_cast<int>(ostypes::Macintosh), 2);
    EXPECT_EQ(env.MajorRevision, 9);
    EXPECT_GE(env.OSMajorRevision, 4);
    // Tests run offscreen: the fallback screen.
    EXPECT_EQ(env.ScreenWidth, 1024);
    EXPECT_EQ(env.ScreenHeight, 768);
    // Centring a window of 1490 x 924 units on it, halves truncated.
    EXPECT_EQ(to::Long((PixelsToUnits(env.ScreenWidth, XPixelsToUnits) - 1490) * 0.5), 1595);
    EXPECT_EQ(to::Long((PixelsToUnits(env.ScreenHeight, YPixelsToUnits) - 924) * 0.5), 1074);
}

} // namespace
