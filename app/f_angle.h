#pragma once
#include "core/types.h"

// The direction of the point (x, y) from the centre of the rectangle
// (x1, y1)-(x2, y2) on a dial of 400 steps, clockwise from straight up with y
// growing downward: upper right 0-99, lower right 100-200, lower left
// 200-299, upper left 300-400. 0 for a point outside the rectangle, on the
// horizontal centre line, or when an argument is null.
rt::Integer f_angle(const rt::Nullable<rt::Long>& x1, const rt::Nullable<rt::Long>& y1,
                    const rt::Nullable<rt::Long>& x2, const rt::Nullable<rt::Long>& y2,
                    const rt::Nullable<rt::Long>& x, const rt::Nullable<rt::Long>& y);
