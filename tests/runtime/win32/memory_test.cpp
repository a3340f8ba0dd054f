// The 32-bit address space: blocks, locks, copies in every direction the
// program uses, and overruns that raise a runtime error instead of writing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/object.h"
#include "win32/declare.h"
#include "win32/handles.h"
#include "win32/memory.h"
#include "win32/records.h"

using namespace rt;
using namespace rt::win32;

namespace {

// Declarations as a service object makes them.
struct Declared {
    RT_EXTERNAL(Long, localalloc, LocalAlloc, (Long flags, Long bytes), (ULong(flags), ULong(bytes)))
    RT_EXTERNAL(Long, localfree, LocalFree, (Long mem), (ULong(mem)))
    RT_EXTERNAL(Long, strcopy, RtlMoveMemory, (Long destination, String& source, Long size),
                (destination, source, ULong(size)))
    RT_EXTERNAL(Long, getlogfont, RtlMoveMemory, (LOGFONTA& destination, Long source, Long size),
                (destination, source, ULong(size)))
    RT_EXTERNAL(Long, putlogfont, RtlMoveMemory, (Long destination, LOGFONTA& source, Long size),
                (destination, source, ULong(size)))
    RT_EXTERNAL(ULong, copyintoblob, RtlMoveMemory, (Blob& destination, ULong source, ULong length),
                (destination, source, length))
    RT_EXTERNAL(ULong, copyfromblob, RtlMoveMemory, (DEVMODEA& destination, Blob& source, ULong length),
                (destination, source, length))
};

} // namespace

TEST(Memory, FixedBlocksAreAddressesAndRecordsTravelBothWays)
{
    Long block = Declared::localalloc(LMEM_ZEROINIT, 60);
    ASSERT_NE(block, 0);
    LOGFONTA lf;
    lf.lfHeight = -12;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Arial");
    Declared::putlogfont(block, lf, 60);
    LOGFONTA back;
    Declared::getlogfont(back, block, 60);
    EXPECT_EQ(back.lfHeight, -12);
    EXPECT_EQ(back.lfWeight, 700);
    EXPECT_STREQ(back.lfFaceName, "Arial");
    // A text's bytes to an address, then read back as the zero-ended text.
    String filter = "Pictures\tx";
    Declared::strcopy(block, filter, Long(filter.size() + 1));
    EXPECT_EQ(memory::textAt(ULong(block)), "Pictures\tx");
    EXPECT_EQ(Declared::localfree(block), 0);
    EXPECT_EQ(Declared::localfree(block), block); // freed already: fails, returns the handle
}

TEST(Memory, BlobsAndAddressesCopyWithinTheirSizes)
{
    ULong a = LocalAlloc(LMEM_ZEROINIT, 148);
    DEVMODEA dm;
    dm.dmCopies = 3;
    RtlMoveMemory(a, dm, 148);
    Blob blob(148, ' ');
    Declared::copyintoblob(blob, a, 148);
    DEVMODEA fromBlob;
    Declared::copyfromblob(fromBlob, blob, 148);
    EXPECT_EQ(fromBlob.dmCopies, 3);
    ULong b = LocalAlloc(0, 8);
    RtlMoveMemory(b, a + 52, 4); // address to address, inside both blocks
    Integer scale = 0;
    memory::read(b + 2, &scale, 2);
    EXPECT_EQ(scale, 3);
    LocalFree(a);
    LocalFree(b);
}

TEST(Memory, OverrunsRaiseRuntimeErrors)
{
    ULong a = LocalAlloc(LMEM_ZEROINIT, 16);
    LOGFONTA lf;
    // Reading 60 bytes from a 16-byte block.
    EXPECT_THROW(Declared::getlogfont(lf, Long(a), 60), RuntimeError);
    // Writing past the end of a block.
    EXPECT_THROW(RtlMoveMemory(a, lf, 60), RuntimeError);
    EXPECT_THROW(RtlMoveMemory(a + 15, a, 2), RuntimeError);
    // More bytes than the record or blob holds.
    Blob small(10, '\0');
    EXPECT_THROW(RtlMoveMemory(small, a, 16), RuntimeError);
    EXPECT_THROW(RtlMoveMemory(lf, a, 61), RuntimeError);
    // A text longer than its block.
    EXPECT_THROW(lstrcpy(a, std::string(16, 'x')), RuntimeError);
    EXPECT_EQ(lstrcpy(a, std::string(15, 'x')), a);
    // Freed and never allocated addresses.
    LocalFree(a);
    EXPECT_THROW(memory::textAt(a), RuntimeError);
    EXPECT_THROW(RtlMoveMemory(lf, ULong(0), 4), RuntimeError);
    EXPECT_NO_THROW(RtlMoveMemory(lf, ULong(0), 0));
    // The error ends only the handler that made it.
    clearRuntimeErrors();
    Long r = runHandler(nullptr, "clicked", [] { RtlMoveMemory(ULong(0x10), ULong(0x20), 4); return 1L; }, -1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(runtimeErrors().size(), 1u);
}

TEST(Memory, MoveableGlobalBlocksLockToAnAddress)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 104);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(GlobalSize(h), 104u);
    ULong p = GlobalLock(h);
    ASSERT_NE(p, 0u);
    EXPECT_NE(p, h);
    memory::writeText(p + 8, "PDF");
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(memory::textAt(GlobalLock(h) + 8), "PDF");
    EXPECT_EQ(GlobalFree(p), p); // an address is not the handle of a moveable block
    EXPECT_EQ(GlobalFree(h), 0u);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalLock(h), 0u);
}

TEST(Memory, LiveBlocksCountWhatIsAllocatedAndNotFreed)
{
    const std::size_t before = memory::liveBlocks();
    HLOCAL a = LocalAlloc(LMEM_FIXED, 81);
    HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 16);
    {
        memory::ScopedBlock scoped(8);
        EXPECT_EQ(memory::liveBlocks(), before + 3);
    }
    EXPECT_EQ(memory::liveBlocks(), before + 2);
    LocalFree(a);
    EXPECT_EQ(LocalFree(a), a); // a second free finds nothing
    GlobalFree(b);
    EXPECT_EQ(memory::liveBlocks(), before);
}

TEST(Handles, AreNeverZeroOrAllOnesAndKeepTheirKind)
{
    std::vector<ULong> issued;
    for (int i = 0; i < 100; ++i) {
        ULong h = issueHandle(HandleKind::Brush, std::make_shared<int>(i));
        EXPECT_NE(h, 0u);
        EXPECT_NE(h, 0xFFFFFFFFu);
        issued.push_back(h);
    }
    EXPECT_NE(handleObject(issued[0], HandleKind::Brush), nullptr);
    EXPECT_EQ(handleObject(issued[0], HandleKind::Pen), nullptr);
    EXPECT_FALSE(releaseHandle(issued[0], HandleKind::Pen));
    EXPECT_TRUE(releaseHandle(issued[0], HandleKind::Brush));
    EXPECT_EQ(handleObject(issued[0], HandleKind::Brush), nullptr);
    for (size_t i = 1; i < issued.size(); ++i)
        releaseHandle(issued[i], HandleKind::Brush);
}
