/*
 * Keeps every block the program allocates in one arena map keyed by base address, hands out rising
 * 32-bit addresses with a gap after each block, and checks each read, write and copy against the
 * one block that holds it. LocalAlloc and GlobalAlloc share the arena and the same helpers. A
 * moveable block is reached through a memory handle that stores its base; a fixed block is reached
 * by its base itself. Every checked access goes through resolve, which finds the block with the
 * greatest base not above an address, and checkedResolve, which turns a miss into a RuntimeError.
 */
#include "win32/memory.h"

#include <cstdio>
#include <map>
#include <vector>

#include "win32/handles.h"

namespace rt::win32 {

namespace {

// The byte vector holds exactly the requested count, so a zero-length block owns an address but no
// byte; locks is counted only for moveable blocks.
struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
    ULong handle = 0; // the moveable handle, or 0 for a fixed block
};

// What a moveable block's handle stores: the base address under which its block is filed in the
// arena.
struct MoveableHandle {
    ULong address;
};

struct Arena {
    std::map<ULong, Block> blocks; // by base address
    // Addresses grow; a gap after each block keeps an off-by-one access from
    // landing in the next block.
    ULong next = 0x00400000;
};

Arena& arena()
{
    // Made at first use and kept for the run, so a block stays until it is freed.
    static Arena a;
    return a;
}

constexpr ULong kGap = 16;

ULong allocate(ULong bytes, bool zero, bool moveable)
{
    auto& a = arena();
    ULong size = bytes == 0 ? 1 : bytes; // Windows gives a zero-length block an address too
    // The size plus the gap is rounded up to 16 bytes: 10 bytes give (10 + 16 + 15) & ~15 = 32, so
    // the next block starts 32 bytes on.
    ULong span = (size + kGap + 15) & ~ULong(15);
    // When the span would wrap the 32-bit range or reach 0xFFFF0000, allocation starts again at
    // the bottom of the arena.
    if (ULong(a.next + span) < a.next || a.next + span >= 0xFFFF0000u)
        a.next = 0x00400000;
    ULong base = a.next;
    // After a wrap the old blocks may still be there: step over them.
    for (auto it = a.blocks.lower_bound(base); it != a.blocks.end() && it->first < base + span; ++it)
        base = ((it->first + ULong(it->second.bytes.size()) + kGap + 15) & ~ULong(15));
    a.next = base + span;
    Block b;
    // The vector gets the requested count, not the one-byte minimum, so that extra byte only
    // reserves address space.
    b.bytes.assign(bytes, 0);
    (void)zero; // blocks always start as zero bytes: deterministic for the program
    if (moveable)
        b.handle = issueHandle(HandleKind::Memory, std::make_shared<MoveableHandle>(MoveableHandle{base}));
    // A moveable block answers with its handle, a fixed one with its base address.
    ULong handle = b.handle ? b.handle : base;
    a.blocks.emplace(base, std::move(b));
    return handle;
}

// The block of a handle or a fixed block's address.
std::map<ULong, Block>::iterator blockOf(ULong mem)
{
    auto& a = arena();
    // A memory handle is tried first; any other value must be the exact base of a fixed block, so
    // an address inside a block finds nothing.
    if (auto* m = handleAs<MoveableHandle>(mem, HandleKind::Memory))
        return a.blocks.find(m->address);
    auto it = a.blocks.find(mem);
    if (it != a.blocks.end() && it->second.handle != 0)
        return a.blocks.end(); // a moveable block is freed through its handle
    return it;
}

ULong freeBlock(ULong mem)
{
    auto& a = arena();
    auto it = blockOf(mem);
    // On failure the value given comes back, as LocalFree and GlobalFree return it; outstanding
    // locks do not stop a free.
    if (it == a.blocks.end())
        return mem;
    if (it->second.handle)
        releaseHandle(it->second.handle, HandleKind::Memory);
    a.blocks.erase(it);
    return 0;
}

ULong lockBlock(ULong mem)
{
    auto it = blockOf(mem);
    if (it == arena().blocks.end())
        return 0;
    // Only moveable blocks count locks; locking a fixed block just returns its address.
    if (it->second.handle)
        ++it->second.locks;
    return it->first;
}

Boolean unlockBlock(ULong mem)
{
    auto it = blockOf(mem);
    if (it == arena().blocks.end() || !it->second.handle)
        return false;
    // The count never drops below zero: after two locks the first unlock answers true, the second
    // false.
    if (it->second.locks > 0)
        --it->second.locks;
    return it->second.locks > 0;
}

// The bytes of [address, address + size) inside one block, or nullptr.
unsigned char* resolve(ULong address, ULong size)
{
    auto& a = arena();
    // upper_bound finds the first block above the address; stepping back gives the only block that
    // could hold it.
    auto it = a.blocks.upper_bound(address);
    if (it == a.blocks.begin())
        return nullptr;
    --it;
    ULong offset = address - it->first;
    ULong blockSize = ULong(it->second.bytes.size());
    // Comparing size with what remains after the offset avoids an overflowing offset + size:
    // reading 4 bytes at offset 8 of a 10-byte block fails since 4 > 2.
    if (offset > blockSize || size > blockSize - offset)
        return nullptr;
    return it->second.bytes.data() + offset;
}

[[noreturn]] void fault(const char* what, ULong address, ULong size)
{
    char buf[120];
    std::snprintf(buf, sizeof buf, "%s: %u bytes at address 0x%08X lie outside any memory block", what,
                  unsigned(size), unsigned(address));
    throw RuntimeError(buf);
}

unsigned char* checkedResolve(const char* what, ULong address, ULong size)
{
    // A zero-size access is never checked and yields nullptr, so callers skip the copy.
    if (size == 0)
        return nullptr;
    unsigned char* p = resolve(address, size);
    if (!p)
        fault(what, address, size);
    return p;
}

} // namespace

