// Drawing on a surface that holds more device pixels than logical ones (a
// screen at a scale of 1.25, 1.5, 1.75 or 2): every call still means logical
// pixels, so what a call draws at a ratio is what it draws at ratio 1 with
// each logical pixel a block of the device pixels under it, and reading
// pixels back gives the logical ones, up to the last column and row.
#include <gtest/gtest.h>

#include <functional>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/scale.h"

using namespace rt;
using namespace rt::win32;

namespace {

constexpr int kWidth = 24, kHeight = 16;
// The scales of the screens the program meets: whole and fractional.
constexpr qreal kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0};

// A memory DC holding a colour bitmap of the given pixels.
struct BitmapDC {
    HDC hdc = CreateCompatibleDC(0);
    HBITMAP bmp;
    HGDIOBJ old;
    explicit BitmapDC(const QImage& pixels) : bmp(gdi::newBitmap(pixels, false)), old(SelectObject(hdc, bmp)) {}
    ~BitmapDC()
    {
        SelectObject(hdc, old);
        DeleteObject(bmp);
        DeleteDC(hdc);
    }
    const QImage& image() const { return gdi::bitmap(bmp)->image; }
};

// White, kWidth x kHeight logical pixels at `ratio`.
QImage blank(qreal ratio)
{
    QImage img(gdi::deviceSize(QSize(kWidth, kHeight), ratio), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::white);
    return img;
}

// Stripes of two colours, 8 x 8 at ratio 1.
QImage stripes()
{
    QImage img(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, (x + 2 * y) % 3 == 0 ? qRgb(200, 0, 0) : qRgb(0, 0, 120));
    return img;
}

// FillRect with a solid brush of `colour`.
void fill(HDC hdc, RECT r, ULong colour)
{
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(hdc, r, b);
    DeleteObject(b);
}

void withBrush(HDC hdc, HBRUSH brush, const std::function<void()>& draw)
{
    HGDIOBJ old = SelectObject(hdc, brush);
    draw();
    SelectObject(hdc, old);
    DeleteObject(brush);
}

void withPen(HDC hdc, HPEN pen, const std::function<void()>& draw)
{
    HGDIOBJ old = SelectObject(hdc, pen);
    draw();
    SelectObject(hdc, old);
    DeleteObject(pen);
}

} // namespace

