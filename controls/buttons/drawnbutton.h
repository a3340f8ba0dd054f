#pragma once
// What the two drawn push buttons (uo_gradientfillbutton, uo_imflatbutton)
// share: the Windows functions they declare, and the routines that are the
// same in both: the icon side, the split of the face into picture and caption,
// the 3-D edge or frame, and the pictures made from names.
#include "ui/ui.h"
#include "win32/api.h"

// The buttons' own declarations of Windows and runtime-module functions.
// GetDC, DeleteObject, GetPixel and ReleaseCapture are called through the
// application object's declarations instead (app/declarations.h).
struct drawnbutton_externals {
    using tagrect = rt::win32::RECT;

    RT_EXTERNAL(rt::ULong, getwindowulong, GetWindowLongA, (rt::ULong hwnd, rt::ULong nindex),
                (hwnd, rt::Long(nindex)))
    RT_EXTERNAL(rt::ULong, setwindowulong, SetWindowLongA, (rt::ULong hwnd, rt::ULong nindex, rt::ULong dwnewlong),
                (hwnd, rt::Long(nindex), rt::Long(dwnewlong)))
    RT_EXTERNAL(rt::ULong, fillrect, FillRect, (rt::ULong hdc, const tagrect& lprect, rt::ULong hbrush),
                (hdc, lprect, hbrush))
    RT_EXTERNAL(rt::ULong, framerect, FrameRect, (rt::ULong hdc, const tagrect& lprect, rt::ULong hbrush),
                (hdc, lprect, hbrush))
    RT_EXTERNAL(rt::ULong, createsolidbrush, CreateSolidBrush, (rt::ULong crcolor), (crcolor))
    RT_EXTERNAL(rt::ULong, createpatternbrush, CreatePatternBrush, (rt::ULong hbitmap), (hbitmap))
    RT_EXTERNAL(rt::ULong, setbkmode, SetBkMode, (rt::ULong hdc, rt::ULong nbkmode), (hdc, rt::Long(nbkmode)))
    RT_EXTERNAL(rt::ULong, settextcolor, SetTextColor, (rt::ULong hdc, rt::ULong crcolor), (hdc, crcolor))
    RT_EXTERNAL(rt::ULong, drawtext, DrawTextA,
                (rt::ULong hdc, const rt::String& lpstr, rt::ULong ncount, tagrect& lprect, rt::ULong wformat),
                (hdc, lpstr, rt::Long(ncount), lprect, wformat))
    RT_EXTERNAL(rt::Boolean, drawedge, DrawEdge, (rt::ULong hdc, tagrect& qrc, rt::ULong edge, rt::ULong grfflags),
                (hdc, qrc, edge, grfflags))
    RT_EXTERNAL(rt::ULong, releasedc, ReleaseDC, (rt::ULong hwnd, rt::ULong hdc), (hwnd, hdc))
    RT_EXTERNAL(rt::ULong, deletedc, DeleteDC, (rt::ULong hdc), (hdc))
    RT_EXTERNAL(rt::ULong, selectobject, SelectObject, (rt::ULong hdc, rt::ULong hobject), (hdc, hobject))
    RT_EXTERNAL(rt::ULong, validaterect, ValidateRect, (rt::ULong hwnd, const tagrect& lprect), (hwnd, lprect))
    // LoadImageA by file name, and by resource number.
    RT_EXTERNAL(rt::ULong, loadimage, LoadImageA,
                (rt::ULong hinst, const rt::String& lpsz, rt::ULong un1, rt::ULong n1, rt::ULong n2, rt::ULong un2),
                (hinst, lpsz, un1, rt::Long(n1), rt::Long(n2), un2))
    RT_EXTERNAL(rt::ULong, loadimage, LoadImageA,
                (rt::ULong hinst, rt::Long lpsz, rt::ULong un1, rt::ULong n1, rt::ULong n2, rt::ULong un2),
                (hinst, rt::ULong(lpsz), un1, rt::Long(n1), rt::Long(n2), un2))
    RT_EXTERNAL(rt::Boolean, drawiconex, DrawIconEx,
                (rt::ULong hdc, rt::ULong xleft, rt::ULong ytop, rt::ULong hicon, rt::ULong cxwidth,
                 rt::ULong cywidth, rt::ULong istepifanicur, rt::ULong hbrflickerfreedraw, rt::ULong diflags),
                (hdc, rt::Long(xleft), rt::Long(ytop), hicon, rt::Long(cxwidth), rt::Long(cywidth), istepifanicur,
                 hbrflickerfreedraw, diflags))
    RT_EXTERNAL(rt::Boolean, drawstate, DrawStateA,
                (rt::ULong hdc, rt::ULong hbrush, rt::ULong lpdrawstateproc, rt::ULong lparam, rt::ULong wparam,
                 rt::ULong n1, rt::ULong n2, rt::ULong n3, rt::ULong n4, rt::ULong un),
                (hdc, hbrush, lpdrawstateproc, lparam, wparam, rt::Long(n1), rt::Long(n2), rt::Long(n3),
                 rt::Long(n4), un))
    RT_EXTERNAL(rt::ULong, destroyicon, DestroyIcon, (rt::ULong hicon), (hicon))
    RT_EXTERNAL(rt::Long, loadlibrary, LoadLibraryA, (rt::String & lplibfilename2), (lplibfilename2))
    RT_EXTERNAL(rt::Long, freelibrary, FreeLibrary, (rt::Long hinstance), (rt::ULong(hinstance)))
    RT_EXTERNAL(rt::ULong, loadbitmap, LoadBitmapA, (rt::ULong hinstance, rt::Long lpbitmapname),
                (hinstance, rt::ULong(lpbitmapname)))
    // The device and output names are passed as null texts.
    RT_EXTERNAL(rt::ULong, createdc, CreateDCA,
                (const rt::String& lpdrivername, rt::ULong lpdevicename, rt::ULong lpoutput, rt::Long lpinitdata),
                (lpdrivername, lpdevicename, lpoutput, rt::ULong(lpinitdata)))
    RT_EXTERNAL(rt::ULong, createcompatibledc, CreateCompatibleDC, (rt::ULong hdc), (hdc))
    RT_EXTERNAL(rt::Long, createcompatiblebitmap, CreateCompatibleBitmap, (rt::Long hdc, rt::Long nwidth, rt::Long nheight),
                (rt::ULong(hdc), nwidth, nheight))
    RT_EXTERNAL(rt::Long, rt_resgeticonid, RT_ResGetIconID, (const rt::String& lplibfilename), (lplibfilename))
    RT_EXTERNAL(rt::Long, rt_resgetbitmapid, RT_ResGetBitmapID, (const rt::String& lplibfilename), (lplibfilename))
    RT_EXTERNAL(rt::Long, imagelist_create, RTImageList_Create,
                (rt::Long mincx, rt::Long mincy, rt::Long flags, rt::Long cinitial, rt::Long cgrow),
                (mincx, mincy, rt::ULong(flags), cinitial, cgrow))
    RT_EXTERNAL(rt::Long, imagelist_addmasked, RTImageList_AddMasked,
                (rt::Long himagelist, rt::Long hbmimage, rt::Long crmask),
                (rt::ULong(himagelist), rt::ULong(hbmimage), rt::ULong(crmask)))
    RT_EXTERNAL(rt::Long, imagelist_geticon, RTImageList_GetIcon, (rt::Long himagelist, rt::Long imgindex, rt::Long hbmmask),
                (rt::ULong(himagelist), imgindex, rt::ULong(hbmmask)))
    RT_EXTERNAL(rt::Long, imagelist_destroy, RTImageList_Destroy, (rt::Long himagelist), (rt::ULong(himagelist)))
    RT_EXTERNAL(rt::ULong, setcapture, SetCapture, (rt::ULong hwnd), (hwnd))
    RT_EXTERNAL(rt::ULong, getcapture, GetCapture, (), ())
    RT_EXTERNAL(rt::ULong, offsetrect, OffsetRect, (tagrect& lprect, rt::ULong xs, rt::ULong ys),
                (lprect, rt::Long(xs), rt::Long(ys)))
    RT_EXTERNAL(rt::ULong, getclientrect, GetClientRect, (rt::ULong hwnd, tagrect& lprect), (hwnd, lprect))
    RT_EXTERNAL(rt::ULong, drawfocusrect, DrawFocusRect, (rt::ULong hdc, const tagrect& lprect), (hdc, lprect))
};

