#include "gdi/scale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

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

namespace {

// The source line of each device line of a surface `length` logical pixels
// long, shown from device position `at`. Empty where every line is its own.
std::vector<int> placedLines(qreal at, int length, int have, qreal ratio)
{
    const int first = int(std::floor(at + 0.5));
    const int want = int(std::floor(at + double(length) * ratio + 0.5)) - first;
    std::vector<int> from;
    if (want == have || want <= 0 || have <= 0)
        return from;
    from.reserve(std::size_t(want));
    if (want > have) {
        for (int t = 0; t < want; ++t)
            from.push_back(std::min(t, have - 1));
        return from;
    }
    // Too many lines: the last logical pixels that cover more than one give
    // up one each, from the end, so that each still shows.
    std::vector<bool> dropped(std::size_t(have), false);
    int excess = have - want;
    for (long n = length - 1; n >= 0 && excess > 0; --n) {
        const int begin = devicePos(n, ratio), end = std::min(devicePos(n + 1, ratio), have);
        if (end - begin > 1) {
            dropped[std::size_t(end - 1)] = true;
            --excess;
        }
    }
    for (int line = 0; line < have && int(from.size()) < want; ++line)
        if (!dropped[std::size_t(line)])
            from.push_back(line);
    return from;
}

} // namespace

QImage placedSurface(const QImage& surface, QPointF origin)
{
    const qreal ratio = surface.devicePixelRatio();
    if (ratio <= 1.0 || surface.isNull())
        return surface;
    const QSize logical = logicalSize(surface.size(), ratio);
    const std::vector<int> cols = placedLines(origin.x(), logical.width(), surface.width(), ratio);
    const std::vector<int> rows = placedLines(origin.y(), logical.height(), surface.height(), ratio);
    if (cols.empty() && rows.empty())
        return surface;
    const QImage source = surface.depth() == 32 ? surface : surface.convertToFormat(QImage::Format_ARGB32);
    const int width = cols.empty() ? source.width() : int(cols.size());
    const int height = rows.empty() ? source.height() : int(rows.size());
    QImage shown(width, height, source.format());
    shown.setDevicePixelRatio(ratio);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(rows.empty() ? y : rows[std::size_t(y)]));
        auto* out = reinterpret_cast<quint32*>(shown.scanLine(y));
        if (cols.empty())
            std::memcpy(out, in, std::size_t(width) * sizeof(quint32));
        else
            for (int x = 0; x < width; ++x)
                out[x] = in[cols[std::size_t(x)]];
    }
    return shown;
}

} // namespace rt::win32::gdi
