#pragma once
// The runtime's value types: fixed widths as the program's code expects them,
// and a small nullable wrapper for the places where a value can be null.
#include <cstdint>
#include <optional>
#include <string>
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

    bool IsNull() const { return !value_.has_value(); }
    void SetNull() { value_.reset(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    // The value, or the type's zero value when null (what an API receives).
    T valueOr(const T& fallback = T{}) const { return value_ ? *value_ : fallback; }

    bool operator==(const Nullable& o) const { return value_ == o.value_; }

private:
    std::optional<T> value_;
};

template <class T>
inline bool IsNull(const Nullable<T>& v) { return v.IsNull(); }

} // namespace rt
