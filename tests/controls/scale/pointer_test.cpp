// Presses on a drawn button, one device pixel at a time across each edge of
// its frame, as a pointer on a scaled screen gives them (the device position
// divided by the ratio, through Qt's own input path): every device pixel the
// button is drawn on clicks it and none beside it does, at every scale.
#include <QWindow>

#include "controls/buttons/button_fixture.h"
#include "gdi/scale.h"

// Qt's entry for input as a window system hands it over (QtTest uses it).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace buttontest {
namespace {

class PointerAtScale : public ButtonTest {
protected:
    // A press and a release at device pixel `device` of the window: whether
    // they clicked the gradient button.
    bool clicksAt(QPoint device)
    {
        QWindow* window = w->widget()->windowHandle();
        const qreal ratio = window->devicePixelRatio();
        const QPointF local(device.x() / ratio, device.y() / ratio);
        const QPointF global = local + QPointF(window->position());
        const int before = grad->clicks;
        // Far apart in time, so that no two presses make a double click.
        time_ += 10000;
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, time_);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, time_ + 50);
        uitest::settle();
        return grad->clicks != before;
    }

private:
    int time_ = 0;
};

TEST_F(PointerAtScale, EveryDevicePixelOfTheFrameClicksAndNoneBesideIt)
{
    const qreal ratio = w->widget()->windowHandle()->devicePixelRatio();
    grad->border = true;
    // Logical places whose device edges fall on either side of a half.
    for (QPoint at : {QPoint(139, 77), QPoint(140, 78), QPoint(141, 79)}) {
        grad->Move(ux(at.x()), uy(at.y()));
        grad->Resize(ux(76), uy(21));
        uitest::settle();
        const QRect logical = grad->widget()->geometry();
        const QRect frame = rt::win32::gdi::deviceRect(logical, ratio);
        SCOPED_TRACE("scale " + std::to_string(ratio) + ", button at " + std::to_string(logical.x()) + ", " +
                     std::to_string(logical.y()));
        // Three device pixels either side of each edge, on the lines through
        // the middle.
        const int midX = frame.center().x(), midY = frame.center().y();
        for (int d = -3; d <= 3; ++d) {
            for (int x : {frame.left() + d, frame.right() + d})
                EXPECT_EQ(clicksAt({x, midY}), frame.contains(x, midY)) << "device x " << x;
            for (int y : {frame.top() + d, frame.bottom() + d})
                EXPECT_EQ(clicksAt({midX, y}), frame.contains(midX, y)) << "device y " << y;
        }
    }
}

} // namespace
} // namespace buttontest