TEST(DrawingAtScale, DrawingAtAnyRatioIsRatio1InBlocks)
{
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
    };
    const Case cases[] = {
        {"SetPixel", [](HDC dc) { SetPixel(dc, 3, 4, 0x0000FF); SetPixel(dc, 23, 15, 0x00FF00); }},
        {"LineTo", [](HDC dc) { MoveToEx(dc, 1, 1); LineTo(dc, 20, 9); LineTo(dc, 2, 14); }},
        {"FillRect", [](HDC dc) {
             fill(dc, RECT{2, 3, 17, 11}, 0x336699);
         }},
        {"FrameRect", [](HDC dc) {
             RECT r{1, 2, 20, 13};
             HBRUSH b = CreateSolidBrush(0x112233);
             FrameRect(dc, r, b);
             DeleteObject(b);
         }},
        {"DrawEdge", [](HDC dc) {
             RECT r{0, 0, 22, 14};
             DrawEdge(dc, r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
             RECT s{4, 4, 12, 10};
             DrawEdge(dc, s, BDR_SUNKENOUTER, BF_RECT);
         }},
        {"DrawFocusRect", [](HDC dc) {
             RECT r{2, 2, 19, 12};
             DrawFocusRect(dc, r);
         }},
        {"Rectangle", [](HDC dc) {
             withPen(dc, CreatePen(PS_SOLID, 1, 0x0000AA), [&] {
                 withBrush(dc, CreateSolidBrush(0x88CC88), [&] { Rectangle(dc, 3, 2, 18, 12); });
             });
         }},
        {"Pattern brush from a bitmap of ratio 1", [](HDC dc) {
             BitmapDC stripes(::stripes());
             RECT r{1, 1, 21, 15};
             HBRUSH b = CreatePatternBrush(stripes.bmp);
             FillRect(dc, r, b);
             DeleteObject(b);
         }},
        {"Pattern brush from a compatible bitmap", [](HDC dc) {
             // As the gradient buttons make their face: rows filled one by
             // one on a bitmap like the surface, then tiled as a brush.
             HDC mem = CreateCompatibleDC(dc);
             HBITMAP bmp = CreateCompatibleBitmap(dc, kWidth, kHeight);
             HGDIOBJ old = SelectObject(mem, bmp);
             for (int y = 0; y < kHeight; ++y) {
                 fill(mem, RECT{0, y, kWidth, y + 1}, ULong(200 << 16 | (240 - 5 * y) << 8 | (255 - 9 * y)));
             }
             HBRUSH face = CreatePatternBrush(bmp);
             SelectObject(mem, old);
             DeleteObject(bmp);
             DeleteDC(mem);
             RECT r{0, 0, kWidth, kHeight};
             FillRect(dc, r, face);
             DeleteObject(face);
         }},
        {"PATCOPY with a pattern", [](HDC dc) {
             BitmapDC stripes(::stripes());
             withBrush(dc, CreatePatternBrush(stripes.bmp), [&] { BitBlt(dc, 2, 3, 15, 9, 0, 0, 0, PATCOPY); });
         }},
        {"BitBlt from a bitmap of ratio 1", [](HDC dc) {
             BitmapDC stripes(::stripes());
             BitBlt(dc, 5, 4, 8, 8, stripes.hdc, 0, 0, SRCCOPY);
             BitBlt(dc, 14, 2, 6, 5, stripes.hdc, 2, 1, SRCINVERT);
         }},
        {"StretchBlt mirrored from a bitmap of ratio 1", [](HDC dc) {
             BitmapDC stripes(::stripes());
             StretchBlt(dc, 20, 1, -16, 12, stripes.hdc, 0, 0, 8, 6, SRCCOPY);
         }},
        {"BitBlt within the surface", [](HDC dc) {
             fill(dc, RECT{0, 0, 6, 5}, 0x4080C0);
             SetPixel(dc, 2, 2, 0x000000);
             BitBlt(dc, 9, 7, 6, 5, dc, 0, 0, SRCCOPY);
         }},
        {"BitBlt through a compatible bitmap", [](HDC dc) {
             HDC mem = CreateCompatibleDC(dc);
             HBITMAP bmp = CreateCompatibleBitmap(dc, 10, 6);
             HGDIOBJ old = SelectObject(mem, bmp);
             fill(mem, RECT{0, 0, 10, 6}, 0x20A040);
             SetPixel(mem, 4, 3, 0xFFFFFF);
             BitBlt(dc, 7, 5, 10, 6, mem, 0, 0, SRCCOPY);
             SelectObject(mem, old);
             DeleteObject(bmp);
             DeleteDC(mem);
         }},
    };
    for (qreal ratio : kRatios) {
        if (ratio == 1.0)
            continue;
        // The logical pixel over each device column and row.
        auto logicalOf = [ratio](int device) { return gdi::logicalLength(device, ratio); };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << ratio);
            BitmapDC one(blank(1)), scaled(blank(ratio));
            c.draw(one.hdc);
            c.draw(scaled.hdc);
            const QImage& a = one.image();
            const QImage& b = scaled.image();
            ASSERT_EQ(b.size(), gdi::deviceSize(a.size(), ratio));
            int wrong = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x)
                    if (b.pixel(x, y) != a.pixel(logicalOf(x), logicalOf(y)) && wrong++ < 3)
                        ADD_FAILURE() << "device pixel " << x << "," << y << " is " << std::hex << b.pixel(x, y)
                                      << ", the logical pixel " << a.pixel(logicalOf(x), logicalOf(y));
            // Read back, a pixel is the logical one.
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (GetPixel(scaled.hdc, x, y) != GetPixel(one.hdc, x, y) && wrong++ < 3)
                        ADD_FAILURE() << "GetPixel " << x << "," << y;
            EXPECT_EQ(GetPixel(scaled.hdc, kWidth, 0), CLR_INVALID);
            EXPECT_EQ(GetPixel(scaled.hdc, 0, kHeight), CLR_INVALID);
        }
    }
}

