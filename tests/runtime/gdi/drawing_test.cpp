// Rectangles, edges, focus rectangles, text, pattern brushes and lines on a
// window surface.
#include <gtest/gtest.h>

#include <cstring>

#include "core/colors.h"
#include "gdi/gdi.h"
#include "runtime/win32/fake_window.h"
#include "win32/user32.h"

using namespace rt;
using namespace rt::win32;
using testing_support::FakeWindow;

namespace {

// A fake window of the given size with a DC from GetDC, released when the canvas goes out of
// scope; at reads one pixel of the window surface.
struct Canvas {
    FakeWindow window;
    HDC hdc;
    Canvas(int w, int h) : window(w, h), hdc(GetDC(window.hwnd)) {}
    ~Canvas() { ReleaseDC(window.hwnd, hdc); }
    ULong at(int x, int y) const { return window.pixel(x, y); }
};

} // namespace

TEST(Drawing, FillRectAndFrameRectStopBeforeRightAndBottom)
{
    Canvas c(12, 12);
    // Colours are in COLORREF order with red in the low byte: 0x0000FF is red and 0xFF0000 below
    // is blue.
    HBRUSH red = CreateSolidBrush(0x0000FF);
    // RECT is left, top, right, bottom: columns 2 to 5 and rows 2 to 4 get painted, column 6 and
    // row 5 do not.
    RECT r{2, 2, 6, 5};
    EXPECT_EQ(FillRect(c.hdc, r, red), 1);
    EXPECT_EQ(c.at(2, 2), 0x0000FFu);
    EXPECT_EQ(c.at(5, 4), 0x0000FFu);
    EXPECT_EQ(c.at(6, 4), 0xFFFFFFu);
    EXPECT_EQ(c.at(5, 5), 0xFFFFFFu);
    // A rectangle with its top below its bottom fills nothing.
    RECT inverted{0, 9, 12, 7};
    FillRect(c.hdc, inverted, red);
    EXPECT_EQ(c.at(0, 8), 0xFFFFFFu);

    HBRUSH blue = CreateSolidBrush(0xFF0000);
    RECT f{6, 6, 11, 10};
    // The one-pixel frame keeps the same exclusive edges, so for {6,6,11,10} it runs along column
    // 10 and row 9.
    FrameRect(c.hdc, f, blue);
    EXPECT_EQ(c.at(6, 6), 0xFF0000u);
    EXPECT_EQ(c.at(10, 9), 0xFF0000u);
    EXPECT_EQ(c.at(10, 7), 0xFF0000u);
    EXPECT_EQ(c.at(7, 7), 0xFFFFFFu); // inside stays
    EXPECT_EQ(c.at(11, 9), 0xFFFFFFu);
    EXPECT_EQ(c.at(10, 10), 0xFFFFFFu);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(Drawing, DrawEdgeUsesTheThreeDimensionalColours)
{
    struct Case {
        ULong edge;
        int topLeft, bottomRight;
    } cases[] = {
        {BDR_SUNKENOUTER, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {BDR_RAISEDINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
    };
    // Each case draws all four sides with BF_RECT and samples one pixel per side, one inside and
    // one at the exclusive corner; inner and outer borders use different system colours.
    for (const Case& k : cases) {
        Canvas c(10, 10);
        // The edge covers columns and rows 1 to 8, so (3,1) is top, (1,3) left, (3,8) bottom and
        // (8,3) right.
        RECT r{1, 1, 9, 9};
        EXPECT_TRUE(DrawEdge(c.hdc, r, k.edge, BF_RECT));
        EXPECT_EQ(c.at(3, 1), sysColor(k.topLeft)) << k.edge;
        EXPECT_EQ(c.at(1, 3), sysColor(k.topLeft)) << k.edge;
        EXPECT_EQ(c.at(3, 8), sysColor(k.bottomRight)) << k.edge;
        EXPECT_EQ(c.at(8, 3), sysColor(k.bottomRight)) << k.edge;
        EXPECT_EQ(c.at(4, 4), 0xFFFFFFu) << k.edge;
        EXPECT_EQ(c.at(9, 9), 0xFFFFFFu) << k.edge;
    }
}

TEST(Drawing, DrawFocusRectInvertsEveryOtherOutlinePixelAndTwiceRestores)
{
    Canvas c(16, 12);
    HBRUSH b = CreateSolidBrush(0x336699);
    RECT all{0, 0, 16, 12};
    FillRect(c.hdc, all, b);
    // A pixel of its own colour on the outline makes the restore check cover a pixel that differs
    // from the fill.
    SetPixel(c.hdc, 4, 2, 0x0000FF);
    // Kept to compare after the second DrawFocusRect, since inverting twice gives back the
    // original pixels.
    QImage before = c.window.surface().copy();
    RECT r{2, 2, 13, 10};
    DrawFocusRect(c.hdc, r);
    EXPECT_EQ(c.at(4, 2), 0xFFFF00u);   // (4+2) even: inverted
    EXPECT_EQ(c.at(3, 2), 0x336699u);   // odd: untouched
    // (12,4) is on the right edge, column 12 for the exclusive right 13, and 12+4 is even.
    EXPECT_EQ(c.at(12, 4), 0x336699u ^ 0xFFFFFF);
    EXPECT_EQ(c.at(6, 6), 0x336699u);   // inside untouched
    DrawFocusRect(c.hdc, r);
    EXPECT_EQ(c.window.surface(), before);
    DeleteObject(b);
}

TEST(Drawing, DrawTextUnderlinesThePrefixedCharacterAndCentresVertically)
{
    Canvas c(120, 40);
    LOGFONTA lf;
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(lf);
    HGDIOBJ old = SelectObject(c.hdc, font);
    SetBkMode(c.hdc, TRANSPARENT);
    SetTextColor(c.hdc, 0x000000);
    RECT r{0, 0, 120, 40};
    DrawTextA(c.hdc, "&Print", -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    // Ink only in black, and its box centred in the rectangle.
    int top = 40, bottom = -1, left = 120, right = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            ULong p = c.at(x, y);
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
            if (p == 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GE(bottom, top);
    // In pixel indices the centre of a 120 by 40 rectangle is 59.5, 19.5; three pixels of slack
    // allow for font metrics.
    EXPECT_NEAR((top + bottom) / 2.0, 19.5, 3.0);
    EXPECT_NEAR((left + right) / 2.0, 59.5, 3.0);

    // The underline is the lowest inked row, under "P" only.
    SIZE p, print;
    GetTextExtentPoint32A(c.hdc, "P", 1, p);
    GetTextExtentPoint32A(c.hdc, "Print", 5, print);
    // Centring puts the text's left edge at half the spare width, so the P spans x0 up to x0 plus
    // the width of P.
    int x0 = (120 - print.cx) / 2;
    int inkUnderP = 0, inkUnderRest = 0;
    for (int x = 0; x < 120; ++x) {
        if (c.at(x, bottom) != 0)
            continue;
        (x >= x0 && x < x0 + p.cx ? inkUnderP : inkUnderRest)++;
    }
    // Two pixels of slack allow an underline a little shorter than the glyph's advance.
    EXPECT_GE(inkUnderP, p.cx - 2);
    EXPECT_EQ(inkUnderRest, 0);

    // With DT_NOPREFIX the "&" shows and nothing is underlined: wider ink.
    Canvas d(120, 40);
    SelectObject(d.hdc, font);
    SetBkMode(d.hdc, TRANSPARENT);
    DrawTextA(d.hdc, "&Print", -1, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    RECT calc{0, 0, 0, 0};
    // DT_CALCRECT only measures, setting calc to the size the text needs, here including the &.
    DrawTextA(d.hdc, "&Print", -1, calc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_GT(calc.right, print.cx);
    // Selecting fonts out of both DCs lets the font be deleted below.
    SelectObject(d.hdc, GetStockObject(SYSTEM_FONT));
    SelectObject(c.hdc, old);
    EXPECT_TRUE(DeleteObject(font));
}

TEST(Drawing, DrawTextClipsToItsRectangle)
{
    Canvas c(60, 20);
    // An opaque red background would show any character cell that escapes the 10-pixel column.
    SetBkMode(c.hdc, OPAQUE);
    SetBkColor(c.hdc, 0x0000FF);
    RECT r{0, 0, 10, 20};
    DrawTextA(c.hdc, "a long caption", -1, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 60; ++x)
            ASSERT_EQ(c.at(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST(Drawing, PatternBrushIsASnapshotAlignedToTheDcOrigin)
{
    // A 2 by 2 colour bitmap in a memory DC compatible with the display, set pixel by pixel.
    HDC screen = CreateDCA("DISPLAY");
    HDC m = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 2, 2);
    HGDIOBJ old = SelectObject(m, bmp);
    SetPixel(m, 0, 0, 0x0000FF);
    SetPixel(m, 1, 0, 0x00FF00);
    SetPixel(m, 0, 1, 0xFF0000);
    SetPixel(m, 1, 1, 0x000000);
    HBRUSH pattern = CreatePatternBrush(bmp);
    SetPixel(m, 0, 0, 0xFFFFFF); // later changes do not reach the brush
    SelectObject(m, old);
    DeleteObject(bmp);           // nor does deleting the bitmap

    Canvas c(8, 8);
    RECT r{3, 3, 7, 7};
    FillRect(c.hdc, r, pattern);
    const ULong cell[2][2] = {{0x0000FF, 0x00FF00}, {0xFF0000, 0x000000}};
    // The pattern repeats from the DC origin, not from the rectangle's corner: pixel (x,y) takes
    // cell [y%2][x%2], so (3,3) uses cell [1][1].
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            EXPECT_EQ(c.at(x, y), cell[y % 2][x % 2]) << x << "," << y;
    EXPECT_EQ(c.at(2, 2), 0xFFFFFFu);
    DeleteObject(pattern);
    DeleteDC(m);
    DeleteDC(screen);
}

TEST(Drawing, LineToLeavesOutTheLastPointAndShapesUsePenAndBrush)
{
    Canvas c(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
    HGDIOBJ oldPen = SelectObject(c.hdc, pen);
    // LineTo draws from the position MoveToEx set to the end point, the end point left out.
    MoveToEx(c.hdc, 1, 1);
    LineTo(c.hdc, 6, 1);
    EXPECT_EQ(c.at(1, 1), 0x0000FFu);
    EXPECT_EQ(c.at(5, 1), 0x0000FFu);
    EXPECT_EQ(c.at(6, 1), 0xFFFFFFu);

    HBRUSH green = CreateSolidBrush(0x00FF00);
    HGDIOBJ oldBrush = SelectObject(c.hdc, green);
    // The pen draws the outline and the brush fills, again without the right column and bottom
    // row: pen on (2,4) and (7,8), brush at (4,6).
    Rectangle(c.hdc, 2, 4, 8, 9);
    EXPECT_EQ(c.at(2, 4), 0x0000FFu);
    EXPECT_EQ(c.at(7, 8), 0x0000FFu);
    EXPECT_EQ(c.at(4, 6), 0x00FF00u);
    EXPECT_EQ(c.at(8, 8), 0xFFFFFFu);
    // A pie whose radials coincide is the whole ellipse.
    EXPECT_TRUE(Pie(c.hdc, 10, 10, 19, 19, 14, 10, 14, 10));
    EXPECT_EQ(c.at(14, 14), 0x00FF00u);
    EXPECT_EQ(c.at(10, 10), 0xFFFFFFu);
    SelectObject(c.hdc, oldPen);
    SelectObject(c.hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(green);
}
