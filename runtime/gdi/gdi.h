/*
 * Declares GDI32 and USER32 drawing entry points, their flag constants and the handle types they
 * take. Calls work through a device context handle that holds a pen, a brush, text and background
 * colours and a current position, and draw onto the bitmap surface behind it, in logical pixels
 * that may cover several device pixels. Creation and SelectObject calls set up that state; the
 * drawing calls then read it.
 */
#pragma once
// GDI32 and the drawing functions of USER32, on retained pixel surfaces.
// Everything is drawn without antialiasing, so results are exact pixels.
// Colours are COLORREF values 0x00BBGGRR; only the low three bytes count.
#include <string>

#include "core/types.h"
#include "gdi/types.h"
#include "win32/records.h"

namespace rt::win32 {

// Raster operations.
constexpr ULong SRCCOPY = 0x00CC0020;
// For every raster operation, bits 16 to 23 are the ternary code that blit takes as (rop >> 16) &
// 0xFF. The low word is not read there. In SRCCOPY that byte is 0xCC, whose set bits 2, 3, 6 and 7
// all have the S bit, so the result is the source.
constexpr ULong SRCPAINT = 0x00EE0086;
constexpr ULong SRCAND = 0x008800C6;
constexpr ULong SRCINVERT = 0x00660046;
constexpr ULong SRCERASE = 0x00440328;
constexpr ULong NOTSRCCOPY = 0x00330008;
constexpr ULong NOTSRCERASE = 0x001100A6;
constexpr ULong MERGECOPY = 0x00C000CA;
constexpr ULong MERGEPAINT = 0x00BB0226;
// PATCOPY's code 0xF0 keeps only the pattern. ((0xF0 >> 2) ^ 0xF0) & 0x33 is 0, so blit never
// reads a source DC for it.
constexpr ULong PATCOPY = 0x00F00021;
constexpr ULong PATPAINT = 0x00FB0A09;
constexpr ULong PATINVERT = 0x005A0049;
constexpr ULong DSTINVERT = 0x00550009;
// BLACKNESS has code 0, so no term is set and the result is opaque black. WHITENESS has code 0xFF,
// so every term is set and the result is white.
constexpr ULong BLACKNESS = 0x00000042;
constexpr ULong WHITENESS = 0x00FF0062;

// Background modes taken by SetBkMode.
constexpr Long TRANSPARENT = 1;
constexpr Long OPAQUE = 2;
// GetPixel and SetPixel return this for a coordinate outside the surface or a DC without one.
constexpr ULong CLR_INVALID = 0xFFFFFFFF;

// Stock objects.
enum : Long {
    // Indexes for GetStockObject. The numbering has gaps, and none of them is a valid index.
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
    WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEFAULT_GUI_FONT = 17
};
// qpenOf draws PS_DASH and PS_DOT as Qt dash and dot lines, and any other style except PS_NULL as
// a solid line.
enum : Long { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };

// GetDeviceCaps indexes.
enum : Long { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// Regions.
enum : Long { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// Results of CombineRgn and GetRgnBox.
enum : Long { REGION_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

// DrawTextA.
constexpr ULong DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800;
// DrawEdge.
constexpr ULong BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8;
// Each edge style combines one outer and one inner border bit: EDGE_RAISED is 1|4, EDGE_SUNKEN is
// 2|8, EDGE_ETCHED is a sunken outer with a raised inner (2|4), and EDGE_BUMP is the reverse
// (1|8). If one pair has both its raised and sunken bits set, DrawEdge uses the raised colours.
constexpr ULong EDGE_RAISED = 5, EDGE_SUNKEN = 10, EDGE_ETCHED = 6, EDGE_BUMP = 9;
// BF_RECT is all four side bits. BF_MIDDLE also fills the inside with the button face colour.
constexpr ULong BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15, BF_MIDDLE = 0x800;
// DrawIconEx and DrawStateA.
constexpr ULong DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3;
// DrawStateA kinds and state flags.
constexpr ULong DST_ICON = 3, DST_BITMAP = 4, DSS_NORMAL = 0, DSS_UNION = 16, DSS_DISABLED = 32,
                DSS_MONO = 128;
// LoadImageA.
constexpr ULong IMAGE_BITMAP = 0, IMAGE_ICON = 1, IMAGE_CURSOR = 2;
// LoadImageA flags, combined with bitwise or.
constexpr ULong LR_DEFAULTCOLOR = 0, LR_MONOCHROME = 1, LR_LOADFROMFILE = 0x10, LR_LOADTRANSPARENT = 0x20,
                LR_DEFAULTSIZE = 0x40, LR_SHARED = 0x8000;
// Image lists.
constexpr ULong ILC_MASK = 0x1, ILC_COLOR32 = 0x20, ILD_NORMAL = 0, ILD_TRANSPARENT = 1;

// Device contexts.
HDC CreateCompatibleDC(HDC hdc);
// The three numeric arguments are optional and default to 0.
HDC CreateDCA(const std::string& driver, ULong device = 0, ULong output = 0, ULong initData = 0);
Boolean DeleteDC(HDC hdc);
Long GetDeviceCaps(HDC hdc, Long index);

// Objects.
HBITMAP CreateCompatibleBitmap(HDC hdc, Long width, Long height);
HBITMAP CreateBitmap(Long width, Long height, ULong planes, ULong bitCount, ULong bits);
HBRUSH CreateSolidBrush(ULong color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HPEN CreatePen(Long style, Long width, ULong color);
HFONT CreateFontIndirectA(const LOGFONTA& logfont);
HGDIOBJ GetStockObject(Long index);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
Boolean DeleteObject(HGDIOBJ object);

// Attributes.
Long SetBkMode(HDC hdc, Long mode);
Long GetBkMode(HDC hdc);
ULong SetBkColor(HDC hdc, ULong color);
ULong GetBkColor(HDC hdc);
ULong SetTextColor(HDC hdc, ULong color);
ULong GetTextColor(HDC hdc);

// Pixels and shapes.
ULong GetPixel(HDC hdc, Long x, Long y);
ULong SetPixel(HDC hdc, Long x, Long y, ULong color);
// This overload takes a numeric point argument that it never reads. It only moves the position.
Boolean MoveToEx(HDC hdc, Long x, Long y, ULong point = 0);
Boolean MoveToEx(HDC hdc, Long x, Long y, POINT& previous);
// Moves the current position to the end point even when nothing can be drawn.
Boolean LineTo(HDC hdc, Long x, Long y);
Boolean Rectangle(HDC hdc, Long left, Long top, Long right, Long bottom);
Boolean RoundRect(HDC hdc, Long left, Long top, Long right, Long bottom, Long width, Long height);
Boolean Ellipse(HDC hdc, Long left, Long top, Long right, Long bottom);
Boolean Arc(HDC hdc, Long left, Long top, Long right, Long bottom, Long xStart, Long yStart, Long xEnd,
            Long yEnd);
Boolean Pie(HDC hdc, Long left, Long top, Long right, Long bottom, Long xStart, Long yStart, Long xEnd,
            Long yEnd);

// Blits.
Boolean BitBlt(HDC dest, Long x, Long y, Long width, Long height, HDC src, Long xSrc, Long ySrc, ULong rop);
// A negative width or height on either side mirrors the copy. BitBlt is this call with the source
// extents equal to the destination's.
Boolean StretchBlt(HDC dest, Long x, Long y, Long width, Long height, HDC src, Long xSrc, Long ySrc,
                   Long srcWidth, Long srcHeight, ULong rop);

// Text.
Boolean GetTextExtentPoint32A(HDC hdc, const std::string& text, Long count, SIZE& size);

// Regions.
HRGN CreateRectRgn(Long left, Long top, Long right, Long bottom);
HRGN CreateEllipticRgn(Long left, Long top, Long right, Long bottom);
HRGN CreateRoundRectRgn(Long left, Long top, Long right, Long bottom, Long width, Long height);
Long CombineRgn(HRGN dest, HRGN src1, HRGN src2, Long mode);
Boolean PtInRegion(HRGN region, Long x, Long y);
Long GetRgnBox(HRGN region, RECT& box);

// USER32 drawing.
Long FillRect(HDC hdc, const RECT& rect, HBRUSH brush);
Long FrameRect(HDC hdc, const RECT& rect, HBRUSH brush);
Boolean DrawEdge(HDC hdc, RECT& rect, ULong edge, ULong flags);
// Inverts alternate pixels, so a second call on the same rectangle undoes the first.
Boolean DrawFocusRect(HDC hdc, const RECT& rect);
// `count` -1: the whole text. Returns the height of the text drawn.
Long DrawTextA(HDC hdc, const std::string& text, Long count, RECT& rect, ULong format);
Boolean DrawIconEx(HDC hdc, Long x, Long y, HICON icon, Long width, Long height, ULong step, HBRUSH flickerFree,
                   ULong flags);
// DST_ICON / DST_BITMAP with `data` the icon or bitmap handle.
Boolean DrawStateA(HDC hdc, HBRUSH brush, ULong callback, ULong data, ULong wData, Long x, Long y, Long width,
                   Long height, ULong flags);

// Rectangles.
Boolean SetRect(RECT& rect, Long left, Long top, Long right, Long bottom);
Boolean OffsetRect(RECT& rect, Long dx, Long dy);
Boolean InflateRect(RECT& rect, Long dx, Long dy);
// The right and bottom edges are outside the rectangle.
Boolean PtInRect(const RECT& rect, POINT point);

// Icons and pictures. `name` is a file path with LR_LOADFROMFILE, else the
// name of a resource of `module`.
ULong LoadImageA(HMODULE module, const std::string& name, ULong type, Long width, Long height, ULong flags);
ULong LoadImageA(HMODULE module, ULong resourceId, ULong type, Long width, Long height, ULong flags);
HBITMAP LoadBitmapA(HMODULE module, const std::string& name);
HBITMAP LoadBitmapA(HMODULE module, ULong resourceId);
Boolean DestroyIcon(HICON icon);

// The runtime module's stock pictures and image lists.
Long RT_ResGetBitmapID(const std::string& name);
Long RT_ResGetIconID(const std::string& name);
HIMAGELIST RTImageList_Create(Long width, Long height, ULong flags, Long initial, Long grow);
Long RTImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, ULong maskColor);
HICON RTImageList_GetIcon(HIMAGELIST list, Long index, ULong flags);
Boolean RTImageList_Destroy(HIMAGELIST list);

} // namespace rt::win32
