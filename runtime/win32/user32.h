#pragma once
// USER32 (windows, device contexts of windows, capture, messages, keys,
// window animation) and COMCTL32's tooltip window, for windows that
// implement WindowTarget. The drawing functions of USER32 are in gdi/gdi.h.
#include <string>

#include "core/types.h"
#include "gdi/types.h"
#include "win32/records.h"

namespace rt::win32 {

// Messages the program sends.
constexpr ULong WM_SETFONT = 0x0030;
constexpr ULong WM_GETFONT = 0x0031;
constexpr ULong WM_MOUSEMOVE = 0x0200;
constexpr ULong WM_LBUTTONDOWN = 0x0201;
constexpr ULong WM_NCLBUTTONDOWN = 0x00A1;
constexpr ULong HTCAPTION = 2;
constexpr ULong WM_USER = 0x0400;
constexpr ULong TTM_SETDELAYTIME = WM_USER + 3;
constexpr ULong TTM_ADDTOOLA = WM_USER + 4;
constexpr ULong TTM_DELTOOLA = WM_USER + 5;
constexpr ULong TTM_NEWTOOLRECTA = WM_USER + 6;
constexpr ULong TTM_RELAYEVENT = WM_USER + 7;
constexpr ULong TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr ULong TTM_TRACKACTIVATE = WM_USER + 17;
constexpr ULong TTM_TRACKPOSITION = WM_USER + 18;
constexpr ULong TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr ULong TTS_NOPREFIX = 0x02;
constexpr ULong TTS_BALLOON = 0x40;
constexpr Long GWL_STYLE = -16;
constexpr Long GWL_EXSTYLE = -20;
constexpr ULong AW_HOR_POSITIVE = 0x1, AW_CENTER = 0x10, AW_HIDE = 0x10000, AW_ACTIVATE = 0x20000,
                AW_SLIDE = 0x40000, AW_BLEND = 0x80000;
enum : Long { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXICON = 11, SM_CYICON = 12, SM_CYMENU = 15,
              SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72 };

// Device contexts of windows. GetDC(0) is a harmless screen DC.
HDC GetDC(HWND hwnd);
Long ReleaseDC(HWND hwnd, HDC hdc);
// The paint cycle of a window: a DC on its surface for ue_paint(hdc).
HDC BeginPaintDC(HWND hwnd);
void EndPaintDC(HDC hdc);

// Geometry.
Boolean GetClientRect(HWND hwnd, RECT& rect);
Boolean GetWindowRect(HWND hwnd, RECT& rect);
Boolean GetCursorPos(POINT& point);
Boolean ScreenToClient(HWND hwnd, POINT& point);
Boolean ClientToScreen(HWND hwnd, POINT& point);
Long GetSystemMetrics(Long index);
ULong GetSysColor(Long index);

// Painting requests.
Boolean InvalidateRect(HWND hwnd, const RECT& rect, Boolean erase);
Boolean InvalidateRect(HWND hwnd, ULong wholeWindow, Boolean erase); // pass 0
Boolean ValidateRect(HWND hwnd, const RECT& rect);
Boolean ValidateRect(HWND hwnd, ULong wholeWindow);

// Region of a window: the window owns the region from then on; 0 gives the
// window its rectangle back.
Long SetWindowRgn(HWND hwnd, HRGN region, Boolean redraw);

// Mouse capture: the captured window gets every move, and a move outside
// itself when the pointer leaves it.
HWND SetCapture(HWND hwnd);
HWND GetCapture();
Boolean ReleaseCapture();

// The window or control that has the keyboard focus, 0 when none of ours has.
HWND GetFocus();

// Style words.
Long GetWindowLongA(HWND hwnd, Long index);
Long SetWindowLongA(HWND hwnd, Long index, Long value);

// SendMessageA as the program declares it: numbers, or the address of a
// record or text as lParam.
Long SendMessageA(HWND hwnd, ULong message, ULong wParam, ULong lParam);
Long SendMessageA(HWND hwnd, ULong message, ULong wParam, TOOLINFOA& info);
Long SendMessageA(HWND hwnd, ULong message, ULong wParam, MSG& msg);
Long SendMessageA(HWND hwnd, ULong message, ULong wParam, std::string& text);

Boolean AnimateWindow(HWND hwnd, ULong time, ULong flags);

// Key state, VK codes (VK_LBUTTON 1, VK_RETURN 13, VK_SPACE 32 ...): the
// high bit (a negative value) while down, bit 0 toggled at each press.
Integer GetKeyState(Long virtualKey);
Integer GetAsyncKeyState(Long virtualKey);

// COMCTL32: the "tooltips_class32" window class.
void InitCommonControls();
HWND CreateWindowExA(ULong exStyle, const std::string& className, ULong windowName, ULong style, Long x, Long y,
                     Long width, Long height, HWND parent, ULong menu, ULong instance, ULong param);
Boolean DestroyWindow(HWND hwnd);

} // namespace rt::win32