namespace drawnbutton {

using tagrect = rt::win32::RECT;

// Key codes of the key-state test.
constexpr int kLeftButton = 1, kEnter = 13, kSpace = 32;

// The icon side in pixels: `picsize` when it is positive (the control grows
// to hold it), else 90 % of the control's shorter side, down to a multiple of 8.
rt::Integer iconSide(rt::Visual& control, rt::Integer picsize);

// Splits the face `cb` into the picture strip and the caption's rectangle for
// the icon placement `align` (0 left, 1 top, 2 right, 3 bottom, else shared).
void splitFace(rt::Integer align, const tagrect& cb, tagrect& pic, tagrect& text, rt::Integer side);

// Where the icon goes in its strip: beside the caption it is centred across
// the strip and set in from the button's edge by the same margin; above or
// below the caption it fills its strip, centred along it.
void iconOrigin(rt::Integer align, const tagrect& pic, rt::Integer side, rt::Integer& x, rt::Integer& y);

// The pressed (sunken) or hover (raised) edge, else the one-pixel frame in
// `bordercolor` when `border` is set. Placement 4 never shows an edge.
void drawBorder(rt::ULong hdc, tagrect& rect, bool pushdown, bool captured, rt::Integer align, bool border,
                rt::Long bordercolor);

// An icon of `size` pixels from an icon file, a bitmap file (its top-left
// colour made transparent) or a stock picture name of the runtime module.
// 0 for none, -1 when the runtime environment cannot be read; any other value
// is an icon the caller destroys.
rt::Long iconHandle(const rt::String& name, rt::Integer size);
// The colour of a bitmap's top-left pixel, -1 when it cannot be read.
rt::Long maskColor(rt::Long bitmap);
// The runtime module's resource number of a stock picture and whether it is
// a bitmap (0) or an icon (1); -1 for an empty name or one the table lacks.
rt::Long stockPicture(const rt::String& name, rt::Integer& imagetype);
// The same from the table of runtimes older than version 7 (d_bitmapstock),
// which names bitmaps only.
rt::Long stockPictureFromTable(const rt::String& name, rt::Integer& imagetype);

// A colour value as GDI takes it: the runtime's colour codes resolved.
rt::ULong gdiColor(rt::Long value);

// Runs `call` after the current event, unless the button is gone by then.
void postCall(rt::Object* button, std::function<void()> call);

} // namespace drawnbutton
