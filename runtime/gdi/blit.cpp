// BitBlt and StretchBlt with the ternary raster operations and GDI's
// colour <-> monochrome rules.
#include <algorithm>
#include <cmath>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/paint.h"

namespace rt::win32 {

using namespace gdi;

namespace {

// Bit i of the operation code gives the result for P = i & 4, S = i & 2, D = i & 1.
inline QRgb applyRop3(unsigned rop3, QRgb p, QRgb s, QRgb d)
{
    quint32 result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!((rop3 >> i) & 1))
            continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return 0xFF000000u | (result & 0x00FFFFFFu);
}

// A copy of the source as it reads in the destination's format: a
// monochrome source on a colour destination takes the destination's text
// (0) and back (1) colours, a colour source on a monochrome one is white where
// it has its own back colour.
QImage sourceAsDestination(const QImage& src, bool srcMono, const DeviceContext& sd, const Target& dest)
{
    QImage source = src.copy(); // the destination may be the same surface
    if (srcMono && !dest.mono) {
        QRgb one = inkOf(dest.d->bkColor, false), zero = inkOf(dest.d->textColor, false);
        for (int yy = 0; yy < source.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(source.scanLine(yy));
            for (int xx = 0; xx < source.width(); ++xx)
                line[xx] = (line[xx] & 0xFFFFFF) ? one : zero;
        }
    } else if (!srcMono && dest.mono) {
        QRgb bk = rgbOf(sd.bkColor) & 0xFFFFFF;
        for (int yy = 0; yy < source.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(source.scanLine(yy));
            for (int xx = 0; xx < source.width(); ++xx)
                line[xx] = (line[xx] & 0xFFFFFF) == bk ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    return source;
}

// The source coordinate for step `step` of `destAbs` destination pixels
// (`destExtent` signed: negative mirrors) from `srcStart` over `srcExtent`.
long sourceCoordinate(long step, long destExtent, long destAbs, long srcStart, long srcExtent)
{
    if (srcExtent < 0)
        return srcStart + srcExtent + long(std::floor((step + 0.5) * double(-srcExtent) / double(destAbs)));
    if (srcExtent == destExtent)
        return srcStart + step;
    return srcStart + long(std::floor((step + 0.5) * double(srcExtent) / double(destAbs)));
}

// The device pixel of logical pixel `ls` of a surface at ratio `sr` that lies
// where device pixel `t` of a surface at ratio `dr` lies in its own logical
// pixel. Between surfaces of one scale the blocks of two logical pixels may
// differ by a device pixel at a fractional ratio: the place is kept, up to
// the block's last pixel; between scales the nearest pixel is taken.
long placeIn(long ls, qreal sr, long t, qreal dr)
{
    const long l = logicalLength(int(t), dr);
    const long first = devicePos(l, dr), span = devicePos(l + 1, dr) - first;
    const long sfirst = devicePos(ls, sr), sspan = devicePos(ls + 1, sr) - sfirst;
    const long offset = t - first;
    if (sr == dr)
        return sfirst + std::min(offset, sspan - 1);
    return sfirst + long(std::floor((double(offset) + 0.5) * double(sspan) / double(span)));
}

Boolean blit(HDC hdest, Long x, Long y, Long w, Long h, HDC hsrc, Long xs, Long ys, Long ws, Long hs, ULong rop)
{
    Target dest(hdest);
    if (!dest.d)
        return false;
    unsigned rop3 = (rop >> 16) & 0xFF;
    bool usesSource = (((rop3 >> 2) ^ rop3) & 0x33) != 0;
    bool usesPattern = (((rop3 >> 4) ^ rop3) & 0x0F) != 0;

    DeviceContext* sd = nullptr;
    QImage* src = nullptr;
    bool srcMono = false;
    if (usesSource) {
        sd = dc(hsrc);
        if (!sd)
            return false;
        src = surfaceOf(*sd, &srcMono);
    }
    if (!dest || w == 0 || h == 0)
        return true;
    if (usesSource && (!src || src->isNull() || ws == 0 || hs == 0))
        return true;

    QImage source = usesSource ? sourceAsDestination(*src, srcMono, *sd, dest) : QImage();
    QImage pattern;
    QRgb solidPattern = 0;
    if (usesPattern) {
        const Brush* b = brush(dest.d->brush);
        if (b && b->style == Brush::Pattern)
            pattern = patternImage(*b, *dest.d, dest.mono);
        else if (b && b->style == Brush::Solid)
            solidPattern = inkOf(b->color, dest.mono);
    }

    dest.touched = true;
    QImage& out = *dest.image;
    // The copy runs over device pixels: between surfaces of one scale each
    // device pixel takes its place in the source's logical pixel; a source at
    // another scale is stretched to the destination's as any StretchBlt.
    const qreal dr = ratioOf(out), sr = usesSource ? ratioOf(source) : 1.0;
    const qreal pr = pattern.isNull() ? 1.0 : ratioOf(pattern);
    // An extent in device pixels is the span between the device positions
    // of its two ends; negative extents mirror, as in StretchBlt.
    auto extent = [](Long from, Long length, qreal r) {
        return long(devicePos(long(from) + length, r)) - devicePos(from, r);
    };
    const long dw0 = extent(x, w, dr), dh0 = extent(y, h, dr);
    const long sw0 = extent(xs, ws, sr), sh0 = extent(ys, hs, sr);
    const long sx0 = devicePos(xs, sr), sy0 = devicePos(ys, sr);
    long dx0 = devicePos(w < 0 ? x + w : x, dr), dw = std::labs(dw0);
    long dy0 = devicePos(h < 0 ? y + h : y, dr), dh = std::labs(dh0);
    // A copy keeps to logical pixels: each destination logical pixel takes
    // its source logical pixel, as at ratio 1, and within it the place of
    // the device pixel. Only a stretch between surfaces of one scale samples
    // the source's device pixels, keeping their detail.
    const bool logicalCopy = usesSource && (sr != dr || (ws == w && hs == h));
    // The source device coordinate for destination device coordinate `t`
    // along one axis, from `to` over `extent` logical pixels.
    auto logicalSource = [&](long t, Long to, Long extent, Long from, Long srcExtent) {
        const long left = extent < 0 ? long(to) + extent : long(to);
        const long i = logicalLength(int(t), dr) - left, abs = std::labs(long(extent));
        const long ls = sourceCoordinate(extent < 0 ? abs - 1 - i : i, extent, abs, from, srcExtent);
        return placeIn(ls, sr, t, dr);
    };
    // A pattern pixel for a destination pixel, aligned to the DC origin: the
    // same device pixels at the same scale, else logical pixel for logical pixel.
    const QSize patternLogical = pattern.isNull() ? QSize() : logicalSize(pattern);
    auto patternAt = [&](long tx, long ty) {
        long px = tx, py = ty;
        if (pr != dr) {
            px = placeIn(logicalLength(int(tx), dr) % patternLogical.width(), pr, tx, dr);
            py = placeIn(logicalLength(int(ty), dr) % patternLogical.height(), pr, ty, dr);
        }
        return pattern.pixel(int(px % pattern.width()), int(py % pattern.height()));
    };
    for (long j = 0; j < dh; ++j) {
        long ty = dy0 + j;
        if (ty < 0 || ty >= out.height())
            continue;
        long sy = 0;
        if (usesSource) {
            sy = logicalCopy ? logicalSource(ty, y, h, ys, hs)
                             : sourceCoordinate(h < 0 ? dh - 1 - j : j, dh0, dh, sy0, sh0);
            if (sy < 0 || sy >= source.height())
                continue; // nothing outside the source is copied
        }
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(int(ty)));
        for (long i = 0; i < dw; ++i) {
            long tx = dx0 + i;
            if (tx < 0 || tx >= out.width())
                continue;
            QRgb s = 0;
            if (usesSource) {
                long sx = logicalCopy ? logicalSource(tx, x, w, xs, ws)
                                      : sourceCoordinate(w < 0 ? dw - 1 - i : i, dw0, dw, sx0, sw0);
                if (sx < 0 || sx >= source.width())
                    continue;
                s = source.pixel(int(sx), int(sy));
            }
            QRgb p = pattern.isNull() ? solidPattern : patternAt(tx, ty);
            QRgb r = applyRop3(rop3, p, s, line[tx]);
            if (dest.mono)
                r = qGray(r) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            line[tx] = r;
        }
    }
    return true;
}

} // namespace

Boolean BitBlt(HDC dest, Long x, Long y, Long width, Long height, HDC src, Long xSrc, Long ySrc, ULong rop)
{
    return blit(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

Boolean StretchBlt(HDC dest, Long x, Long y, Long width, Long height, HDC src, Long xSrc, Long ySrc, Long srcWidth,
                   Long srcHeight, ULong rop)
{
    return blit(dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop);
}

} // namespace rt::win32
