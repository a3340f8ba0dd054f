#pragma once
// The runtime's value types: fixed widths as the program's code expects them,
// and a small nullable wrapper for the places where a value can be null.
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace rt {

using Integer = std::int16_t;   // integer
using UInt    = std::uint16_t;  // unsigned integer
using Long    = std::int32_t;   // long
using ULong   = std::uint32_t;  // unsigned long
using Real    = float;          // real
using Double  = double;         // double
using Boolean = bool;           // boolean
using String  = std::string;    // text: bytes in the system code page (UTF-8)
using Blob    = std::string;    // bytes

// A failed call, a call on an invalid object, a bad conversion, a null read
// as a value: it ends the running handler and nothing else (see runHandler).
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& what) : std::runtime_error(what) {}
};

struct NullValue {};
inline constexpr NullValue Null{};

// A value that may be null. Null spreads through the operations the runtime
// defines on it (see text.h and numbers.h); plain variables stay plain types.
template <class T>
class Nullable {
public:
    Nullable() = default;
    Nullable(NullValue) {}
    Nullable(const T& v) : value_(v) {}
    Nullable(T&& v) : value_(std::move(v)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U, T> && !std::is_same_v<std::decay_t<U>, T>
                                                && !std::is_same_v<std::decay_t<U>, NullValue>
                                                && !std::is_same_v<std::decay_t<U>, Nullable>>>
    Nullable(U&& v) : value_(T(std::forward<U>(v))) {}
    // From a nullable of another type (the result of arithmetic on integers is
    // a long): null stays null.
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<const U&, T>)
    Nullable(const Nullable<U>& o)
    {
        if (!o.IsNull())
            value_ = T(o.value());
    }

    bool IsNull() const { return !value_.has_value(); }
    void SetNull() { value_.reset(); }
    // The value; reading a null as a value is a runtime error.
    const T& value() const
    {
        if (!value_)
            throw RuntimeError("Null value read as a value");
        return *value_;
    }
    T& value()
    {
        if (!value_)
            throw RuntimeError("Null value read as a value");
        return *value_;
    }
    // The value, or the type's zero value when null (what an API receives).
    T valueOr(const T& fallback = T{}) const { return value_ ? *value_ : fallback; }

    bool operator==(const Nullable& o) const { return value_ == o.value_; }

    // A null or false condition does not hold: `if (Pos(gs_os, "XP") > 0)`.
    explicit operator bool() const
        requires std::same_as<T, bool>
    {
        return value_.has_value() && *value_;
    }

private:
    std::optional<T> value_;
};

template <class T>
inline bool IsNull(const Nullable<T>& v) { return v.IsNull(); }
template <class T>
inline void SetNull(Nullable<T>& v) { v.SetNull(); }

// Null spreading. An operation with a null operand gives null: concatenation
// and arithmetic (+ - * /) and the ordering comparisons (< <= > >=, whose
// null result counts as false in a condition). == keeps its plain meaning:
// two nulls are equal, a null is never equal to a value.
namespace nulls {

template <class T> struct isNullable : std::false_type {};
template <class T> struct isNullable<Nullable<T>> : std::true_type {};
// At least one of the types is nullable.
template <class... T>
concept anyNullable = (isNullable<std::remove_cvref_t<T>>::value || ...);

template <class T> const T& plain(const T& v) { return v; }
template <class T> const T& plain(const Nullable<T>& v) { return v.value(); }
template <class T> bool null(const T&) { return false; }
template <class T> bool null(const Nullable<T>& v) { return v.IsNull(); }

// f of the operands' values, or null when any operand is null.
template <class F, class... A>
auto spread(F f, const A&... args) -> Nullable<std::decay_t<decltype(f(plain(args)...))>>
{
    if ((null(args) || ...))
        return Null;
    return f(plain(args)...);
}

// Whole-number division by zero is a runtime error (RuntimeError), as in
// the program's language; it must not reach the processor.
[[noreturn]] void raiseDivideByZero();
template <class A, class B>
auto divide(const A& a, const B& b)
{
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>) {
        if (b == 0)
            raiseDivideByZero();
    }
    return a / b;
}

} // namespace nulls

#define RT_NULLABLE_OPERATOR(op, expr)                                                          \
    template <class A, class B>                                                                 \
        requires nulls::anyNullable<A, B>                                                       \
                 && requires(const A& a, const B& b) { nulls::plain(a) op nulls::plain(b); }     \
    auto operator op(const A& a, const B& b)                                                    \
    {                                                                                           \
        return nulls::spread([](const auto& x, const auto& y) { return expr; }, a, b);          \
    }
RT_NULLABLE_OPERATOR(+, x + y)
RT_NULLABLE_OPERATOR(-, x - y)
RT_NULLABLE_OPERATOR(*, x * y)
RT_NULLABLE_OPERATOR(/, nulls::divide(x, y))
RT_NULLABLE_OPERATOR(<, x < y)
RT_NULLABLE_OPERATOR(<=, x <= y)
RT_NULLABLE_OPERATOR(>, x > y)
RT_NULLABLE_OPERATOR(>=, x >= y)
#undef RT_NULLABLE_OPERATOR

} // namespace rt
