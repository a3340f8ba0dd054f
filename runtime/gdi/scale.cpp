#include "gdi/scale.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rt::win32::gdi {

int devicePos(long logical, qreal ratio)
{
    if (ratio == 1.0)
        return int(logical);
    // Far-off coordinates stay far off, without leaving the range of int.
    double device = std::floor(double(logical) * ratio + 0.5);
    return int(std::clamp(device, double(INT_MIN), double(INT_MAX)));
}

QSize deviceSize(const QSize& logical, qreal ratio)
{
    return QSize(devicePos(logical.width(), ratio), devicePos(logical.height(), ratio));
}

QRect deviceRect(const QRect& logical, qreal ratio)
{
    if (ratio == 1.0)
        return logical;
    int l = devicePos(logical.left(), ratio), t = devicePos(logical.top(), ratio);
    int r = devicePos(long(logical.left()) + logical.width(), ratio);
    int b = devicePos(long(logical.top()) + logical.height(), ratio);
    return QRect(l, t, r - l, b - t);
}

int logicalLength(int device, qreal ratio)
{
    if (ratio == 1.0 || ratio <= 0)
        return device;
    // A first guess from the division, then exact by the rule itself.
    long n = long(std::floor(double(device) / ratio));
    while (devicePos(n + 1, ratio) <= device)
        ++n;
    while (devicePos(n, ratio) > device)
        --n;
    return int(n);
}

QSize logicalSize(const QSize& device, qreal ratio)
{
    return QSize(logicalLength(device.width(), ratio), logicalLength(device.height(), ratio));
}

int logicalPixelAt(qreal logical, qreal ratio)
{
    if (ratio <= 0)
        ratio = 1.0;
    // The division that made the logical position leaves a whole device
    // position a hair below itself now and then: a small allowance keeps it.
    double device = std::floor(double(logical) * ratio + 1e-6);
    device = std::clamp(device, double(INT_MIN), double(INT_MAX));
    return logicalLength(int(device), ratio);
}

} // namespace rt::win32::gdi
