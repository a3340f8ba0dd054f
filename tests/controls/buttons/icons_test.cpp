// The drawn buttons' pictures: the icon side taken from the button, icons
// from icon files, bitmap files and stock picture names, and the handles
// that set-up and resizing make and free.
#include <QFile>

#include <set>

#include "button_fixture.h"
#include "gdi/objects.h"
#include "report/report.h"
#include "win32/handles.h"

namespace buttontest {
namespace {

using rt::win32::HandleKind;

QSize iconSize(rt::Long handle)
{
    rt::win32::gdi::Icon* icon = rt::win32::gdi::icon(rt::ULong(handle));
    return icon ? icon->image.size() : QSize();
}

class Icons : public ButtonTest {};

TEST_F(Icons, AutomaticSideIsAMultipleOf8Within90PercentOfTheShorterSide)
{
    struct Case {
        int width, height;
        rt::Integer side;
    };
    // Whole pixels of 0.9 x the shorter side are truncated: 44 gives 39, so 32.
    const Case cases[] = {{100, 30, 24}, {23, 60, 16}, {75, 75, 64}, {120, 100, 88}, {9, 40, 8},
                          {40, 8, 0},    {100, 44, 32}};
    for (const Case& c : cases) {
        flat->Resize(ux(c.width), uy(c.height));
        EXPECT_EQ(flat->of_getpicsize(), c.side) << c.width << " x " << c.height;
        EXPECT_EQ(flat->picside(), c.side) << c.width << " x " << c.height;
    }
}

TEST_F(Icons, FixedSideGrowsAButtonTooSmallForIt)
{
    grad->Resize(ux(100), uy(24));
    rt::Long width = grad->Width;
    grad->picsize = 32;
    EXPECT_EQ(grad->of_getpicsize(), 32);
    EXPECT_EQ(rt::Long(grad->Height), uy(32) + 2);
    EXPECT_EQ(rt::Long(grad->Width), width);
    grad->Resize(ux(20), uy(40));
    grad->of_init_draw(grad->normalpicname);
    EXPECT_EQ(rt::Long(grad->Width), ux(32) + 2);
    EXPECT_EQ(grad->picside(), 32);
}

TEST_F(Icons, PicturesFromNames)
{
    writeIcon("red.ico", 32, QColor(255, 0, 0));
    // A 48-pixel bitmap with a magenta background and a blue middle.
    QImage bmp(48, 48, QImage::Format_RGB32);
    bmp.fill(QColor(255, 0, 255));
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            bmp.setPixelColor(x, y, QColor(0, 0, 255));
    mkdir("pics.ico");
    for (const char* name : {"pic.bmp", "pic!.bmp", "pics.ico/pic.bmp"})
        ASSERT_TRUE(bmp.save(QString::fromStdString(host(name)), "BMP")) << name;

    struct Case {
        const char* name;
        QSize size; // empty: no icon
    };
    const Case cases[] = {
        {"D:\\ico\\red.ico", {24, 24}},
        {"D:\\ICO\\RED.ICO", {24, 24}},     // the kind test ignores case
        {"D:\\pic.bmp", {24, 24}},
        {"D:\\pic!.bmp", {24, 24}},         // a file, not a stock picture
        {"D:\\pics.ico\\pic.bmp", {}},      // ".ico" in the folder: loaded as an icon, which fails
        {"D:\\ico\\none.ico", {}},
        {"Save!", {16, 16}},                // a stock bitmap: 16 pixels whatever is asked
        {"Information!", {32, 32}},         // a stock icon: the system's icon size
        {"NoSuchPicture!", {}},
        {"", {}},
        {"D:\\ico\\red.png", {}},
    };
    // A bitmap made into an icon, and the DCs that read its mask colour, do
    // not outlive the call.
    const std::size_t bitmaps = rt::win32::liveHandleCount(HandleKind::Bitmap);
    const std::size_t dcs = rt::win32::liveHandleCount(HandleKind::DC);
    for (const Case& c : cases) {
        rt::Long h = flat->of_geticonhandle(c.name, 24);
        if (c.size.isEmpty()) {
            EXPECT_EQ(h, 0) << c.name;
            continue;
        }
        EXPECT_TRUE(rt::win32::isHandle(rt::ULong(h), HandleKind::Icon)) << c.name;
        EXPECT_EQ(iconSize(h), c.size) << c.name;
        rt::win32::DestroyIcon(rt::ULong(h));
        EXPECT_EQ(rt::win32::liveHandleCount(HandleKind::Bitmap), bitmaps) << c.name;
        EXPECT_EQ(rt::win32::liveHandleCount(HandleKind::DC), dcs) << c.name;
    }

    // The bitmap's top-left colour is transparent, scaled with it.
    rt::Long h = grad->of_geticonhandle("D:\\pic.bmp", 24);
    QImage icon = rt::win32::gdi::icon(rt::ULong(h))->image;
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(23, 23)), 0);
    EXPECT_EQ(QColor::fromRgba(icon.pixel(12, 12)), QColor(0, 0, 255));
    rt::win32::DestroyIcon(rt::ULong(h));
}

TEST_F(Icons, StockPictureKinds)
{
    rt::Integer type = 7;
    EXPECT_EQ(grad->of_getstockicon("", type), -1);
    EXPECT_EQ(type, 7);
    EXPECT_GT(grad->of_getstockicon("Save!", type), 0);
    EXPECT_EQ(type, 0);
    EXPECT_GT(grad->of_getstockicon("Information!", type), 0);
    EXPECT_EQ(type, 1);
    // Known neither as bitmap nor as icon: no picture, and the type says icon.
    type = 0;
    EXPECT_LE(grad->of_getstockicon("NoSuchPicture!", type), 0);
    EXPECT_EQ(type, 1);
}

