// Device contexts and GDI objects: selection, deletion, stale handles.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "runtime/win32/fake_window.h"
#include "win32/modules.h"
#include "win32/user32.h"

using namespace rt;
using namespace rt::win32;

TEST(GdiObjects, NewMemoryDcHoldsAMonochromeBitmapAndSelectObjectReturnsThePrevious)
{
    // A DC made from 0 is a memory DC whose default bitmap has one bit per pixel.
    HDC m = CreateCompatibleDC(0);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(GetDeviceCaps(m, BITSPIXEL), 1);
    // A bitmap compatible with that DC is monochrome too, as on Windows.
    HBITMAP mono = CreateCompatibleBitmap(m, 4, 4);
    // The first select returns the DC's default bitmap, kept to be put back before the others are
    // deleted.
    HGDIOBJ original = SelectObject(m, mono);
    EXPECT_NE(original, 0u);
    EXPECT_TRUE(gdi::bitmap(mono)->mono);

    HDC screen = CreateDCA("DISPLAY");
    HBITMAP colour = CreateCompatibleBitmap(screen, 4, 4);
    EXPECT_FALSE(gdi::bitmap(colour)->mono);
    EXPECT_EQ(SelectObject(m, colour), mono);
    // Bits per pixel follow the bitmap now selected, not the DC the bitmap was made for.
    EXPECT_EQ(GetDeviceCaps(m, BITSPIXEL), 32);

    HBRUSH b1 = CreateSolidBrush(0x0000FF), b2 = CreateSolidBrush(0x00FF00);
    HGDIOBJ stockBrush = SelectObject(m, b1);
    EXPECT_EQ(stockBrush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(m, b2), b1);

    // Selected objects cannot be deleted; once selected out they can.
    EXPECT_FALSE(DeleteObject(colour));
    EXPECT_FALSE(DeleteObject(b2));
    EXPECT_TRUE(DeleteObject(b1));
    // Putting back the default bitmap and the stock brush frees colour and b2 for deletion.
    EXPECT_EQ(SelectObject(m, original), colour);
    EXPECT_EQ(SelectObject(m, stockBrush), b2);
    EXPECT_TRUE(DeleteObject(colour));
    EXPECT_TRUE(DeleteObject(b2));
    EXPECT_TRUE(DeleteObject(mono));
    // Stock objects survive a delete.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_NE(gdi::brush(GetStockObject(WHITE_BRUSH)), nullptr);
    EXPECT_TRUE(DeleteDC(m));
    EXPECT_TRUE(DeleteDC(screen));
}

TEST(GdiObjects, StaleAndWrongTypedHandlesFailWithoutHarm)
{
    HBRUSH brush = CreateSolidBrush(0);
    HRGN rgn = CreateRectRgn(0, 0, 10, 10);
    // A brush passed where a region belongs makes CombineRgn fail with REGION_ERROR.
    EXPECT_EQ(CombineRgn(rgn, brush, rgn, RGN_OR), REGION_ERROR);
    EXPECT_EQ(SelectObject(brush, rgn), 0u);   // a brush is no DC
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));         // already gone
    HDC m = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(m, brush), 0u);
    // A handle that is no DC gives CLR_INVALID rather than a colour.
    EXPECT_EQ(GetPixel(brush, 0, 0), CLR_INVALID);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(m, r, brush), 0);
    EXPECT_FALSE(DeleteObject(0));
    // Zero and an arbitrary handle value both fail.
    EXPECT_FALSE(DeleteObject(0xFFFFFFFF));
    DeleteDC(m);
    EXPECT_FALSE(DeleteDC(m));
    DeleteObject(rgn);
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneDcAtATime)
{
    HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
    HBITMAP bmp = CreateBitmap(2, 2, 1, 1, 0);
    EXPECT_NE(SelectObject(a, bmp), 0u);
    // The bitmap already sits in DC a, so selecting it into b returns 0.
    EXPECT_EQ(SelectObject(b, bmp), 0u);
    // Deleting the DC lets the bitmap go.
    DeleteDC(a);
    EXPECT_TRUE(DeleteObject(bmp));
    DeleteDC(b);
}

TEST(GdiObjects, WindowDcDrawsOnTheWindowSurfaceAndShowsIt)
{
    testing_support::FakeWindow w(20, 10);
    HDC hdc = GetDC(w.hwnd);
    ASSERT_NE(hdc, 0u);
    // SetPixel returns the colour it set.
    EXPECT_EQ(SetPixel(hdc, 3, 4, 0x00FF0000), 0x00FF0000u);
    EXPECT_EQ(w.pixel(3, 4), 0x00FF0000u);
    // x = 20 is one past the 20-pixel width, so the read is out of bounds.
    EXPECT_EQ(GetPixel(hdc, 20, 0), CLR_INVALID);
    EXPECT_EQ(ReleaseDC(w.hwnd, hdc), 1);
    // Releasing the DC shows the surface, which the window counts in shown.
    EXPECT_GT(w.shown, 0);
    EXPECT_EQ(ReleaseDC(w.hwnd, hdc), 0); // released already
    // A stale window gives no DC; the screen DC is harmless.
    HWND gone;
    {
        // The window is destroyed at the end of this block, leaving gone as a stale handle.
        testing_support::FakeWindow tmp(2, 2);
        gone = tmp.hwnd;
    }
    EXPECT_EQ(GetDC(gone), 0u);
    // GetDC(0) gives the screen DC, released with a zero window.
    HDC screen = GetDC(0);
    EXPECT_NE(screen, 0u);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(ReleaseDC(0, screen), 1);
}

TEST(GdiObjects, FontFromLogfontMeasuresText)
{
    HDC m = CreateCompatibleDC(0);
    LOGFONTA lf;
    // MulDiv(9, 96, 72) is 864 / 72 = 12, the pixel height of a 9-point font at 96 dots per inch;
    // the negative sign asks for character height.
    lf.lfHeight = -MulDiv(9, GetDeviceCaps(m, LOGPIXELSY), 72);
    EXPECT_EQ(lf.lfHeight, -12);
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT f = CreateFontIndirectA(lf);
    ASSERT_NE(f, 0u);
    HGDIOBJ old = SelectObject(m, f);
    SIZE one, two;
    // One M, then two: the second width must be exactly double, so measuring adds no spacing of
    // its own.
    EXPECT_TRUE(GetTextExtentPoint32A(m, "MM", 1, one));
    EXPECT_TRUE(GetTextExtentPoint32A(m, "MM", 2, two));
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_GE(one.cy, 12);
    SelectObject(m, old);
    EXPECT_TRUE(DeleteObject(f));
    DeleteDC(m);
    // Halves round away from zero: 7 / 2 = 3.5 gives 4 and -7 / 2 gives -4; a zero divisor gives
    // -1.
    EXPECT_EQ(MulDiv(7, 1, 2), 4);
    EXPECT_EQ(MulDiv(-7, 1, 2), -4);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}
