#pragma once
// Numbers: the conversions between texts and numbers and between number
// widths, colour values, and the conversion between layout units and pixels.
//
// The conversion functions carry the names the program's code uses
// (`Integer`, `Long`, `Double`, `String`), but those names are also the value
// types of types.h, so they live in the namespace rt::to: `to::Integer(text)`,
// `to::String(42)`.
//
// Rules:
// - A whole number stored into a narrower whole number keeps its low bits
//   (16-bit or 32-bit wrap-around): to::Integer(70000) is 4464.
// - A real number becomes a whole number by dropping its fraction toward zero
//   (2.9 gives 2, -2.9 gives -2); one outside the target range, tested before
//   the fraction is dropped, gives 0 (32767.5 gives 0 for an integer).
// - A text is a number when, after leading and trailing spaces, it is an
//   optional sign, digits with an optional fraction (and, for Double, an
//   optional exponent). Anything else ("", "!", "?", "12abc") gives 0, and so
//   does a number outside the target's range.
// - A null argument gives a null result.
#include <concepts>

#include "core/types.h"

namespace rt {

namespace numbers {
// The whole-number value of a real, truncated toward zero; 0 outside [lo, hi].
long long truncated(double value, long long lo, long long hi);
// The value a text holds (see the rules above), or nothing when it holds none.
std::optional<double> parse(const String& text, bool allowExponent);
String decimalText(long long value);
String decimalText(unsigned long long value);
String realText(double value, int significantDigits);
} // namespace numbers

namespace to {

// --- to integer (16-bit) ---
rt::Integer Integer(const rt::String& text);
inline rt::Integer Integer(const char* text) { return Integer(rt::String(text ? text : "")); }
template <std::integral I>
rt::Integer Integer(I value) { return static_cast<rt::Integer>(value); }
template <std::floating_point F>
rt::Integer Integer(F value) { return static_cast<rt::Integer>(numbers::truncated(value, -32768, 32767)); }
template <class T>
Nullable<rt::Integer> Integer(const Nullable<T>& value)
{
    return nulls::spread([](const auto& v) { return Integer(v); }, value);
}

// --- to long (32-bit) ---
rt::Long Long(const rt::String& text);
inline rt::Long Long(const char* text) { return Long(rt::String(text ? text : "")); }
template <std::integral I>
rt::Long Long(I value) { return static_cast<rt::Long>(value); }
template <std::floating_point F>
rt::Long Long(F value)
{
    return static_cast<rt::Long>(numbers::truncated(value, -2147483648LL, 2147483647LL));
}
template <class T>
Nullable<rt::Long> Long(const Nullable<T>& value)
{
    return nulls::spread([](const auto& v) { return Long(v); }, value);
}
// A long made of two 16-bit halves: `low` in bits 0-15, `high` in bits 16-31,
// each taken as its 16-bit pattern (a message's lParam of x and y).
rt::Long Long(rt::Long low, rt::Long high);

// --- to double ---
rt::Double Double(const rt::String& text);
inline rt::Double Double(const char* text) { return Double(rt::String(text ? text : "")); }
template <class T>
    requires std::integral<T> || std::floating_point<T>
rt::Double Double(T value) { return static_cast<rt::Double>(value); }
template <class T>
Nullable<rt::Double> Double(const Nullable<T>& value)
{
    return nulls::spread([](const auto& v) { return Double(v); }, value);
}

// --- to text ---
// Plain decimal: a minus sign for negative values, no grouping, no leading
// zeros.
template <std::integral I>
rt::String String(I value)
{
    if constexpr (std::is_signed_v<I>)
        return numbers::decimalText(static_cast<long long>(value));
    else
        return numbers::decimalText(static_cast<unsigned long long>(value));
}
// Reals: the shortest decimal form of up to 15 (double) or 7 (real)
// significant digits, without trailing zeros ("2.5", "0.1", "3").
inline rt::String String(rt::Double value) { return numbers::realText(value, 15); }
inline rt::String String(rt::Real value) { return numbers::realText(value, 7); }
// Booleans: "true" and "false", the form the report engine accepts for its
// flag attributes.
inline rt::String String(bool value) { return value ? "true" : "false"; }
// The text of a byte block: the bytes up to the first NUL.
rt::String String(const rt::String& bytes);
inline rt::String String(const char* text) { return text ? rt::String(text) : rt::String(); }
template <class T>
auto String(const Nullable<T>& value) -> Nullable<rt::String>
{
    return nulls::spread([](const auto& v) { return String(v); }, value);
}

} // namespace to

// A colour value: red + 256 x green + 65536 x blue, each channel taken as its
// low byte.
Long RGB(Long red, Long green, Long blue);

// Layout units and pixels. A horizontal unit is 7/32 pixel and a vertical
// unit 1/4 pixel (the 7 x 16 system font at 96 dots per inch); results are
// rounded to the nearest pixel or unit, halves away from zero, so a window of
// 1490 x 924 units is 326 x 231 pixels.
enum ConvertType { XUnitsToPixels, YUnitsToPixels, XPixelsToUnits, YPixelsToUnits };

// -1 when the kind does not fit the function (a pixel kind to UnitsToPixels).
Long UnitsToPixels(Long units, ConvertType kind);
Long PixelsToUnits(Long pixels, ConvertType kind);

} // namespace rt
