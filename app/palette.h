#pragma once
// The program's named colours: the plain colours (0x00BBGGRR) that more than
// one place paints with, and the runtime colour codes that the windows carry
// with colour bytes of their own. The runtime's codes by role (window text,
// button face, transparent ...) are rt::kColor* in core/colors.h.
#include "core/colors.h"
#include "core/types.h"

namespace palette {

// The light green of the step pages' panels and of the lists, edits and
// labels that stand on them.
inline constexpr rt::Long kPanelGreen = 0x00C0DCC0; // RGB(192, 220, 192)
// The stronger green of the frames around the work areas, the zoom labels
// and the split bars of the input pages.
inline constexpr rt::Long kFrameGreen = 0x007FBF67; // RGB(103, 191, 127)
// The blue-violet of the wizard window, its pages and its current tab, and
// the resting face of the flat buttons and the split bars.
inline constexpr rt::Long kBlueViolet = 0x00C08080; // RGB(128, 128, 192)
// The outlines of the rounded panels and the see-through colour of pictures.
inline constexpr rt::Long kSilver = 0x00C0C0C0; // RGB(192, 192, 192)
inline constexpr rt::Long kGrey = 0x00808080;   // RGB(128, 128, 128)
inline constexpr rt::Long kWhite = 0x00FFFFFF;
inline constexpr rt::Long kBlue = 0x00FF0000;   // RGB(0, 0, 255)
inline constexpr rt::Long kTeal = 0x00808000;   // RGB(0, 128, 128)
inline constexpr rt::Long kNavy = 0x00800000;   // RGB(0, 0, 128)
// The face of the skinned boxes and of the split bars' tips.
inline constexpr rt::Long kSkyBlue = 0x00F0CAA6; // RGB(166, 202, 240)
// The face of a flat button under the mouse and while it is pressed.
inline constexpr rt::Long kPaleCream = 0x00E6EEF2; // RGB(242, 238, 230)

// Runtime codes with colour bytes of their own. Only the role counts when
// they are drawn; the bytes are kept as the windows carry them.
// The button face, with the bytes of RGB(216, 208, 200).
inline constexpr rt::Long kButtonFaceWarm = rt::Long(rt::kColorButtonFace | 0x00C8D0D8);
// The button face, with the bytes of silver.
inline constexpr rt::Long kButtonFaceSilver = rt::Long(rt::kColorButtonFace | kSilver);
// The application workspace, with the bytes of grey.
inline constexpr rt::Long kWorkspaceGrey = rt::Long(rt::kColorAppWorkspace | kGrey);
// The button face, with the bytes of RGB(128, 152, 176).
inline constexpr rt::Long kButtonFaceSteel = rt::Long(rt::kColorButtonFace | 0x00B09880);
// The blue-violet, as a code whose own bytes count.
inline constexpr rt::Long kOwnBlueViolet = rt::Long(rt::kColorOwnBytes | kBlueViolet);
// Transparent, with the bytes of white.
inline constexpr rt::Long kTransparentWhite = rt::Long(rt::kColorTransparent | kWhite);
// The system colour of tooltip backgrounds.
inline constexpr rt::Long kTooltipBackground = rt::Long(rt::kColorSystemBase + rt::COLOR_INFOBK);
// The system colour of the desktop.
inline constexpr rt::Long kDesktop = rt::Long(rt::kColorSystemBase + rt::COLOR_BACKGROUND);

} // namespace palette
