// The shapes of a window at every scale of the screen: the shapes drawn in
// it and the region cut from its rectangle keep to whole logical pixels, up
// to the last column and row, as the program draws them at scale 1.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include "core/numbers.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/scale.h"
#include "runtime/ui/ui_support.h"
#include "ui/ui.h"
#include "win32/user32.h"

namespace {

rt::Long ux(int px) { return rt::PixelsToUnits(px, rt::XPixelsToUnits); }
rt::Long uy(int px) { return rt::PixelsToUnits(px, rt::YPixelsToUnits); }

constexpr QRgb kBack = qRgb(0, 0, 255), kLine = qRgb(255, 0, 0), kFill = qRgb(0, 160, 0);

// A frameless window holding a rectangle of odd size.
struct w_shapes : rt::Window {
    rt::Rectangle* r_1 = nullptr;
    w_shapes() : rt::Window("w_shapes")
    {
        Width = ux(201);
        Height = uy(121);
        WindowType = rt::Popup;
        TitleBar = false;
        BackColor = 0xFF0000; // blue
    }
    void create() override
    {
        r_1 = insert<rt::Rectangle>(ux(10), uy(10), ux(101), uy(25), "r_1");
        r_1->LineColor = 0x0000FF; // red
        r_1->FillColor = 0x00A000;
    }
};
w_shapes* w_shapes_var = nullptr;

class WindowShapesAtScale : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(rt::Open(w_shapes_var), 1);
        w = w_shapes_var;
        uitest::settle();
        ratio = w->widget()->devicePixelRatioF();
    }
    void TearDown() override
    {
        if (rt::IsValid(w_shapes_var))
            rt::Close(w_shapes_var);
        uitest::settle();
    }
    // The logical pixel over device column or row `device`.
    int logicalOf(int device) const { return rt::win32::gdi::logicalLength(device, ratio); }

    w_shapes* w = nullptr;
    qreal ratio = 1.0;
};

TEST_F(WindowShapesAtScale, ADrawnRectangleCoversItsLogicalPixels)
{
    QWidget* shape = w->r_1->widget();
    const QSize logical(101, 25);
    ASSERT_EQ(shape->size(), logical);
    const QImage shown = shape->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), rt::win32::gdi::deviceSize(logical, ratio));
    // The outline on the outermost logical pixels, the fill inside.
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int lx = logicalOf(x), ly = logicalOf(y);
            const bool edge = lx == 0 || ly == 0 || lx == logical.width() - 1 || ly == logical.height() - 1;
            if (shown.pixel(x, y) != (edge ? kLine : kFill) && wrong++ < 3)
                ADD_FAILURE() << "device pixel " << x << "," << y << " of logical " << lx << "," << ly << " is "
                              << std::hex << shown.pixel(x, y);
        }
    EXPECT_EQ(wrong, 0) << "device pixels unlike their logical pixel's";
}

TEST_F(WindowShapesAtScale, TheWindowShowsItsRegionInWholeLogicalPixels)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "X11 cuts the pixels along the mask itself";
    // As the main window makes its shape: a rounded rectangle, an ellipse
    // and a rectangle put together.
    namespace w32 = rt::win32;
    const rt::ULong shape = w32::CreateRoundRectRgn(0, 0, 151, 101, 31, 25);
    const rt::ULong ellipse = w32::CreateEllipticRgn(120, 40, 201, 121);
    const rt::ULong bar = w32::CreateRectRgn(0, 50, 201, 53);
    ASSERT_NE(w32::CombineRgn(shape, shape, ellipse, w32::RGN_OR), 0);
    ASSERT_NE(w32::CombineRgn(shape, shape, bar, w32::RGN_OR), 0);
    const QRegion region = w32::gdi::region(shape)->region;
    w32::SetWindowRgn(w->Handle(), shape, true);
    w32::DeleteObject(ellipse);
    w32::DeleteObject(bar);
    uitest::settle();

    const QImage shown = w->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), rt::win32::gdi::deviceSize(QSize(201, 121), ratio));
    int wrong = 0, inside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at(logicalOf(x), logicalOf(y));
            const bool in = region.contains(at);
            inside += in ? 1 : 0;
            if (qAlpha(shown.pixel(x, y)) != (in ? 255 : 0) && wrong++ < 3)
                ADD_FAILURE() << "device pixel " << x << "," << y << " of logical " << at.x() << "," << at.y()
                              << (in ? " inside" : " outside") << " the region has alpha " << qAlpha(shown.pixel(x, y));
        }
    EXPECT_EQ(wrong, 0) << "device pixels unlike their logical pixel's";
    EXPECT_GT(inside, 0);
    // The region's last column and row show the window's own colour.
    EXPECT_EQ(shown.pixel(shown.width() - 1, rt::win32::gdi::devicePos(80, ratio)) | 0xFF000000, kBack);
    EXPECT_EQ(shown.pixel(rt::win32::gdi::devicePos(160, ratio), shown.height() - 1) | 0xFF000000, kBack);
}

} // namespace
