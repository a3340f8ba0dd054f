#pragma once
// The X server (the one DISPLAY names) asked directly, where Qt's answers are
// scaled or the program is a client of another display server.
#include <QImage>
#include <QPoint>

#include <optional>

namespace road {

// The pixels of the screen, for the walks on a compositor that draws its
// output in a window there: what the user sees, whichever client drew it. A
// null image when no X server answers.
QImage grabXScreen();

// Where the X window `window` (a top-level widget's winId on xcb) lies on the
// screen, in the screen's own pixels: a scaled window's device pixels,
// exactly. Nothing when no X server answers.
std::optional<QPoint> xWindowOrigin(unsigned long window);

} // namespace road
