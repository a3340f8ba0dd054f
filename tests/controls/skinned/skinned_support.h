#pragma once
// Helpers for the skinned controls' tests: the skin strips, the pixels a
// control shows, and the GDI handles that are alive.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <array>

#include "gdi/objects.h"
#include "runtime/ui/ui_support.h"
#include "ui/ui.h"
#include "win32/api.h"
#include "win32/handles.h"

namespace skintest {

// A strip of "ButtonSkin.dll" as its pixels.
inline QImage strip(const char* name)
{
    using namespace rt::win32;
    HMODULE lib = LoadLibraryA("ButtonSkin.dll");
    HBITMAP bmp = LoadBitmapA(lib, name);
    QImage img = bmp ? gdi::bitmap(bmp)->image.copy() : QImage();
    DeleteObject(bmp);
    FreeLibrary(lib);
    return img;
}

// What the control shows now (its paint cycle runs).
inline QImage shot(rt::Visual* v)
{
    return v->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// True when the w x h block of `img` at (x, y) equals the strip's block at (sx, sy).
inline bool sameBlock(const QImage& img, int x, int y, const QImage& skin, int sx, int sy, int w, int h)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (x + i < 0 || y + j < 0 || x + i >= img.width() || y + j >= img.height())
                continue;
            if (img.pixel(x + i, y + j) != skin.pixel(sx + i, sy + j))
                return false;
        }
    return true;
}

// The 13 x 13 cell that the box at (x, y) shows, or -1.
inline int cellShown(const QImage& img, int x, int y, const QImage& skin)
{
    for (int cell = 0; cell * 13 < skin.width(); ++cell)
        if (sameBlock(img, x, y, skin, cell * 13, 0, 13, 13))
            return cell;
    return -1;
}

// Pixels of exactly this colour inside the rectangle.
inline int countColour(const QImage& img, QRect r, QRgb colour)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Live GDI handles of the kinds the skinned controls make.
inline std::array<std::size_t, 4> gdiHandles()
{
    using rt::win32::HandleKind;
    using rt::win32::liveHandleCount;
    return {liveHandleCount(HandleKind::DC), liveHandleCount(HandleKind::Bitmap),
            liveHandleCount(HandleKind::Font), liveHandleCount(HandleKind::Brush)};
}

} // namespace skintest
