#pragma once
// What the two tooltip services hand to a "tooltips_class32" window: the
// TOOLINFO record (its first, 40-byte layout, ending after the text address)
// and the MSG record of a relayed mouse move, laid out field by field as the
// window reads them, and the Windows functions both services declare.
#include <string>

#include "core/types.h"
#include "win32/api.h"

namespace tooltip_api {

using rt::Integer;
using rt::Long;
using rt::String;
using rt::ULong;

struct rect {
    Long left = 0, top = 0, right = 0, bottom = 0;
};
struct toolinfo {
    Long cbsize = 0;
    Long uflags = 0;
    Long hwnd = 0;
    Long uid = 0;
    struct rect rect;
    Long hinstance = 0;
    Long lpsztext = 0;
};
struct point {
    Long x = 0, y = 0;
};
struct msg {
    Long hwnd = 0;
    Long message = 0;
    Long wparam = 0;
    Long lparam = 0;
    Long time = 0;
    point pt;
};
static_assert(sizeof(toolinfo) == 40, "TOOLINFO without lParam");
static_assert(sizeof(msg) == 28, "MSG");

constexpr Long wm_user = 1024;
constexpr Long wm_mousemove = 512;
constexpr Long wm_setfont = 48;
constexpr Long ttm_addtool = wm_user + 4;
constexpr Long ttm_newtoolrect = wm_user + 6;
constexpr Long ttm_relayevent = wm_user + 7;
constexpr Long ttm_updatetiptext = wm_user + 12;
constexpr Long ttm_trackactivate = wm_user + 17;
constexpr Long ttm_trackposition = wm_user + 18;
constexpr ULong ws_ex_topmost = 8;
constexpr ULong cw_usedefault = 2147483648u;
constexpr ULong tts_noprefix = 2;
constexpr Long toolinfo_size = 40;
inline const String tooltips_class = "tooltips_class32";

// A text block holds up to this many bytes of a tip and its closing zero.
constexpr Long tiptext_bytes = 80;

RT_EXTERNAL_VOID(initcommoncontrols, InitCommonControls, (), ())
RT_EXTERNAL(Long, createwindowexa, CreateWindowExA,
            (ULong dwexstyle, const String& classname, Long windowname, ULong dwstyle, ULong x, ULong y,
             ULong nwidth, ULong nheight, ULong hwndparent, ULong hmenu, ULong hinstance, ULong lpparam),
            (dwexstyle, classname, ULong(windowname), dwstyle, Long(x), Long(y), Long(nwidth), Long(nheight),
             hwndparent, hmenu, hinstance, lpparam))
RT_EXTERNAL(Integer, destroywindow, DestroyWindow, (Long hwnd), (ULong(hwnd)))
RT_EXTERNAL(Long, localalloc, LocalAlloc, (Long flags, Long bytes), (ULong(flags), ULong(bytes)))
RT_EXTERNAL(Long, localfree, LocalFree, (Long memhandle), (ULong(memhandle)))
RT_EXTERNAL(Long, lstrcpy, lstrcpy, (Long destination, const String& source), (ULong(destination), source))

// SendMessageA with a record by reference: the window reads the record at an
// address, and what it writes back reaches the caller's record. The result
// is the low 16 bits of the message's answer.
template <class Record>
Integer sendrecord(Long hwnd, Long umsg, Long wparam, Record& record)
{
    rt::win32::memory::ScopedBlock block(&record, sizeof record);
    Long result = rt::win32::SendMessageA(ULong(hwnd), ULong(umsg), ULong(wparam), block.address());
    rt::win32::memory::read(block.address(), &record, sizeof record);
    return Integer(result);
}
inline Integer tooltipmsg(Long hwnd, Long umsg, Long wparam, toolinfo& info)
{
    return sendrecord(hwnd, umsg, wparam, info);
}
inline Integer relaymsg(Long hwnd, Long umsg, Long wparam, msg& message)
{
    return sendrecord(hwnd, umsg, wparam, message);
}

} // namespace tooltip_api
