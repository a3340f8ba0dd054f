// Pictures from files and modules, image lists with a mask colour, icons
// drawn normally and disabled.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "runtime/win32/fake_window.h"
#include "win32/modules.h"
#include "win32/user32.h"

using namespace rt;
using namespace rt::win32;

namespace {

// The Windows form of a host path: "C:" and backslashes.
std::string windowsPath(const QString& hostPath)
{
    QString p = hostPath;
    p.replace('/', '\\');
    return ("C:" + p).toStdString();
}

// A 48 x 48 bitmap: magenta background (the top-left colour) and a blue square.
QString writeBitmap(const QTemporaryDir& dir)
{
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            img.setPixel(x, y, qRgb(0, 0, 255));
    QString path = dir.filePath("pic.bmp");
    EXPECT_TRUE(img.save(path, "BMP"));
    return path;
}

} // namespace

TEST(Images, BitmapFileBecomesAMaskedIconThroughAnImageList)
{
    QTemporaryDir dir;
    std::string path = windowsPath(writeBitmap(dir));
    HBITMAP bmp = LoadImageA(0, path, IMAGE_BITMAP, 24, 24, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    ASSERT_NE(bmp, 0u);
    // The mask colour is the top-left pixel, read through a memory DC.
    HDC display = CreateDCA("DISPLAY");
    HDC mem = CreateCompatibleDC(display);
    HGDIOBJ previous = SelectObject(mem, bmp);
    ULong mask = GetPixel(mem, 0, 0);
    EXPECT_EQ(mask, 0xFF00FFu);
    SelectObject(mem, previous);
    DeleteDC(mem);
    DeleteDC(display);

    HIMAGELIST list = RTImageList_Create(24, 24, ILC_COLOR32 | ILC_MASK, 4, 4);
    Long index = RTImageList_AddMasked(list, bmp, mask);
    EXPECT_EQ(index, 0);
    HICON icon = RTImageList_GetIcon(list, index, ILD_TRANSPARENT);
    ASSERT_NE(icon, 0u);
    EXPECT_TRUE(RTImageList_Destroy(list));
    EXPECT_TRUE(DeleteObject(bmp));

    testing_support::FakeWindow w(30, 30);
    HDC hdc = GetDC(w.hwnd);
    EXPECT_TRUE(DrawIconEx(hdc, 2, 2, icon, 24, 24, 0, 0, DI_NORMAL));
    EXPECT_EQ(w.pixel(3, 3), 0xFFFFFFu);   // masked: the window shows through
    EXPECT_EQ(w.pixel(14, 14), 0xFF0000u); // the blue square, scaled to half
    EXPECT_EQ(w.pixel(9, 9), 0xFFFFFFu);

    // Disabled: only the embossed shape, none of the picture's own colours.
    testing_support::FakeWindow d(30, 30);
    HDC hdc2 = GetDC(d.hwnd);
    EXPECT_TRUE(DrawStateA(hdc2, 0, 0, icon, 0, 2, 2, 0, 0, DST_ICON | DSS_DISABLED));
    bool anyBlue = false, anyInk = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            anyBlue |= d.pixel(x, y) == 0xFF0000u;
            anyInk |= d.pixel(x, y) != 0xFFFFFFu;
        }
    EXPECT_FALSE(anyBlue);
    EXPECT_TRUE(anyInk);
    EXPECT_FALSE(DrawStateA(hdc2, 0, 0, 0, 0, 2, 2, 0, 0, DST_ICON | DSS_DISABLED)); // no icon, nothing drawn
    ReleaseDC(w.hwnd, hdc);
    ReleaseDC(d.hwnd, hdc2);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Images, FileKindsAreCheckedAndMissingFilesGiveNothing)
{
    QTemporaryDir dir;
    QString bmpPath = writeBitmap(dir);
    // A bitmap is not an icon, whatever its name says.
    EXPECT_EQ(LoadImageA(0, windowsPath(bmpPath), IMAGE_ICON, 16, 16, LR_LOADFROMFILE), 0u);
    EXPECT_EQ(LoadImageA(0, windowsPath(dir.filePath("none.bmp")), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(Qt::red);
    ASSERT_TRUE(pic.save(dir.filePath("pic.jpg"), "JPG"));
    EXPECT_EQ(LoadImageA(0, windowsPath(dir.filePath("pic.jpg")), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0u);
    // An icon file at the asked size.
    QImage ico(32, 32, QImage::Format_ARGB32);
    ico.fill(Qt::transparent);
    ASSERT_TRUE(ico.save(dir.filePath("a.ico"), "ICO"));
    HICON icon = LoadImageA(0, windowsPath(dir.filePath("a.ico")), IMAGE_ICON, 16, 16, LR_LOADFROMFILE);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(gdi::icon(icon)->image.size(), QSize(16, 16));
    DestroyIcon(icon);
    // A bitmap file at its own size.
    HBITMAP own = LoadImageA(0, windowsPath(bmpPath), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(own, 0u);
    EXPECT_EQ(gdi::bitmap(own)->image.size(), QSize(48, 48));
    DeleteObject(own);
}

TEST(Images, StockPicturesOfTheRuntimeModule)
{
    Long save = RT_ResGetBitmapID("Save!");
    EXPECT_GT(save, 0);
    EXPECT_EQ(RT_ResGetBitmapID("save!"), save);
    EXPECT_LE(RT_ResGetBitmapID("NoSuchPicture!"), 0);
    EXPECT_LE(RT_ResGetBitmapID("Information!"), 0);
    Long info = RT_ResGetIconID("Information!");
    EXPECT_GT(info, 0);
    EXPECT_LE(RT_ResGetIconID("NoSuchPicture!"), 0);

    HMODULE rt = LoadLibraryA("RTVM90.DLL");
    ASSERT_NE(rt, 0u);
    HBITMAP bmp = LoadBitmapA(rt, ULong(save));
    ASSERT_NE(bmp, 0u);
    EXPECT_EQ(gdi::bitmap(bmp)->image.size(), QSize(16, 16));
    HICON icon = LoadImageA(rt, ULong(info), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(gdi::icon(icon)->image.size(), QSize(32, 32));
    EXPECT_EQ(LoadBitmapA(rt, 1u), 0u);
    DestroyIcon(icon);
    DeleteObject(bmp);
    EXPECT_TRUE(FreeLibrary(rt));
    EXPECT_FALSE(FreeLibrary(rt));
    EXPECT_EQ(GetModuleHandleA("rtvm90.dll"), 0u);
}
