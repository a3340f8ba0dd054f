// A window's region decides which presses reach it, also on platforms that
// cannot shape windows.
#include <gtest/gtest.h>

#include <QGuiApplication>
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
