#pragma once
// What the two drawn push buttons (uo_gradientfillbutton, uo_imflatbutton)
// share: the Windows functions they declare, the routines that are the same
// in both (the icon side, the split of the face into picture and caption, the
// 3-D edge or frame, the pictures made from names), and their common ancestor
// `drawnpushbutton`, which holds the press, hover and key handling and the
// painting of everything but the face.
#include "app/palette.h"
#include "controls/drawncontrol.h"
#include "controls/splitbar_tooltip/uo_tooltip.h"
#include "ui/ui.h"
#include "win32/api.h"
#include "win32/scoped_handles.h"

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

} // namespace drawnbutton

// The ancestor of the two drawn push buttons. It makes the button
// owner-drawn, tracks the pointer by capture (hover, press, leaving cancels),
// presses on Space or Enter and clicks on the release of that key, shows the
// tag as a tip, and paints edge, icon, caption and focus rectangle over the
// face that each descendant draws.
class drawnpushbutton : public drawncontrol<rt::CommandButton>, protected drawnbutton_externals {
public:
    using tagrect = drawnbutton_externals::tagrect;

    explicit drawnpushbutton(std::string name);
    ~drawnpushbutton() override;

    // Icon side in pixels; 0 or less: sized from the button.
    rt::Integer picsize = 0;
    // Path of the icon or bitmap drawn on the face, or a stock picture name
    // ("" for none).
    rt::String normalpicname;
    // Picture shown while the button is hovered or pressed ("": the normal one).
    rt::String mmovepicname;
    // Icon placement: 0 left, 1 top, 2 right, 3 bottom, 4 icon and caption
    // share the face and no 3-D edge is drawn.
    rt::Integer pic_align = 0;
    // The one-pixel frame of the resting button.
    rt::Boolean border = true;
    rt::Long bordercolor = 12615680;      // RGB(0, 128, 192)
    rt::Long fontcolor = 0;
    rt::Long disablefontcolor = palette::kGrey;
    rt::Long moveinfontcolor = 0;         // caption while the pointer is over the button
    // 0: no tip of its own; 1 or 2: the button shows its tag as a tip
    // (2 in a balloon).
    rt::Integer tooltiptype = 0;
    // Draw a focus rectangle while the button has the keyboard focus.
    rt::Boolean havefocusrect = false;

    // Standard events.
    rt::Long constructor() override;
    rt::Long destructor() override;
    rt::Long getfocus() override;
    rt::Long losefocus() override;

    // Events of the button's window messages.
    rt::Long ue_paint(rt::ULong hdc) override;
    rt::Long ue_lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_size(rt::ULong sizetype, rt::Integer newwidth, rt::Integer newheight) override;
    virtual rt::Long ue_dbclk(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    rt::Long ue_keyup(rt::ULong key, rt::ULong keyflags) override;
    rt::Long ue_keydown(rt::ULong key, rt::ULong keyflags) override;
    rt::Long ue_enable(rt::Boolean enable) override;

    // Object functions.
    virtual rt::Integer of_getpicsize();
    virtual void of_getrect(rt::Integer aa_align, const tagrect& ast_cbrect, tagrect& ast_picrect,
                            tagrect& ast_textrect, rt::Integer ai_picsize);
    virtual void of_drawborder(rt::Long hdc, tagrect ast_rect);
    void of_paint() override;
    // Frees the icons; descendants free their face brushes as well.
    virtual void of_destroyrc();
    virtual rt::Long of_geticonhandle(const rt::String& as_iconname, rt::Integer ai_size);
    virtual rt::Long of_getmaskcolor(rt::Long al_bitmaphandle);
    virtual rt::Long of_getstockicon(const rt::String& as_stockbitmap, rt::Integer& ai_imagetype);
    // Rebuilds the drawing resources with the picture `picname`.
    virtual void of_init_draw(const rt::String& picname) = 0;

protected:
    // Fills the face before edge, icon and caption are drawn over it.
    virtual void drawFace(rt::ULong hdc) = 0;
    // The width and height of the disabled icon (0: the icon's own size).
    virtual rt::Integer disabledIconSide() = 0;
    // Takes the icon side, loads the normal icon (unless `picname` is "")
    // and the hover icon in that side, and reads the client rectangle.
    void loadIcons(const rt::String& picname);

    rt::ULong h_normalpic = 0;       // icon of the normal state, 0 for none
    rt::ULong h_movepic = 0;         // icon while hovered or pressed, 0 for none
    rt::Integer ii_picsize = 0;      // icon side in use
    rt::win32::ScopedGdiObject ih_bkbmp; // face brush, empty for none
    tagrect winrect;                 // the client rectangle in pixels
    uo_tooltip tooltip;
};
