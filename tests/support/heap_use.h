#pragma once
// The bytes the program holds on the heap, for tests of how much memory a
// large text costs: a size, never a time. Under AddressSanitizer the heap is
// its own and is not measured.
#include <malloc.h>

#include <cstddef>

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeapMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kHeapMeasured = false;
#else
inline constexpr bool kHeapMeasured = true;
#endif
#else
inline constexpr bool kHeapMeasured = true;
#endif

inline std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

} // namespace testsupport
