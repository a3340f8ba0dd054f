#pragma once
// Layout units and pixels for the widgets, on the runtime's one conversion
// (core/numbers.h): a 1490 x 924 window is 326 x 231 pixels.
#include "core/numbers.h"

namespace rt::ui {

inline int unitsToPx(Long units, bool horizontal)
{
    return int(UnitsToPixels(units, horizontal ? XUnitsToPixels : YUnitsToPixels));
}

inline Long pxToUnits(int px, bool horizontal)
{
    return PixelsToUnits(px, horizontal ? XPixelsToUnits : YPixelsToUnits);
}

} // namespace rt::ui
