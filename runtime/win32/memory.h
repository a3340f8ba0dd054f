#pragma once
// The 32-bit address space of the program's external calls. Memory blocks
// (LocalAlloc, GlobalAlloc and the runtime's own temporary blocks) live in an
// arena and are reached by 32-bit addresses. Every access is checked against
// its block: an access outside a live block is a RuntimeError, never a write
// into foreign memory.
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/object.h"
#include "core/types.h"

namespace rt::win32 {

using HLOCAL = ULong;
using HGLOBAL = ULong;

constexpr ULong LMEM_FIXED = 0x0000;
constexpr ULong LMEM_MOVEABLE = 0x0002;
constexpr ULong LMEM_ZEROINIT = 0x0040;
constexpr ULong GMEM_FIXED = 0x0000;
constexpr ULong GMEM_MOVEABLE = 0x0002;
constexpr ULong GMEM_ZEROINIT = 0x0040;

// KERNEL32. With the fixed flag the handle is the block's address; with the
// moveable flag it is a handle that LocalLock/GlobalLock turn into one.
HLOCAL LocalAlloc(ULong flags, ULong bytes);
HLOCAL LocalFree(HLOCAL mem);            // 0 on success, the handle on failure
ULong LocalLock(HLOCAL mem);             // the address, 0 on failure
Boolean LocalUnlock(HLOCAL mem);         // true while still locked
HGLOBAL GlobalAlloc(ULong flags, ULong bytes);
HGLOBAL GlobalFree(HGLOBAL mem);
ULong GlobalLock(HGLOBAL mem);
Boolean GlobalUnlock(HGLOBAL mem);
ULong GlobalSize(HGLOBAL mem);

namespace memory {

// Reading and writing the arena. Each call throws RuntimeError unless
// [address, address + size) lies inside one live block.
void read(ULong address, void* into, ULong size);
void write(ULong address, const void* from, ULong size);
void move(ULong destination, ULong source, ULong size);
// The zero-terminated text at an address (up to the end of its block).
std::string textAt(ULong address);
// Writes text plus its terminating zero.
void writeText(ULong address, const std::string& text);
// True when a live block holds [address, address + size).
bool valid(ULong address, ULong size);
// How many blocks are allocated now (tests follow what a service keeps).
std::size_t liveBlocks();

// A block that lives for one scope: the address of a copy of a record or a
// text, as an external call receives it; the bytes can be read back before
// the block is freed.
class ScopedBlock {
public:
    explicit ScopedBlock(ULong size);
    ScopedBlock(const void* bytes, ULong size);
    // A zero-terminated copy of a text (address 0 for a null text).
    static ScopedBlock text(const std::string& s);
    ~ScopedBlock();
    ScopedBlock(ScopedBlock&& o) noexcept : address_(o.address_) { o.address_ = 0; }
    ScopedBlock(const ScopedBlock&) = delete;
    ScopedBlock& operator=(const ScopedBlock&) = delete;
    ULong address() const { return address_; }

private:
    ScopedBlock() = default;
    ULong address_ = 0;
};

} // namespace memory

namespace detail {

// A byte range of the caller's own storage taking part in a copy.
struct Bytes {
    unsigned char* data;
    ULong size;
};

template <class T>
constexpr bool isRecord = std::is_trivially_copyable_v<std::remove_cvref_t<T>>
                          && std::is_class_v<std::remove_cvref_t<T>>;

void copyBetween(ULong destAddress, const Bytes* destBytes, ULong srcAddress, const Bytes* srcBytes,
                 ULong length);

// A text or blob passed by reference is a buffer of its current length; as a
// source its terminating zero may be read as well.
inline Bytes destinationOf(std::string& s) { return {reinterpret_cast<unsigned char*>(s.data()), ULong(s.size())}; }
inline Bytes sourceOf(const std::string& s)
{
    return {reinterpret_cast<unsigned char*>(const_cast<char*>(s.c_str())), ULong(s.size() + 1)};
}
template <class T>
Bytes destinationOf(T& record) requires isRecord<T>
{
    return {reinterpret_cast<unsigned char*>(&record), ULong(sizeof(T))};
}
template <class T>
Bytes sourceOf(const T& record) requires isRecord<T>
{
    return {reinterpret_cast<unsigned char*>(const_cast<T*>(&record)), ULong(sizeof(T))};
}

} // namespace detail

// RtlMoveMemory under every declared alias: copies `length` bytes from the
// second argument to the first. An argument is either an address (a number:
// ULong or Long) or a record, text or blob passed by reference. A copy that
// does not fit its source or destination raises RuntimeError.
template <class D, class S>
ULong RtlMoveMemory(D&& destination, const S& source, ULong length)
{
    using DT = std::remove_cvref_t<D>;
    detail::Bytes dBytes{}, sBytes{};
    ULong dAddr = 0, sAddr = 0;
    const detail::Bytes* dp = nullptr;
    const detail::Bytes* sp = nullptr;
    if constexpr (std::is_integral_v<DT>) {
        dAddr = ULong(destination);
    } else {
        static_assert(!std::is_const_v<std::remove_reference_t<D>>, "the destination must be writable");
        dBytes = detail::destinationOf(destination);
        dp = &dBytes;
    }
    if constexpr (std::is_integral_v<S>) {
        sAddr = ULong(source);
    } else {
        sBytes = detail::sourceOf(source);
        sp = &sBytes;
    }
    detail::copyBetween(dAddr, dp, sAddr, sp, length);
    return 0;
}

// lstrcpy(destination address, text): copies the text and its zero and
// returns the destination; a text that does not fit its block is an overrun.
ULong lstrcpy(ULong destination, const std::string& source);

} // namespace rt::win32
