#pragma once
// Adds a window style to a window or takes it away, the style given by its
// Windows name, and makes the window lay its frame out again.
#include "core/object.h"
#include "win32/declare.h"
#include "win32/user32.h"

namespace rt {
class Window;
}

class uo_winsta : public rt::Object {
public:
    uo_winsta();

    static constexpr rt::Long gwl_style = -16;
    static constexpr rt::Long ws_border = 0x00800000;
    static constexpr rt::Long ws_caption = 0x00C00000;
    static constexpr rt::Long ws_dlgframe = 0x00400000;
    static constexpr rt::Long ws_ex_topmost = 0x00000008;
    static constexpr rt::Long ws_ex_transparent = 0x00000020;
    static constexpr rt::Long ws_hscroll = 0x00100000;
    static constexpr rt::Long ws_maximize = 0x01000000;
    static constexpr rt::Long ws_maximizebox = 0x00010000;
    static constexpr rt::Long ws_minimize = 0x20000000;
    static constexpr rt::Long ws_minimizebox = 0x00020000;
    static constexpr rt::Long ws_overlapped = 0;
    static constexpr rt::Long ws_popup = rt::Long(0x80000000u);
    static constexpr rt::Long ws_sysmenu = 0x00080000;
    static constexpr rt::Long ws_thickframe = 0x00040000;
    static constexpr rt::Long ws_vscroll = 0x00200000;

    RT_EXTERNAL(rt::Long, getwindowlonga, GetWindowLongA, (rt::ULong hwindow, rt::Long unindex), (hwindow, unindex))
    RT_EXTERNAL(rt::Long, setwindowlonga, SetWindowLongA, (rt::ULong hwindow, rt::Long unindex, rt::Long lnewvalue),
                (hwindow, unindex, lnewvalue))

    // "+" adds the style `changestyle`, "-" takes it away; anything else
    // changes no style. The window is laid out again in every case.
    void of_changewindow(rt::Window* windowname, const rt::String& option, const rt::String& changestyle);
    // The style value of a name, matched without regard to case; null for an
    // unknown name.
    rt::Nullable<rt::Long> of_string2long(const rt::String& name);
};
