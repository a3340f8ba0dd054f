#include "core/colors.h"

namespace rt {

namespace {
constexpr ULong bgr(int r, int g, int b) { return ULong(r) | (ULong(g) << 8) | (ULong(b) << 16); }

// A classic desktop scheme: the colours the program's drawing was made for.
const ULong kSysColors[31] = {
    bgr(212, 208, 200), // scroll bar
    bgr(58, 110, 165),  // desktop
    bgr(10, 36, 106),   // active caption
    bgr(128, 128, 128), // inactive caption
    bgr(212, 208, 200), // menu
    bgr(255, 255, 255), // window
    bgr(0, 0, 0),       // window frame
    bgr(0, 0, 0),       // menu text
    bgr(0, 0, 0),       // window text
    bgr(255, 255, 255), // caption text
    bgr(212, 208, 200), // active border
    bgr(212, 208, 200), // inactive border
    bgr(128, 128, 128), // application workspace
    bgr(10, 36, 106),   // highlight
    bgr(255, 255, 255), // highlight text
    bgr(212, 208, 200), // button face
    bgr(128, 128, 128), // button shadow
    bgr(128, 128, 128), // grey text
    bgr(0, 0, 0),       // button text
    bgr(212, 208, 200), // inactive caption text
    bgr(255, 255, 255), // button highlight
    bgr(64, 64, 64),    // 3D dark shadow
    bgr(212, 208, 200), // 3D light
    bgr(0, 0, 0),       // tooltip text
    bgr(255, 255, 225), // tooltip background
    bgr(181, 181, 181), // (unused index 25)
    bgr(0, 0, 128),     // hot-tracked item
    bgr(166, 202, 240), // gradient active caption
    bgr(192, 192, 192), // gradient inactive caption
    bgr(49, 106, 197),  // menu highlight
    bgr(212, 208, 200), // menu bar
};
} // namespace

ULong sysColor(int index)
{
    if (index < 0 || index >= int(sizeof kSysColors / sizeof kSysColors[0]))
        return 0;
    return kSysColors[index];
}

bool isTransparentColor(Long value)
{
    ULong v = ULong(value);
    return v > 0x00FFFFFF && (v & 0xFF000000) == kColorTransparent;
}

ULong plainColor(Long value)
{
    ULong v = ULong(value);
    if (v <= 0x00FFFFFF)
        return v;
    switch (v & 0xFF000000) {
    case kColorOwnBytes: return v & 0x00FFFFFF;
    case kColorWindowText: return sysColor(COLOR_WINDOWTEXT);
    case kColorButtonFace: return sysColor(COLOR_BTNFACE);
    case kColorSystemBase: return sysColor(int(v & 0x00FFFFFF));
    case kColorAppWorkspace: return sysColor(COLOR_APPWORKSPACE);
    case kColorWindowBackground: return sysColor(COLOR_WINDOW);
    case kColorTransparent: return sysColor(COLOR_WINDOW);
    default: return v & 0x00FFFFFF;
    }
}

QColor colorFromRef(ULong colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

ULong refFromColor(const QColor& color)
{
    return bgr(color.red(), color.green(), color.blue());
}

QColor resolveColor(Long value)
{
    if (isTransparentColor(value))
        return QColor(0, 0, 0, 0);
    return colorFromRef(plainColor(value));
}

} // namespace rt
