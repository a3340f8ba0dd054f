// Raster operations and the colour <-> monochrome rules of BitBlt.
#include <gtest/gtest.h>

#include "gdi/gdi.h"

using namespace rt;
using namespace rt::win32;

namespace {

// A memory DC holding a colour bitmap of w x h, filled with one colour.
struct ColourDC {
    // Declared before hdc so that it is initialized first; the memory DC and the bitmap are both
    // made compatible with the screen DC, which gives a colour bitmap rather than the monochrome
    // one a new memory DC starts with.
    HDC screen = CreateDCA("DISPLAY");
    HDC hdc = CreateCompatibleDC(screen);
    HBITMAP bmp;
    HGDIOBJ old;
    ColourDC(int w, int h, ULong fill)
    {
        bmp = CreateCompatibleBitmap(screen, w, h);
        // old keeps the DC's first bitmap so that the destructor can select it back before
        // deleting bmp, because a bitmap still selected into a DC cannot be deleted.
        old = SelectObject(hdc, bmp);
        HBRUSH b = CreateSolidBrush(fill);
        RECT r{0, 0, w, h};
        FillRect(hdc, r, b);
        // FillRect does not select the brush into the DC, so the brush can be deleted as soon as
        // the fill is done.
        DeleteObject(b);
    }
    ~ColourDC()
    {
        // The order matters: put bmp out of the DC, delete it, and only then delete the memory DC
        // and the screen DC it was made from.
        SelectObject(hdc, old);
        DeleteObject(bmp);
        DeleteDC(hdc);
        DeleteDC(screen);
    }
};

// A memory DC holding a monochrome bitmap.
struct MonoDC {
    HDC hdc = CreateCompatibleDC(0);
    HBITMAP bmp;
    HGDIOBJ old;
    MonoDC(int w, int h)
    {
        // One plane at one bit per pixel makes the bitmap monochrome, and no initial bits are
        // passed.
        bmp = CreateBitmap(w, h, 1, 1, 0);
        old = SelectObject(hdc, bmp);
    }
    ~MonoDC()
    {
        SelectObject(hdc, old);
        DeleteObject(bmp);
        DeleteDC(hdc);
    }
};

} // namespace

