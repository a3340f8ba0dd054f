// Presses on the drawn buttons, one device pixel at a time across each edge
// of their frames, as a pointer on a scaled screen gives them (the device
// position divided by the ratio, through Qt's own input path): each button
// is drawn up to the edges of its frame, every device pixel it is drawn on
// clicks it and none beside it does, at every scale and at places whose
// device edges round either way.
#include <QWindow>

#include <algorithm>
#include <vector>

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
    // they clicked the button whose click count is `clicks`.
    bool clicksAt(QPoint device, const int& clicks)
    {
        QWindow* window = w->widget()->windowHandle();
        const qreal ratio = window->devicePixelRatio();
        const QPointF local(device.x() / ratio, device.y() / ratio);
        const QPointF global = local + QPointF(window->position());
        const int before = clicks;
        // Far apart in time, so that no two presses make a double click.
        time_ += 10000;
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, time_);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, time_ + 50);
        uitest::settle();
        return clicks != before;
    }

private:
    int time_ = 0;
};

// The middle half of a line of `image`, `length` pixels from `start`: the
// column `at` (`down`) or the row `at`.
std::vector<QRgb> middleOf(const QImage& image, bool down, int at, int start, int length)
{
    std::vector<QRgb> line;
    for (int i = start + length / 4; i < start + length - length / 4; ++i)
        line.push_back(image.pixel(down ? QPoint(at, i) : QPoint(i, at)) & 0xFFFFFF);
    return line;
}

TEST_F(PointerAtScale, EveryDevicePixelOfTheFrameClicksAndNoneBesideIt)
{
    const qreal ratio = w->widget()->windowHandle()->devicePixelRatio();
    grad->border = true;
    // Logical places and sizes whose device edges fall on either side of a
    // half, so that the button's own device length is one short of its
    // frame's, one over, or the same.
    struct Place {
        QPoint at;
        QSize size;
    };
    const std::vector<Place> places = {{{139, 77}, {76, 21}}, {{140, 78}, {76, 21}}, {{141, 79}, {77, 22}},
                                       {{142, 80}, {77, 22}}, {{143, 81}, {75, 23}}};
    for (rt::DragObject* button : std::vector<rt::DragObject*>{grad, flat}) {
        int* clicks = button == grad ? &grad->clicks : &flat->clicks;
        for (const Place& place : places) {
            button->Move(ux(place.at.x()), uy(place.at.y()));
            button->Resize(ux(place.size.width()), uy(place.size.height()));
            uitest::settle();
            const QRect logical = button->widget()->geometry();
            const QRect frame = rt::win32::gdi::deviceRect(logical, ratio);
            SCOPED_TRACE(button->ClassName() + " at scale " + std::to_string(ratio) + ", at " +
                         std::to_string(logical.x()) + ", " + std::to_string(logical.y()) + ", " +
                         std::to_string(logical.width()) + " x " + std::to_string(logical.height()));
            // Drawn: each edge line of the frame on the window shows the
            // button's own edge line.
            const QImage shown = w->widget()->grab().toImage();
            const QImage& own = button->surface();
            for (char edge : {'l', 'r', 't', 'b'}) {
                const bool down = edge == 'l' || edge == 'r', near = edge == 'l' || edge == 't';
                const int onWindow = down ? (near ? frame.left() : frame.right()) : (near ? frame.top() : frame.bottom());
                const int onSurface = near ? 0 : (down ? own.width() : own.height()) - 1;
                const int length = down ? std::min(frame.height(), own.height()) : std::min(frame.width(), own.width());
                EXPECT_EQ(middleOf(shown, down, onWindow, down ? frame.top() : frame.left(), length),
                          middleOf(own, down, onSurface, 0, length))
                    << "edge " << edge;
            }
            // Clicked: three device pixels either side of each edge, on the
            // lines through the middle.
            const int midX = frame.center().x(), midY = frame.center().y();
            for (int d = -3; d <= 3; ++d) {
                for (int x : {frame.left() + d, frame.right() + d})
                    EXPECT_EQ(clicksAt({x, midY}, *clicks), frame.contains(x, midY)) << "device x " << x;
                for (int y : {frame.top() + d, frame.bottom() + d})
                    EXPECT_EQ(clicksAt({midX, y}, *clicks), frame.contains(midX, y)) << "device y " << y;
            }
        }
    }
}

} // namespace
} // namespace buttontest
