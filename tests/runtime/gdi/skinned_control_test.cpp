// A small drawn check box written only against the stand-ins, as the skinned
// controls draw themselves: a skin strip in a memory DC, one cell blitted,
// the caption in a font of its own.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/win32/fake_window.h"
#include "gdi/objects.h"
#include "win32/api.h"

using namespace rt;
using namespace rt::win32;

namespace {

struct MiniCheckBox {
    RT_EXTERNAL(ULong, getdc, GetDC, (ULong hwnd), (hwnd))
    RT_EXTERNAL(ULong, releasedc, ReleaseDC, (ULong hwnd, ULong hdc), (hwnd, hdc))
    RT_EXTERNAL(Long, loadlibrary, LoadLibraryA, (String& name), (name))
    RT_EXTERNAL(Long, freelibrary, FreeLibrary, (Long module), (ULong(module)))
    RT_EXTERNAL(ULong, loadimage, LoadImageA, (ULong inst, String name, ULong type, ULong cx, ULong cy, ULong flags),
                (inst, name, type, Long(cx), Long(cy), flags))
    RT_EXTERNAL(ULong, createcompatibledc, CreateCompatibleDC, (ULong hdc), (hdc))
    RT_EXTERNAL(ULong, selectobject, SelectObject, (ULong hdc, ULong obj), (hdc, obj))
    RT_EXTERNAL(ULong, bitblt, BitBlt,
                (ULong d, ULong x, ULong y, ULong w, ULong h, ULong s, ULong xs, ULong ys, ULong rop),
                (d, Long(x), Long(y), Long(w), Long(h), s, Long(xs), Long(ys), rop))
    RT_EXTERNAL(ULong, setbkmode, SetBkMode, (ULong hdc, ULong mode), (hdc, Long(mode)))
    RT_EXTERNAL(ULong, settextcolor, SetTextColor, (ULong hdc, ULong c), (hdc, c))
    RT_EXTERNAL(ULong, drawtext, DrawTextA, (ULong hdc, String text, ULong n, RECT& r, ULong f),
                (hdc, text, Long(n), r, f))
    RT_EXTERNAL(ULong, createfontindirect, CreateFontIndirectA, (LOGFONTA& lf), (lf))

    ULong hwnd;
    Long bkdc = -1;
    ULong font = 0;
    RECT boxrect{0, 3, 13, 16};
    RECT textrect{18, 0, 118, 20};

    explicit MiniCheckBox(ULong h) : hwnd(h)
    {
        ULong windc = getdc(hwnd);
        bkdc = Long(createcompatibledc(windc));
        String dll = "ButtonSkin.dll";
        Long lib = loadlibrary(dll);
        if (lib > 0)
            selectobject(ULong(bkdc), loadimage(ULong(lib), "RESOURCE_XP_Checkbox", 0, 0, 0, 0));
        releasedc(hwnd, windc);
        freelibrary(lib);
        LOGFONTA lf;
        lf.lfHeight = -12;
        lf.lfWeight = 400;
        std::strcpy(lf.lfFaceName, "Arial");
        font = createfontindirect(lf);
    }
    ~MiniCheckBox()
    {
        DeleteDC(ULong(bkdc));
        DeleteObject(font);
    }
    void paint(int cell)
    {
        ULong hdc = getdc(hwnd);
        bitblt(hdc, ULong(boxrect.left), ULong(boxrect.top), 13, 13, ULong(bkdc), ULong(cell * 13), 0, SRCCOPY);
        setbkmode(hdc, 1);
        ULong oldFont = selectobject(hdc, font);
        ULong oldColor = settextcolor(hdc, 0x800000);
        drawtext(hdc, "Check", ULong(-1), textrect, 36);
        settextcolor(hdc, oldColor);
        selectobject(hdc, oldFont);
        releasedc(hwnd, hdc);
    }
};

} // namespace

