#pragma once
// Pointer positions on a scaled screen, placed on whole logical pixels by the
// rule the drawing follows (`gdi/scale.h`), before Qt picks the widget that
// gets a press, a release or a move.
//
// A window's events come with the device position divided by the ratio, and
// Qt rounds that to the nearest logical pixel to find the widget under it.
// At a ratio such as 1.5 the rounding and the drawing part ways at every
// other edge: the device pixel just left of a control's first column then
// counts as the control, its last column as its neighbour. The filter moves
// each mouse event of a window at a ratio other than 1 onto the logical pixel
// that holds the device pixel under the pointer, so that every pixel drawn
// for a control takes its presses and no other pixel does.
#include <QObject>

namespace rt::ui {

class PointerPixels : public QObject {
public:
    // Installs the filter on the application, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace rt::ui
