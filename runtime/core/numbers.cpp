#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/object.h"

namespace rt {

namespace nulls {
void raiseDivideByZero() { throw RuntimeError("Divide by zero"); }
} // namespace nulls

namespace numbers {

long long truncated(double value, long long lo, long long hi)
{
    // The range is tested before the fraction is dropped: 32767.5 does not
    // fit a 16-bit integer and gives 0, as the play-time estimates expect.
    if (!std::isfinite(value) || value < static_cast<double>(lo) || value > static_cast<double>(hi))
        return 0;
    return static_cast<long long>(std::trunc(value));
}

std::optional<double> parse(const String& text, bool allowExponent)
{
    size_t begin = text.find_first_not_of(' ');
    if (begin == String::npos)
        return std::nullopt;
    size_t end = text.find_last_not_of(' ') + 1;

    // Check the shape ourselves: strtod would also take hex, "inf", "nan"
    // and leading white space other than spaces.
    size_t i = begin;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    size_t digits = 0;
    while (i < end && text[i] >= '0' && text[i] <= '9') { ++i; ++digits; }
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && text[i] >= '0' && text[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0)
        return std::nullopt;
    if (allowExponent && i < end && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < end && (text[j] == '+' || text[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < end && text[j] >= '0' && text[j] <= '9') { ++j; ++expDigits; }
        if (expDigits == 0)
            return std::nullopt;
        i = j;
    }
    if (i != end)
        return std::nullopt;

    String number = text.substr(begin, end - begin);
    double value = std::strtod(number.c_str(), nullptr); // "C" locale: the program never changes it
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

String decimalText(long long value)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return String(buf, r.ptr);
}

String decimalText(unsigned long long value)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return String(buf, r.ptr);
}

String realText(double value, int significantDigits)
{
    if (std::isnan(value))
        return "NaN";
    if (value == 0)
        return "0"; // also for -0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significantDigits, value);
    return buf;
}

namespace {
// A text holds a whole number of the range [lo, hi]: its fraction is dropped.
long long wholeFromText(const String& text, long long lo, long long hi)
{
    auto value = parse(text, false);
    return value ? truncated(*value, lo, hi) : 0;
}
} // namespace

} // namespace numbers

namespace to {

rt::Integer Integer(const rt::String& text)
{
    return static_cast<rt::Integer>(numbers::wholeFromText(text, -32768, 32767));
}

rt::Long Long(const rt::String& text)
{
    return static_cast<rt::Long>(numbers::wholeFromText(text, -2147483648LL, 2147483647LL));
}

rt::Long Long(rt::Long low, rt::Long high)
{
    return static_cast<rt::Long>((static_cast<rt::ULong>(high & 0xFFFF) << 16) | static_cast<rt::ULong>(low & 0xFFFF));
}

rt::Double Double(const rt::String& text)
{
    return numbers::parse(text, true).value_or(0.0);
}

rt::String String(const rt::String& bytes)
{
    size_t nul = bytes.find('\0');
    return nul == rt::String::npos ? bytes : bytes.substr(0, nul);
}

} // namespace to

Long RGB(Long red, Long green, Long blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

namespace {
// numerator / denominator rounded to the nearest whole number, halves away
// from zero.
Long roundedRatio(long long value, long long numerator, long long denominator)
{
    long long scaled = value * numerator;
    long long half = denominator / 2;
    long long r = scaled >= 0 ? (scaled + half) / denominator : -((-scaled + half) / denominator);
    return static_cast<Long>(r);
}
} // namespace

Long UnitsToPixels(Long units, ConvertType kind)
{
    switch (kind) {
    case XUnitsToPixels: return roundedRatio(units, 7, 32);
    case YUnitsToPixels: return roundedRatio(units, 1, 4);
    default: return -1;
    }
}

Long PixelsToUnits(Long pixels, ConvertType kind)
{
    switch (kind) {
    case XPixelsToUnits: return roundedRatio(pixels, 32, 7);
    case YPixelsToUnits: return roundedRatio(pixels, 4, 1);
    default: return -1;
    }
}

} // namespace rt