TEST(DrawingAtScale, LogicalAndDeviceLengthsConvertBackToEachOther)
{
    for (qreal ratio : kRatios)
        for (int n = 0; n <= 2000; ++n) {
            const int device = gdi::devicePos(n, ratio);
            ASSERT_EQ(gdi::logicalLength(device, ratio), n) << n << " at " << ratio;
            // Every logical pixel covers at least one device pixel.
            ASSERT_GT(gdi::devicePos(n + 1, ratio), device) << n << " at " << ratio;
        }
}

TEST(DrawingAtScale, TheLastPixelOfACompatibleBitmapIsSetAndRead)
{
    for (qreal ratio : kRatios) {
        SCOPED_TRACE(testing::Message() << "at " << ratio);
        BitmapDC surface(blank(ratio));
        HDC mem = CreateCompatibleDC(surface.hdc);
        HBITMAP bmp = CreateCompatibleBitmap(surface.hdc, 101, 11);
        ASSERT_NE(bmp, 0u);
        HGDIOBJ old = SelectObject(mem, bmp);
        const QImage& image = gdi::bitmap(bmp)->image;
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(gdi::logicalSize(image.size(), ratio), QSize(101, 11));
        EXPECT_EQ(SetPixel(mem, 100, 10, 0x0080FF), 0x0080FFu);
        EXPECT_EQ(GetPixel(mem, 100, 10), 0x0080FFu);
        EXPECT_EQ(GetPixel(mem, 99, 10), 0x000000u);
        // The pixel fills the device pixels up to the bitmap's last ones.
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(0xFF, 0x80, 0x00));
        EXPECT_EQ(SetPixel(mem, 101, 10, 0x0080FF), CLR_INVALID);
        EXPECT_EQ(GetPixel(mem, 100, 11), CLR_INVALID);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
    }
}

TEST(DrawingAtScale, CompatibleBitmapsTakeTheRatioOfTheirSurface)
{
    BitmapDC two(blank(2));
    HBITMAP bmp = CreateCompatibleBitmap(two.hdc, 10, 7);
    ASSERT_NE(bmp, 0u);
    EXPECT_EQ(gdi::bitmap(bmp)->image.size(), QSize(20, 14));
    EXPECT_EQ(gdi::bitmap(bmp)->image.devicePixelRatio(), 2.0);
    DeleteObject(bmp);
    // A DC's first bitmap is the 1 x 1 monochrome one: what is compatible
    // with it is plain.
    HDC mem = CreateCompatibleDC(two.hdc);
    HBITMAP plain = CreateCompatibleBitmap(mem, 10, 7);
    EXPECT_EQ(gdi::bitmap(plain)->image.size(), QSize(10, 7));
    DeleteObject(plain);
    DeleteDC(mem);
}

TEST(DrawingAtScale, IconsAreDrawnFromTheFrameForTheDevicePixels)
{
    // An icon that knows its look at any size: red at 16 pixels, blue above.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    HICON icon = gdi::newIcon(red, [](int w, int h) {
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(w > 16 ? QColor(0, 0, 255) : QColor(255, 0, 0));
        return img;
    });
    struct Row {
        int ratio;
        ULong colour;
    };
    for (const Row& row : {Row{1, 0x0000FF}, Row{2, 0xFF0000}}) {
        BitmapDC dc(blank(row.ratio));
        ASSERT_TRUE(DrawIconEx(dc.hdc, 4, 0, icon, 16, 16, 0, 0, DI_NORMAL));
        EXPECT_EQ(GetPixel(dc.hdc, 4, 0), row.colour) << row.ratio;
        EXPECT_EQ(GetPixel(dc.hdc, 19, 15), row.colour) << row.ratio;
        EXPECT_EQ(GetPixel(dc.hdc, 20, 15), 0xFFFFFFu) << row.ratio;
        EXPECT_EQ(GetPixel(dc.hdc, 3, 0), 0xFFFFFFu) << row.ratio;
    }
    DestroyIcon(icon);
}
