#pragma once
// Colour values as the program stores them: 0x00BBGGRR for plain colours and,
// above 0x00FFFFFF, the runtime's own codes for system colours and
// transparency. Resolved here, in one place, for controls, drawing and reports.
#include <QColor>

#include "core/types.h"

namespace rt {

// Windows system colour indexes used by the codes 0x08000000 + n.
enum SysColor : int {
    COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30
};

// The runtime's colour codes by role. The lower three bytes of a role code do
// not count: the role alone decides the colour. A top byte of 1 is the other
// way round: only the three lower bytes count (33554431 is white).
constexpr ULong kColorOwnBytes = 0x01000000;      // the lower three bytes
constexpr ULong kColorWindowText = 0x02000000;    // window text
constexpr ULong kColorButtonFace = 0x04000000;    // button face
constexpr ULong kColorSystemBase = 0x08000000;    // + system colour index
constexpr ULong kColorAppWorkspace = 0x10000000;  // application workspace
constexpr ULong kColorTransparent = 0x20000000;   // transparent
constexpr ULong kColorWindowBackground = 0x40000000; // window background

// GetSysColor: the system colour of an index as 0x00BBGGRR (0 for an
// unknown index).
ULong sysColor(int index);

// A colour value as a Qt colour; transparent codes give a colour with alpha 0.
QColor resolveColor(Long value);
bool isTransparentColor(Long value);
// A colour value as a plain 0x00BBGGRR value (system codes resolved).
ULong plainColor(Long value);

// 0x00BBGGRR <-> Qt.
QColor colorFromRef(ULong colorref);
ULong refFromColor(const QColor& color);

} // namespace rt