HLOCAL LocalAlloc(ULong flags, ULong bytes)
{
    return allocate(bytes, flags & LMEM_ZEROINIT, flags & LMEM_MOVEABLE);
}
HLOCAL LocalFree(HLOCAL mem) { return freeBlock(mem); }
ULong LocalLock(HLOCAL mem) { return lockBlock(mem); }
Boolean LocalUnlock(HLOCAL mem) { return unlockBlock(mem); }

HGLOBAL GlobalAlloc(ULong flags, ULong bytes)
{
    return allocate(bytes, flags & GMEM_ZEROINIT, flags & GMEM_MOVEABLE);
}
HGLOBAL GlobalFree(HGLOBAL mem) { return freeBlock(mem); }
ULong GlobalLock(HGLOBAL mem) { return lockBlock(mem); }
Boolean GlobalUnlock(HGLOBAL mem) { return unlockBlock(mem); }

ULong GlobalSize(HGLOBAL mem)
{
    // A zero-length block reports 0, since its byte vector is empty.
    auto it = blockOf(mem);
    return it == arena().blocks.end() ? 0 : ULong(it->second.bytes.size());
}

namespace memory {

void read(ULong address, void* into, ULong size)
{
    if (unsigned char* p = checkedResolve("memory read", address, size))
        std::memcpy(into, p, size);
}

void write(ULong address, const void* from, ULong size)
{
    if (unsigned char* p = checkedResolve("memory write", address, size))
        std::memcpy(p, from, size);
}

void move(ULong destination, ULong source, ULong size)
{
    // Both ranges are checked before any byte moves, so a bad destination throws with memory
    // unchanged.
    unsigned char* s = checkedResolve("memory read", source, size);
    unsigned char* d = checkedResolve("memory write", destination, size);
    if (size)
        std::memmove(d, s, size);
}

bool valid(ULong address, ULong size)
{
    return resolve(address, size) != nullptr;
}

std::size_t liveBlocks()
{
    return arena().blocks.size();
}

std::string textAt(ULong address)
{
    auto& a = arena();
    auto it = a.blocks.upper_bound(address);
    if (address == 0 || it == a.blocks.begin())
        fault("text read", address, 1);
    --it;
    ULong offset = address - it->first;
    const auto& bytes = it->second.bytes;
    if (offset >= bytes.size())
        fault("text read", address, 1);
    std::string s;
    // The text stops at the first zero or at the block's end, so an unterminated block still
    // yields its bytes.
    for (size_t i = offset; i < bytes.size() && bytes[i] != 0; ++i)
        s.push_back(char(bytes[i]));
    return s;
}

void writeText(ULong address, const std::string& text)
{
    // The size counts the terminating zero, so the block needs room for text.size() + 1 bytes or
    // write throws.
    write(address, text.c_str(), ULong(text.size() + 1));
}

// Scoped blocks are fixed, so their address is also what freeBlock takes back.
ScopedBlock::ScopedBlock(ULong size) : address_(allocate(size, true, false)) {}

ScopedBlock::ScopedBlock(const void* bytes, ULong size) : address_(allocate(size, true, false))
{
    write(address_, bytes, size);
}

ScopedBlock ScopedBlock::text(const std::string& s)
{
    return ScopedBlock(s.c_str(), ULong(s.size() + 1));
}

ScopedBlock::~ScopedBlock()
{
    // A moved-from block holds address 0 and frees nothing.
    if (address_)
        freeBlock(address_);
}

} // namespace memory

namespace detail {

void copyBetween(ULong destAddress, const Bytes* destBytes, ULong srcAddress, const Bytes* srcBytes,
                 ULong length)
{
    // A zero length returns before any check, so even a bad address passes.
    if (length == 0)
        return;
    const unsigned char* from;
    if (srcBytes) {
        // A caller's own buffer is bounded by its size; sourceOf counts a text's terminating zero,
        // so one byte past its length may be read. The source is checked first, so a bad source
        // throws before the destination is looked at.
        if (length > srcBytes->size)
            throw RuntimeError("RtlMoveMemory: " + std::to_string(length) + " bytes read from a value of "
                               + std::to_string(srcBytes->size));
        from = srcBytes->data;
    } else {
        from = checkedResolve("RtlMoveMemory read", srcAddress, length);
    }
    unsigned char* to;
    if (destBytes) {
        if (length > destBytes->size)
            throw RuntimeError("RtlMoveMemory: " + std::to_string(length) + " bytes written into a value of "
                               + std::to_string(destBytes->size));
        to = destBytes->data;
    } else {
        to = checkedResolve("RtlMoveMemory write", destAddress, length);
    }
    std::memmove(to, from, length);
}

} // namespace detail

ULong lstrcpy(ULong destination, const std::string& source)
{
    // The copy ends at the text's first zero, as a C string does.
    std::string text(source.c_str());
    // writeText adds the zero and throws RuntimeError when the text and its zero do not fit in the
    // destination's block.
    memory::writeText(destination, text);
    return destination;
}

} // namespace rt::win32
