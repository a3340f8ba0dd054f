// The region test window: its shape pixel by pixel, a click inside that
// shows the background colour and closes it, and a click outside its shape
// that never reaches it.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

#include "support/shots.h"
#include "tools/w_test_main.h"
#include "tools_fixture.h"
#include "win32/window_target.h"

using namespace rt;

namespace {

class TestMain : public ToolsTest {
protected:
    // Opens the modal window and runs `act` while it is up; the window is
    // closed afterwards unless `act` closed it.
    void whileOpen(const std::function<void()>& act)
    {
        uitest::whenModal([act](QWidget*) {
            act();
            if (w_test_main)
                Close(w_test_main);
        });
        Open(w_test_main);
        uitest::settle();
    }

    // A press and release delivered to the top-level window as the window
    // system delivers them, so that the window's shape decides who gets it.
    static void systemClick(QWidget* window, QPoint at)
    {
        QWindow* handle = window->windowHandle();
        ASSERT_NE(handle, nullptr);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QGuiApplication::sendEvent(handle, &e);
        }
    }
};

} // namespace

TEST_F(TestMain, TheWindowIsCutToTheCircleInsideTheRectangle)
{
    std::optional<QRegion> region;
    QImage shot;
    whileOpen([&] {
        region = win32::windowFromHandle(w_test_main->Handle())->windowRegion();
        shot = w_test_main->widget()->grab().toImage();
    });
    ASSERT_TRUE(region.has_value());
    // What shows on screen: the window inside its region only.
    QImage shown(shot.size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    {
        QPainter p(&shown);
        p.setClipRegion(*region);
        p.drawImage(0, 0, shot);
    }
    shown.save(testsupport::shotPath("w_test_main.png"));

    // Every pixel whose centre lies clearly inside or outside the circle of
    // radius 150 round (250, 250), cut by x 200..399 and y 200..349.
    int checked = 0;
    for (int y = 0; y < 450; ++y)
        for (int x = 0; x < 450; ++x) {
            const double d = std::hypot(x + 0.5 - 250, y + 0.5 - 250) - 150;
            if (std::abs(d) < 1.0)
                continue;
            const bool inside = d < 0 && x >= 200 && x < 400 && y >= 200 && y < 350;
            ASSERT_EQ(region->contains(QPoint(x, y)), inside) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 200000);
    EXPECT_EQ(region->boundingRect(), QRect(200, 200, 200, 150));
    EXPECT_EQ(dialog.requests().size(), 0u);
}

TEST_F(TestMain, AClickInsideShowsTheBackgroundColourAndCloses)
{
    bool closedByClick = false;
    whileOpen([&] {
        QWidget* window = w_test_main->widget();
        // Outside the shape (inside the window's rectangle): nothing happens.
        systemClick(window, QPoint(150, 150));
        systemClick(window, QPoint(390, 380));
        uitest::settle();
        EXPECT_TRUE(messages().empty());
        ASSERT_NE(w_test_main, nullptr);

        systemClick(window, QPoint(300, 300));
        uitest::settle();
        closedByClick = w_test_main == nullptr;
    });
    EXPECT_TRUE(closedByClick);
    // A window's device context starts with a white background.
    EXPECT_EQ(messages(), std::vector<std::string>{"|16777215"});
    EXPECT_TRUE(runtimeErrors().empty());
}
