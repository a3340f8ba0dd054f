#include "app/f_angle.h"

#include <cmath>

#include "core/numbers.h"

using namespace rt;

namespace {

constexpr Double pi = 3.141592653589793;

Double deg(Double t) { return std::atan(t) * 180 / pi; }

// The difference of two longs in 32-bit arithmetic (wrapping, as the
// program's longs do).
Long difference(Long a, Long b) { return static_cast<Long>(static_cast<ULong>(a) - static_cast<ULong>(b)); }

} // namespace

Integer f_angle(const Nullable<Long>& ax1, const Nullable<Long>& ay1, const Nullable<Long>& ax2,
                const Nullable<Long>& ay2, const Nullable<Long>& ax, const Nullable<Long>& ay)
{
    if (ax1.IsNull() || ay1.IsNull() || ax2.IsNull() || ay2.IsNull() || ax.IsNull() || ay.IsNull())
        return 0;
    const Long x1 = ax1.value(), y1 = ay1.value(), x2 = ax2.value(), y2 = ay2.value();
    const Long x = ax.value(), y = ay.value();

    const Double cx = x1 + difference(x2, x1) * 0.5;
    const Double cy = y1 + difference(y2, y1) * 0.5;
    bool found = false;
    Double angle = 0;
    // Four separate tests, as the quarters do not overlap.
    if (x <= x2 && x > cx && y < cy && y >= y1) {       // upper right
        angle = deg((x - cx) / (cy - y));
        found = true;
    }
    if (x >= x1 && x <= cx && y < cy && y >= y1) {      // upper left
        angle = 360 - deg((cx - x) / (cy - y));
        found = true;
    }
    if (x < cx && x >= x1 && y <= y2 && y > cy) {       // lower left
        angle = 180 + deg((cx - x) / (y - cy));
        found = true;
    }
    if (x <= x2 && x >= cx && y <= y2 && y > cy) {      // lower right
        angle = 180 - deg((x - cx) / (y - cy));
        found = true;
    }
    if (!found)
        return 0;
    return to::Integer(angle * 400 / 360);
}
