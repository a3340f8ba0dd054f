#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/object.h"

namespace {

using namespace rt;

TEST(Numbers, TextToWholeNumbers)
{
    struct Case {
        const char* text;
        Integer integer;
        Long longValue;
    };
    const Case cases[] = {
        {"42", 42, 42},
        {"  -9 ", -9, -9},        // spaces around are allowed
        {"+7", 7, 7},
        {"12.9", 12, 12},         // fraction dropped toward zero
        {"32767.5", 0, 32767},
        {"-12.9", -12, -12},
        {"32767", 32767, 32767},
        {"32768", 0, 32768},      // outside the 16-bit range: no integer
        {"-32768", -32768, -32768},
        {"2147483648", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {"!", 0, 0},              // the report engine's "unknown"
        {"?", 0, 0},              // and "no value"
        {"12abc", 0, 0},          // a partial number is no number
        {"1 2", 0, 0},
        {"\t5", 0, 0},            // only spaces are blanks
        {"1e3", 0, 0},            // no exponent in whole numbers
        {"0x10", 0, 0},
        {".", 0, 0},
        {"-", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(to::Integer(c.text), c.integer);
        EXPECT_EQ(to::Long(String(c.text)), c.longValue);
    }
}

TEST(Numbers, TextToDouble)
{
    EXPECT_DOUBLE_EQ(to::Double(" 2.5 "), 2.5);
    EXPECT_DOUBLE_EQ(to::Double("-1e3"), -1000.0);
    EXPECT_DOUBLE_EQ(to::Double(".5"), 0.5);
    for (const char* bad : {"", "abc", "1e", "inf", "nan", "1e999", "1.2.3"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(to::Double(bad), 0.0);
    }
}

TEST(Numbers, WidthConversionsWrapAndRealsTruncateTowardZero)
{
    // Whole numbers keep their low bits.
    EXPECT_EQ(to::Integer(70000), 4464);
    EXPECT_EQ(to::Integer(Long(0x8000)), -32768);
    EXPECT_EQ(to::Integer(Long(-1)), -1);
    EXPECT_EQ(to::Integer(ULong(0xFFFFFFFF)), -1);
    EXPECT_EQ(to::Long(0x80000000u), -2147483647 - 1);
    EXPECT_EQ(to::Long(4294967296LL + 5), 5);

    // Reals drop the fraction toward zero; out of range gives 0.
    EXPECT_EQ(to::Integer(2.9), 2);
    EXPECT_EQ(to::Integer(-2.9), -2);
    EXPECT_EQ(to::Integer(3.5f), 3);
    EXPECT_EQ(to::Integer(32767.0), 32767);
    EXPECT_EQ(to::Integer(32767.5), 0);   // the range is tested before truncation
    EXPECT_EQ(to::Integer(-32768.5), 0);
    EXPECT_EQ(to::Integer(-32767.5), -32767);
    EXPECT_EQ(to::Integer(536854528 / 16384.0), 32767); // the largest play-time estimate
    EXPECT_EQ(to::Integer(536854529 / 16384.0), 0);
    EXPECT_EQ(to::Long(-7 * 0.5), -3);
    EXPECT_EQ(to::Long(3e10), 0);
    EXPECT_EQ(to::Long(std::numeric_limits<double>::quiet_NaN()), 0);

    // Two 16-bit halves into one long: x low, y high, each as its pattern.
    EXPECT_EQ(to::Long(10, 20), 20 * 65536 + 10);
    EXPECT_EQ(static_cast<ULong>(to::Long(-1, 1)), 0x0001FFFFu);
    EXPECT_EQ(static_cast<ULong>(to::Long(5, -2)), 0xFFFE0005u);
}

TEST(Numbers, NumbersAndFlagsAsText)
{
    EXPECT_EQ(to::String(0), "0");
    EXPECT_EQ(to::String(-1), "-1");
    EXPECT_EQ(to::String(Integer(-32768)), "-32768");
    EXPECT_EQ(to::String(Long(12615808)), "12615808");
    EXPECT_EQ(to::String(ULong(4294967295u)), "4294967295");
    EXPECT_EQ(to::String(4294967296LL * 3), "12884901888");
    EXPECT_EQ(to::String(2.5), "2.5");
    EXPECT_EQ(to::String(3.0), "3");
    EXPECT_EQ(to::String(-0.0), "0");
    EXPECT_EQ(to::String(0.1f), "0.1");
    EXPECT_EQ(to::String(true), "true");
    EXPECT_EQ(to::String(false), "false");
    // A text made from bytes ends at the first NUL.
    EXPECT_EQ(to::String(String("abc\0def", 7)), "abc");
    EXPECT_EQ(to::String("plain"), "plain");
}

TEST(Numbers, NullSpreadsThroughConversionsAndArithmetic)
{
    Nullable<String> noText;
    Nullable<Long> noNumber;
    Nullable<Long> five = 5;

    EXPECT_TRUE(IsNull(to::Integer(noText)));
    EXPECT_TRUE(IsNull(to::Long(noNumber)));
    EXPECT_TRUE(IsNull(to::String(noNumber)));
    EXPECT_EQ(to::Integer(Nullable<String>("12")).value(), 12);
    EXPECT_EQ(to::String(five).value(), "5");

    EXPECT_TRUE(IsNull(five + noNumber));
    EXPECT_TRUE(IsNull(noNumber * 2));
    EXPECT_EQ((five - 7).value(), -2);
    EXPECT_EQ((2.0 * five).value(), 10.0);
    EXPECT_TRUE(IsNull(noText + "tail"));
    EXPECT_TRUE(IsNull(String("head") + noText));
    EXPECT_EQ((Nullable<String>("a") + "b" + String("c")).value(), "abc");
    Nullable<Integer> small = Nullable<Integer>(Integer(32767)) + 1; // stored back: 16-bit wrap
    EXPECT_EQ(small.value(), -32768);
    Nullable<Integer> stillNull = noNumber + 1;
    EXPECT_TRUE(IsNull(stillNull));

    // Comparisons with null are null, and a null condition does not hold.
    EXPECT_TRUE(IsNull(noNumber > 0));
    EXPECT_FALSE(static_cast<bool>(noNumber > 0));
    EXPECT_TRUE(static_cast<bool>(five > 0));
    EXPECT_FALSE(static_cast<bool>(five < 5));
    // Equality keeps its plain meaning.
    EXPECT_TRUE(noNumber == Nullable<Long>());
    EXPECT_FALSE(noNumber == five);
    EXPECT_TRUE(five == 5);

    // Whole-number division by zero is a runtime error, not a crash.
    EXPECT_THROW(five / 0, RuntimeError);
    EXPECT_TRUE(IsNull(noNumber / 0));
    EXPECT_EQ((five / 2).value(), 2);
}

TEST(Numbers, RGBCombinesChannels)
{
    EXPECT_EQ(RGB(128, 128, 192), 12615808);
    EXPECT_EQ(RGB(0, 128, 192), 12615680);
    EXPECT_EQ(RGB(255, 255, 255), 0x00FFFFFF);
    EXPECT_EQ(RGB(256 + 1, -1, 0), 0x0000FF01); // each channel is its low byte
}

TEST(Numbers, UnitsAndPixels)
{
    struct Case {
        Long value;
        ConvertType kind;
        Long expected;
    };
    const Case toPixels[] = {
        {1490, XUnitsToPixels, 326}, {924, YUnitsToPixels, 231},   // the start window
        {2926, XUnitsToPixels, 640}, {2236, YUnitsToPixels, 559},  // the main window
        {32, XUnitsToPixels, 7},     {16, XUnitsToPixels, 4},      // 3.5 rounds away from zero
        {15, XUnitsToPixels, 3},     {2, YUnitsToPixels, 1},       // 3.28; 0.5
        {1, YUnitsToPixels, 0},      {-16, XUnitsToPixels, -4},
        {0, XUnitsToPixels, 0},      {10, XPixelsToUnits, -1},     // wrong kind
    };
    for (const Case& c : toPixels) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UnitsToPixels(c.value, c.kind), c.expected);
    }
    const Case toUnits[] = {
        {326, XPixelsToUnits, 1490}, {231, YPixelsToUnits, 924},
        {1024, XPixelsToUnits, 4681}, {768, YPixelsToUnits, 3072},
        {-7, XPixelsToUnits, -32},   {10, YUnitsToPixels, -1},
    };
    for (const Case& c : toUnits) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PixelsToUnits(c.value, c.kind), c.expected);
    }
}

} // namespace
