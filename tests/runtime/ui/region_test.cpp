// A window's region decides which presses reach it, also on platforms that
// cannot shape windows, and what of the window shows where the platform
// keeps the pixels of a masked window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>

#include "gdi/gdi.h"
#include "ui/ui.h"
#include "ui_support.h"
#include "win32/user32.h"

namespace {

struct w_shaped : rt::Window {
    int clicks = 0;
    w_shaped() : rt::Window("w_shaped")
    {
        Width = 1000;
        Height = 800;
        WindowType = rt::Popup;
        TitleBar = false;
    }
    rt::Long clicked(rt::ULong, rt::Integer, rt::Integer) override
    {
        ++clicks;
        return 0;
    }
};
w_shaped* w_shaped_var = nullptr;

// A window with a button where its region will not reach.
struct w_cut : rt::Window {
    rt::CommandButton* cb_corner = nullptr;
    w_cut() : rt::Window("w_cut")
    {
        Width = 1000;
        Height = 800;
        WindowType = rt::Popup;
        TitleBar = false;
        BackColor = 0x0000FF;
    }
    void create() override { cb_corner = insert<rt::CommandButton>(700, 600, 250, 150); }
};
w_cut* w_cut_var = nullptr;

void pressAt(QWidget* window, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window->windowHandle(), &e);
    }
}

} // namespace

TEST(WindowRegion, PressesOutsideTheRegionDoNotReachTheWindow)
{
    ASSERT_EQ(rt::Open(w_shaped_var), 1);
    QWidget* window = w_shaped_var->widget();
    pressAt(window, QPoint(5, 5));
    EXPECT_EQ(w_shaped_var->clicks, 1);

    rt::win32::SetWindowRgn(w_shaped_var->Handle(), rt::win32::CreateEllipticRgn(0, 0, 100, 100), true);
    pressAt(window, QPoint(5, 5));   // the ellipse's bounding corner
    pressAt(window, QPoint(150, 50)); // right of it
    EXPECT_EQ(w_shaped_var->clicks, 1);
    pressAt(window, QPoint(50, 50));
    EXPECT_EQ(w_shaped_var->clicks, 2);

    // Without a region the whole rectangle takes presses again.
    rt::win32::SetWindowRgn(w_shaped_var->Handle(), 0, true);
    pressAt(window, QPoint(150, 50));
    EXPECT_EQ(w_shaped_var->clicks, 3);
    rt::Close(w_shaped_var);
    uitest::settle();
}

TEST(WindowRegion, OnlyTheRegionShowsInTheWindowsOwnRendering)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "X11 cuts the pixels along the mask itself";
    ASSERT_EQ(rt::Open(w_cut_var), 1);
    QWidget* window = w_cut_var->widget();
    rt::win32::SetWindowRgn(w_cut_var->Handle(), rt::win32::CreateEllipticRgn(0, 0, 100, 100), true);
    // A widget made after the window got its region is cut as well.
    auto* later = new QWidget(window);
    later->setAutoFillBackground(true);
    later->setGeometry(0, 150, 60, 40);
    later->show();
    uitest::settle();

    const QPoint corner = w_cut_var->cb_corner->widget()->geometry().center();
    ASSERT_GT(corner.x(), 100);
    struct Case {
        const char* where;
        QPoint at;
        bool shows;
    } cases[] = {
        {"the middle of the ellipse", QPoint(50, 50), true},
        {"its bounding corner", QPoint(5, 5), false},
        {"right of it", QPoint(150, 50), false},
        {"the button outside it", corner, false},
        {"the widget made later", later->geometry().center(), false},
    };
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(qAlpha(shown.pixel(c.at)), c.shows ? 255 : 0);
    }
    EXPECT_EQ(QColor(shown.pixel(50, 50)), QColor(Qt::red));

    // Without a region the whole rectangle shows again.
    rt::win32::SetWindowRgn(w_cut_var->Handle(), 0, true);
    uitest::settle();
    const QImage whole = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(qAlpha(whole.pixel(c.at)), 255);
    }
    rt::Close(w_cut_var);
    uitest::settle();
}