TEST_F(Icons, StockTableOfOlderRuntimes)
{
    struct Case {
        const char* name;
        rt::Long id;
    };
    const Case cases[] = {{"Save!", 1452},   {"Print!", 1438},   {"Custom023!", 2454}, {"Where!", 2130},
                          {"Asterisk!", 0},  {"Rectangle!", 0},  {"NoSuchPicture!", -1},
                          {"save!", -1},     {"Save", -1}};
    for (const Case& c : cases) {
        rt::Integer type = 7;
        EXPECT_EQ(drawnbutton::stockPictureFromTable(c.name, type), c.id) << c.name;
        EXPECT_EQ(type, c.id >= 0 ? 0 : 7) << c.name;
    }
    rt::ReportStore table;
    table.setDataObject("d_bitmapstock");
    EXPECT_EQ(table.RowCount(), 464);
}

TEST_F(Icons, ResizesAndRepeatedSetUpsFreeWhatTheyReplace)
{
    const std::string normal = writeIcon("red.ico", 32, QColor(255, 0, 0));
    const std::string hovered = writeIcon("blue.ico", 32, QColor(0, 0, 255));
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(QColor(200, 100, 50));
    ASSERT_TRUE(tile.save(QString::fromStdString(host("face.bmp")), "BMP"));

    grad->normalpicname = normal;
    grad->mmovepicname = hovered;
    grad->pushdowninvertgradient = true;
    flat->normalpicname = normal;
    flat->mmovepicname = hovered;
    flat->bkbmpname = "D:\\face.bmp";

    std::set<rt::ULong> icons, brushes;
    auto note = [&] {
        for (rt::ULong h : {grad->normalpic(), grad->movepic(), flat->normalpic(), flat->movepic()})
            icons.insert(h);
        for (rt::Long h : {grad->facebrush(), grad->downbrush(), flat->facebrush()})
            brushes.insert(rt::ULong(h));
    };
    for (int i = 0; i < 40; ++i) {
        if (i % 4 == 3) {
            grad->of_init_draw(grad->normalpicname);
            flat->of_init_draw(flat->normalpicname);
        } else {
            grad->Resize(ux(90 + i % 7), uy(30 + i % 5));
            flat->Resize(ux(90 + i % 6), uy(30 + i % 3));
        }
        uitest::settle();
        note();
    }
    const std::set<rt::ULong> liveIcons{grad->normalpic(), grad->movepic(), flat->normalpic(), flat->movepic()};
    const std::set<rt::ULong> liveBrushes{rt::ULong(grad->facebrush()), rt::ULong(grad->downbrush()),
                                          rt::ULong(flat->facebrush())};
    EXPECT_EQ(liveIcons.size(), 4u);
    EXPECT_EQ(liveBrushes.size(), 3u);
    EXPECT_GT(icons.size(), 4u);
    for (rt::ULong h : icons)
        EXPECT_EQ(rt::win32::isHandle(h, HandleKind::Icon), liveIcons.count(h) == 1) << h;
    for (rt::ULong h : brushes)
        EXPECT_EQ(rt::win32::isHandle(h, HandleKind::Brush), liveBrushes.count(h) == 1) << h;

    // Releasing twice frees nothing twice; the destructor frees the rest.
    flat->of_destroyrc();
    flat->of_destroyrc();
    EXPECT_EQ(flat->facebrush(), -1);
    EXPECT_EQ(flat->normalpic(), 0u);
    rt::Close(w_buttons_var);
    uitest::settle();
    for (rt::ULong h : liveIcons)
        EXPECT_FALSE(rt::win32::isHandle(h, HandleKind::Icon)) << h;
    for (rt::ULong h : liveBrushes)
        EXPECT_FALSE(rt::win32::isHandle(h, HandleKind::Brush)) << h;
}

// A button that goes without its destructor event (it never stood on an open
// window) frees its face brush all the same.
TEST_F(Icons, AButtonGoneWithoutItsDestructorEventFreesItsFaceBrush)
{
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(QColor(50, 100, 200));
    ASSERT_TRUE(tile.save(QString::fromStdString(host("lone.bmp")), "BMP"));
    const std::size_t brushes = rt::win32::liveHandleCount(HandleKind::Brush);
    {
        cb_flat_t lone("cb_lone");
        lone.of_loadbkbmp("D:\\lone.bmp");
        ASSERT_NE(lone.facebrush(), -1);
        EXPECT_EQ(rt::win32::liveHandleCount(HandleKind::Brush), brushes + 1);
    }
    EXPECT_EQ(rt::win32::liveHandleCount(HandleKind::Brush), brushes);
}

TEST_F(Icons, HoverIconShowsWhileHoveredOrPressed)
{
    const QColor red(255, 0, 0), blue(0, 0, 255);
    grad->normalpicname = writeIcon("red.ico", 32, red);
    grad->Resize(ux(100), uy(30));
    auto has = [](const QImage& img, QColor c) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    // Without a hover picture the normal icon shows throughout.
    hover(grad, {50, 10});
    EXPECT_TRUE(has(shot(grad), red));
    hover(grad, {-5, -5});
    grad->mmovepicname = writeIcon("blue.ico", 32, blue);
    grad->of_init_draw(grad->normalpicname);
    EXPECT_TRUE(has(shot(grad), red));
    hover(grad, {50, 10});
    QImage hovered = shot(grad);
    EXPECT_TRUE(has(hovered, blue));
    EXPECT_FALSE(has(hovered, red));
    press(grad, {50, 10});
    EXPECT_TRUE(has(shot(grad), blue));
    release(grad, {50, 10});
    EXPECT_TRUE(has(shot(grad), red));
}

} // namespace
} // namespace buttontest
