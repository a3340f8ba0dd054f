#include "mainwindow/uo_winsta.h"

#include <utility>

#include "core/text.h"
#include "ui/ui.h"

uo_winsta::uo_winsta() : rt::Object("uo_winsta", "nonvisualobject") {}

rt::Nullable<rt::Long> uo_winsta::of_string2long(const rt::String& name)
{
    static const std::pair<const char*, rt::Long> table[] = {
        {"WS_BORDER", ws_border},         {"WS_CAPTION", ws_caption},
        {"WS_DLGFRAME", ws_dlgframe},     {"WS_EX_TOPMOST", ws_ex_topmost},
        {"WS_EX_TRANSPARENT", ws_ex_transparent}, {"WS_HSCROLL", ws_hscroll},
        {"WS_MAXIMIZE", ws_maximize},     {"WS_MAXIMIZEBOX", ws_maximizebox},
        {"WS_MINIMIZE", ws_minimize},     {"WS_MINIMIZEBOX", ws_minimizebox},
        {"WS_OVERLAPPED", ws_overlapped}, {"WS_POPUP", ws_popup},
        {"WS_SYSMENU", ws_sysmenu},       {"WS_THICKFRAME", ws_thickframe},
        {"WS_VSCROLL", ws_vscroll},
    };
    const rt::String upper = rt::Upper(name);
    for (const auto& [text, value] : table)
        if (upper == text)
            return value;
    return rt::Nullable<rt::Long>();
}

void uo_winsta::of_changewindow(rt::Window* windowname, const rt::String& option, const rt::String& changestyle)
{
    const rt::ULong handle = rt::checked(windowname)->Handle();
    const rt::Long windowstyle = getwindowlonga(handle, gwl_style);
    const rt::Nullable<rt::Long> ll_changestyle = of_string2long(changestyle);

    // The style word is only written for a known name and after it could be
    // read (a failed read gives 0, and writing on from it would wipe the
    // frame). Only the named bits change: adding a style that is set, or
    // taking away one that is clear, leaves the word as it is rather than
    // carrying into other bits.
    if (!ll_changestyle.IsNull() && windowstyle != 0) {
        const rt::ULong bits = rt::ULong(ll_changestyle.value());
        const rt::ULong word = rt::ULong(windowstyle);
        if (option == "+")
            setwindowlonga(handle, gwl_style, rt::Long(word | bits));
        else if (option == "-")
            setwindowlonga(handle, gwl_style, rt::Long(word & ~bits));
    }

    // A change of the style word alone does not lay the frame out again; a
    // momentary change of size does. The window ends at the size it had,
    // also when the first resize was refused.
    const rt::Long width = windowname->Width;
    const rt::Long height = windowname->Height;
    windowname->Resize(width, height + 2);
    windowname->Resize(width, height);
}
