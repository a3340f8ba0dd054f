#pragma once
// Layout units and pixels: one horizontal unit is 7/32 pixel, one vertical
// unit 1/4 pixel (96 dpi, 7x16 system font). Conversions round to the
// nearest pixel or unit, so a 1490 x 924 window is 326 x 231 pixels.
#include "core/types.h"

namespace rt::ui {

inline int unitsToPx(Long units, bool horizontal)
{
    const long long num = horizontal ? 7 : 1;
    const long long den = horizontal ? 32 : 4;
    long long v = (long long)units * num;
    // round half away from zero
    return int(v >= 0 ? (v + den / 2) / den : -((-v + den / 2) / den));
}

inline Long pxToUnits(int px, bool horizontal)
{
    const long long num = horizontal ? 32 : 4;
    const long long den = horizontal ? 7 : 1;
    long long v = (long long)px * num;
    return Long(v >= 0 ? (v + den / 2) / den : -((-v + den / 2) / den));
}

} // namespace rt::ui