TEST(SkinnedControl, PaintsTheSkinCellAndItsCaption)
{
    // The strip the control copies from.
    HMODULE lib = LoadLibraryA("buttonskin.DLL");
    ASSERT_NE(lib, 0u);
    HBITMAP strip = LoadImageA(lib, "RESOURCE_XP_Checkbox", IMAGE_BITMAP, 0, 0, 0);
    ASSERT_NE(strip, 0u);
    QImage skin = gdi::bitmap(strip)->image;
    EXPECT_EQ(skin.size(), QSize(156, 13));
    FreeLibrary(lib);

    testing_support::FakeWindow w(120, 20);
    MiniCheckBox box(w.hwnd);
    for (int cell : {0, 4, 5}) {
        box.paint(cell);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(w.surface().pixel(x, y + 3), skin.pixel(cell * 13 + x, y)) << cell;
    }
    // Checked and unchecked cells differ; hover differs from normal.
    EXPECT_NE(skin.copy(0, 0, 13, 13), skin.copy(52, 0, 13, 13));
    EXPECT_NE(skin.copy(52, 0, 13, 13), skin.copy(65, 0, 13, 13));
    // The caption: ink in the text colour inside the text rectangle only.
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x) {
            if (w.pixel(x, y) != 0x800000)
                continue;
            ++ink;
            EXPECT_GE(x, 18);
        }
    EXPECT_GT(ink, 20);
    // Rows above and below the box are the window's own.
    EXPECT_EQ(w.pixel(5, 1), 0xFFFFFFu);
    EXPECT_EQ(w.pixel(5, 17), 0xFFFFFFu);
}

TEST(SkinnedControl, OtherStripsHaveTheirGeometryAndUnknownModulesDoNotLoad)
{
    HMODULE lib = LoadLibraryA("ButtonSkin.dll");
    HBITMAP radio = LoadBitmapA(lib, "RESOURCE_XP_RadioButtonNew");
    HBITMAP combo = LoadBitmapA(lib, "RESOURCE_XP_Combo");
    ASSERT_NE(radio, 0u);
    ASSERT_NE(combo, 0u);
    EXPECT_EQ(gdi::bitmap(radio)->image.size(), QSize(104, 13));
    EXPECT_EQ(gdi::bitmap(combo)->image.height(), 18);
    EXPECT_GE(gdi::bitmap(combo)->image.width(), 53);
    EXPECT_EQ(LoadBitmapA(lib, "RESOURCE_NONE"), 0u);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_EQ(LoadLibraryA("C:\\Windows\\speeddll.dll"), 0u);
    EXPECT_EQ(LoadLibraryA("libc.so.6"), 0u);
    DeleteObject(radio);
    DeleteObject(combo);
}

TEST(SkinnedControl, StripsFitTheWayTheControlsCopyThem)
{
    HMODULE lib = LoadLibraryA("ButtonSkin.dll");
    HBITMAP combo = LoadBitmapA(lib, "RESOURCE_XP_Combo");
    HBITMAP radio = LoadBitmapA(lib, "RESOURCE_XP_RadioButtonNew");
    QImage c = gdi::bitmap(combo)->image, r = gdi::bitmap(radio)->image;
    FreeLibrary(lib);
    // A 19-column copy from each 17-column cell: the gap column on both sides
    // of the button and the gap row above it are white in every look.
    for (int cell = 0; cell < 3; ++cell) {
        int x0 = cell * 17;
        for (int y = 0; y < 18; ++y) {
            EXPECT_EQ(c.pixel(x0, y), qRgb(255, 255, 255)) << cell << "," << y;
            EXPECT_EQ(c.pixel(x0 + 17, y), qRgb(255, 255, 255)) << cell << "," << y;
        }
        for (int x = 0; x < 19; ++x)
            EXPECT_EQ(c.pixel(x0 + x, 0), qRgb(255, 255, 255));
        EXPECT_NE(c.pixel(x0 + 8, 9), qRgb(255, 255, 255)); // the button itself
    }
    // Each radio cell is a disc, mirrored left to right and top to bottom,
    // with the button face in its corners.
    QRgb face = r.pixel(0, 0);
    for (int cell = 0; cell < 8; ++cell) {
        int x0 = cell * 13;
        EXPECT_EQ(r.pixel(x0 + 12, 12), face);
        EXPECT_NE(r.pixel(x0 + 6, 0), face);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                bool out = r.pixel(x0 + x, y) == face;
                ASSERT_EQ(out, r.pixel(x0 + 12 - x, y) == face) << cell;
                ASSERT_EQ(out, r.pixel(x0 + x, 12 - y) == face) << cell;
            }
    }
    DeleteObject(combo);
    DeleteObject(radio);
}
