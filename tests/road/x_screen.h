#pragma once
// The pixels of the X server's screen (the one DISPLAY names), for the walks
// on a compositor that draws its output in a window there: what the user
// sees, whichever client drew it. A null image when no X server answers.
#include <QImage>

namespace road {

QImage grabXScreen();

} // namespace road