TEST(BitBlt, EachRasterOperationCombinesSourceAndDestination)
{
    // Each colour has a different bit pattern, so every raster operation gives a distinct result;
    // for example, SRCAND of 0xCC33AA and 0xAA55F0 gives 0x8811A0. The inverted results are masked
    // to the low 24 bits because ~ also sets the top byte.
    const ULong S = 0x00CC33AA, D = 0x00AA55F0, P = 0x00123456;
    struct Case {
        const char* name;
        ULong rop;
        ULong expected;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, S},
        {"SRCAND", SRCAND, S & D},
        {"SRCINVERT", SRCINVERT, S ^ D},
        {"SRCPAINT", SRCPAINT, S | D},
        {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
        {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
        {"PATCOPY", PATCOPY, P},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        // Fresh DCs are made for each case, since every operation writes into dst and a shared DC
        // would carry one case's result into the next.
        ColourDC src(2, 2, S), dst(2, 2, D);
        HBRUSH brush = CreateSolidBrush(P);
        // PATCOPY takes its pattern from the brush selected into the destination DC, so P is
        // selected there.
        HGDIOBJ oldBrush = SelectObject(dst.hdc, brush);
        EXPECT_TRUE(BitBlt(dst.hdc, 0, 0, 2, 2, src.hdc, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(GetPixel(dst.hdc, 1, 1), c.expected) << c.name;
        // The old brush goes back in before the brush is deleted, for the same reason as the
        // bitmap in ColourDC.
        SelectObject(dst.hdc, oldBrush);
        DeleteObject(brush);
    }
}

TEST(BitBlt, CopiesOnlyWhatLiesInsideSourceAndDestination)
{
    ColourDC src(4, 4, 0x0000FF), dst(6, 6, 0xFFFFFF);
    // 6 x 6 requested from (2, 2) of a 4 x 4 source: only 2 x 2 arrive.
    BitBlt(dst.hdc, 1, 1, 6, 6, src.hdc, 2, 2, SRCCOPY);
    // Destination pixels (1,1) and (2,2) take source pixels (2,2) and (3,3). Destination (3,3)
    // would need source (4,4), which lies past the 4 x 4 source, so it stays white, and (0,0) lies
    // before the destination origin.
    EXPECT_EQ(GetPixel(dst.hdc, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dst.hdc, 1, 1), 0x0000FFu);
    EXPECT_EQ(GetPixel(dst.hdc, 2, 2), 0x0000FFu);
    EXPECT_EQ(GetPixel(dst.hdc, 3, 3), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dst.hdc, 5, 5), 0xFFFFFFu);
}

TEST(BitBlt, MonochromeToColourUsesTheDestinationTextAndBackgroundColours)
{
    MonoDC mono(2, 1);
    SetPixel(mono.hdc, 0, 0, 0xFFFFFF); // a 1 bit
    SetPixel(mono.hdc, 1, 0, 0x000000); // a 0 bit
    ColourDC dst(2, 1, 0x808080);
    SetTextColor(dst.hdc, 0x0000FF);
    SetBkColor(dst.hdc, 0x00FF00);
    BitBlt(dst.hdc, 0, 0, 2, 1, mono.hdc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.hdc, 0, 0), 0x00FF00u); // 1 -> background colour
    EXPECT_EQ(GetPixel(dst.hdc, 1, 0), 0x0000FFu); // 0 -> text colour
}

TEST(BitBlt, ColourToMonochromeMakesTheSourceBackgroundColourWhite)
{
    ColourDC src(3, 1, 0x123456);
    SetPixel(src.hdc, 1, 0, 0xABCDEF);
    // Only pixel 1 matches the source background colour, so it becomes a 1 (white) and the others
    // become 0 (black).
    SetBkColor(src.hdc, 0xABCDEF);
    MonoDC mono(3, 1);
    BitBlt(mono.hdc, 0, 0, 3, 1, src.hdc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono.hdc, 0, 0), 0x000000u);
    EXPECT_EQ(GetPixel(mono.hdc, 1, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(mono.hdc, 2, 0), 0x000000u);
}

// The transparent image of a control: mask, inverse mask, AND and XOR put the
// parent's pixels where the control shows the transparent colour.
TEST(BitBlt, MaskedImageShowsTheParentWhereTheControlIsTransparent)
{
    const ULong key = 0x00FF00FF, control = 0x000080FF, parent = 0x00336699;
    ColourDC ctl(2, 1, control), par(2, 1, parent);
    SetPixel(ctl.hdc, 1, 0, key);
    MonoDC mask(2, 1), invert(2, 1);
    // With the background set to the key, the colour-to-monochrome copy gives mask = [0, 1], a 1
    // where the control shows the key.
    ULong oldBk = SetBkColor(ctl.hdc, key);
    BitBlt(mask.hdc, 0, 0, 2, 1, ctl.hdc, 0, 0, SRCCOPY);
    // The control DC gets its old background back, because the later copy from it is colour to
    // colour.
    SetBkColor(ctl.hdc, oldBk);
    // invert = [1, 0].
    BitBlt(invert.hdc, 0, 0, 2, 1, mask.hdc, 0, 0, NOTSRCCOPY);
    ColourDC image(2, 1, 0), masked(2, 1, 0);
    BitBlt(masked.hdc, 0, 0, 2, 1, ctl.hdc, 0, 0, SRCCOPY);
    // masked keeps its default colours, black text and white background, so a 1 expands to white:
    // masked = [control, 0].
    BitBlt(masked.hdc, 0, 0, 2, 1, invert.hdc, 0, 0, SRCAND);
    BitBlt(image.hdc, 0, 0, 2, 1, par.hdc, 0, 0, SRCCOPY);
    // image = parent AND [black, white] = [0, parent].
    BitBlt(image.hdc, 0, 0, 2, 1, mask.hdc, 0, 0, SRCAND);
    // XOR with [control, 0] gives [control, parent].
    BitBlt(image.hdc, 0, 0, 2, 1, masked.hdc, 0, 0, SRCINVERT);
    EXPECT_EQ(GetPixel(image.hdc, 0, 0), control);
    EXPECT_EQ(GetPixel(image.hdc, 1, 0), parent);
}

TEST(StretchBlt, ScalesByNearestPixels)
{
    ColourDC src(2, 1, 0x0000FF), dst(4, 2, 0);
    SetPixel(src.hdc, 1, 0, 0x00FF00);
    StretchBlt(dst.hdc, 0, 0, 4, 2, src.hdc, 0, 0, 2, 1, SRCCOPY);
    // Doubling 2 x 1 to 4 x 2 makes each source pixel a 2 x 2 block: columns 0 and 1 come from
    // source 0, and columns 2 and 3 from source 1.
    EXPECT_EQ(GetPixel(dst.hdc, 1, 1), 0x0000FFu);
    EXPECT_EQ(GetPixel(dst.hdc, 2, 0), 0x00FF00u);
    EXPECT_EQ(GetPixel(dst.hdc, 3, 1), 0x00FF00u);
}
