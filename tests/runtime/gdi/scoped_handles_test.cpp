// Handles that free themselves: every kind is given back on a thrown way out,
// in an order that lets each release succeed, and `release` hands a handle
// on without freeing it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "gdi/gdi.h"
#include "runtime/win32/fake_window.h"
#include "win32/handles.h"
#include "win32/scoped_handles.h"

using namespace rt;
using namespace rt::win32;

namespace {

struct Counts {
    std::size_t dcs, bitmaps, brushes, regions;
    bool operator==(const Counts&) const = default;
};
Counts counts()
{
    return {liveHandleCount(HandleKind::DC), liveHandleCount(HandleKind::Bitmap),
            liveHandleCount(HandleKind::Brush), liveHandleCount(HandleKind::Region)};
}

} // namespace

TEST(ScopedHandles, AThrownWayOutFreesEveryKindSelectedObjectsIncluded)
{
    testing_support::FakeWindow w(8, 8);
    // The shared 1x1 bitmap and the stock objects of new DCs come with the
    // first DC of the run and stay.
    DeleteDC(CreateCompatibleDC(0));
    const Counts before = counts();
    HBITMAP kept = 0;
    EXPECT_THROW(
        {
            WindowDC window(w.hwnd);
            ScopedDC memory(CreateCompatibleDC(window.get()));
            // Declared before its selection: the bitmap is put out of the DC
            // first, so that DeleteObject does not refuse it.
            ScopedGdiObject bitmap(CreateCompatibleBitmap(window.get(), 4, 4));
            ScopedSelection selected(memory.get(), bitmap.get());
            ScopedGdiObject brush(CreateSolidBrush(0x0000FF));
            ScopedGdiObject region(CreateRectRgn(0, 0, 2, 2));
            ASSERT_NE(selected.previous(), 0u);
            kept = bitmap.get();
            EXPECT_EQ(counts().dcs, before.dcs + 2);
            throw std::runtime_error("a handler fails");
        },
        std::runtime_error);
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(isHandle(kept, HandleKind::Bitmap));
}

TEST(ScopedHandles, ReleaseHandsTheHandleOnAndResetFreesTheOldOne)
{
    const std::size_t regions = liveHandleCount(HandleKind::Region);
    HRGN handedOn = 0;
    {
        ScopedGdiObject first(CreateRectRgn(0, 0, 1, 1));
        ScopedGdiObject second(CreateRectRgn(0, 0, 2, 2));
        const HRGN replaced = second.get();
        second.reset(CreateRectRgn(0, 0, 3, 3));
        EXPECT_FALSE(isHandle(replaced, HandleKind::Region));
        handedOn = first.release();
        EXPECT_EQ(first.get(), 0u);
        EXPECT_FALSE(first);
    }
    EXPECT_EQ(liveHandleCount(HandleKind::Region), regions + 1);
    EXPECT_TRUE(DeleteObject(handedOn));

    // A failed search holds nothing and closes nothing.
    ScopedFind none(INVALID_HANDLE_VALUE);
    EXPECT_FALSE(none);
}

TEST(ScopedHandles, AKeptSelectionStaysInTheDc)
{
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ original = 0;
    {
        ScopedSelection selected(dc, bitmap);
        original = selected.release();
    }
    // Still selected: the bitmap cannot be deleted until it is put out.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(dc, original), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
}
