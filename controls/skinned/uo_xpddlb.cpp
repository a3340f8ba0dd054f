#include "controls/skinned/uo_xpddlb.h"

#include "app/declarations.h"
#include "core/colors.h"
#include "core/numbers.h"

namespace {

using rt::Boolean;
using rt::Integer;
using rt::Long;
using rt::String;
using rt::ULong;
using tagrect = rt::win32::RECT;

RT_EXTERNAL(ULong, deletedc, DeleteDC, (ULong hdc), (hdc))
RT_EXTERNAL(ULong, selectobject, SelectObject, (ULong hdc, ULong hobject), (hdc, hobject))
RT_EXTERNAL(ULong, createcompatibledc, CreateCompatibleDC, (ULong hdc), (hdc))
RT_EXTERNAL(ULong, createsolidbrush, CreateSolidBrush, (ULong crcolor), (crcolor))
RT_EXTERNAL(ULong, getclientrect, GetClientRect, (ULong hwnd, tagrect& lprect), (hwnd, lprect))
RT_EXTERNAL(ULong, validaterect, ValidateRect, (ULong hwnd, tagrect& lprect), (hwnd, lprect))
RT_EXTERNAL(ULong, invalidaterect, InvalidateRect, (ULong hwnd, tagrect& lprect, ULong berase),
            (hwnd, lprect, berase != 0))
RT_EXTERNAL(ULong, bitblt, BitBlt,
            (ULong hdestdc, ULong xx, ULong yy, ULong nwidth, ULong nheight, ULong hsrcdc, ULong xsrc, ULong ysrc,
             ULong dwrop),
            (hdestdc, Long(xx), Long(yy), Long(nwidth), Long(nheight), hsrcdc, Long(xsrc), Long(ysrc), dwrop))
RT_EXTERNAL(ULong, framerect, FrameRect, (ULong hdc, tagrect& lprect, ULong hbrush), (hdc, lprect, hbrush))
RT_EXTERNAL(Long, loadlibrary, LoadLibraryA, (String& lplibfilename2), (lplibfilename2))
RT_EXTERNAL(Long, freelibrary, FreeLibrary, (Long hinstance), (ULong(hinstance)))
RT_EXTERNAL(ULong, loadbitmap, LoadBitmapA, (ULong hinstance, String lpbitmapname), (hinstance, lpbitmapname))

constexpr Long srccopy = 13369376;

} // namespace

uo_xpddlb::uo_xpddlb(std::string name) : drawncontrol(std::move(name))
{
    Width = 402;
    Height = 112;
    FaceName = "宋体";
    TextSize = -9;
    Weight = 400;
    TextColor = rt::kColorWindowText;
    Text = "none";
    AllowEdit = true;
    Sorted = false;
    BorderStyle = rt::StyleLowered;
    bindUserEvent("ue_paint", rt::wm::PAINT, [this](const rt::MessageArgs& a) { return ue_paint(Long(a.hdc)); });
    bindMessages(msg_mouse | msg_size);
}

uo_xpddlb::~uo_xpddlb()
{
    // A control destroyed without its destructor event still frees its skin.
    of_destroyrc();
}

// ---- life cycle -------------------------------------------------------------

rt::Long uo_xpddlb::constructor()
{
    // Every instance shows the same lowered border under the painted frame.
    BorderStyle = rt::StyleLowered;
    of_init_draw();
    return 0;
}

rt::Long uo_xpddlb::destructor()
{
    of_destroyrc();
    return 0;
}

rt::Long uo_xpddlb::ue_size(ULong, Integer, Integer)
{
    of_destroyrc();
    of_init_draw();
    return 0;
}

void uo_xpddlb::of_init_draw()
{
    getclientrect(Handle(), ust_rect);
    of_loadbmp();
}

void uo_xpddlb::of_loadbmp()
{
    // A context of an earlier initialisation that was not released goes first.
    if (il_bkdc != 0 && il_bkdc != -1)
        of_destroyrc();
    const rt::win32::WindowDC windc(Handle());
    il_bkdc = Long(createcompatibledc(windc.get()));
    String ls_loadlib = "ButtonSkin.dll";
    Long lib = loadlibrary(ls_loadlib);
    skinbmp_.reset();
    if (lib > 0) {
        skinbmp_.reset(loadbitmap(ULong(lib), resbmp));
        freelibrary(lib);
    }
    if (skinbmp_)
        selectobject(ULong(il_bkdc), skinbmp_.get());
}

void uo_xpddlb::of_destroyrc()
{
    if (il_bkdc == -1)
        return;
    if (il_bkdc != 0)
        deletedc(ULong(il_bkdc));
    il_bkdc = -1;
    // The strip is free of its context now and can go.
    skinbmp_.reset();
}

// ---- painting ---------------------------------------------------------------

rt::Long uo_xpddlb::ue_paint(Long)
{
    tagrect winrect = ust_rect;
    validaterect(Handle(), winrect);
    // Only the inside is left to the native list: two pixels in from the
    // edge and clear of the arrow column.
    winrect.left += 2;
    winrect.top += 2;
    winrect.bottom -= 2;
    winrect.right -= arrowlength + 1;
    invalidaterect(Handle(), winrect, 1);
    of_paint();
    return 0;
}

void uo_xpddlb::of_paint()
{
    if (il_bkdc == -1)
        return;
    Integer li_offsetx = ib_pushdown ? offsetwidht : ib_captured ? 2 * offsetwidht : 0;
    Integer li_width = Integer(ust_rect.right - ust_rect.left);
    Integer li_height = Integer(ust_rect.bottom - ust_rect.top);
    Integer li_middpos = rt::to::Integer((li_height - bmpbkheight) * 0.5);
    const rt::win32::WindowDC dc(Handle());
    const ULong hdc = dc.get();
    const rt::win32::ScopedGdiObject hnewbrush(createsolidbrush(rt::RGB(127, 157, 185)));
    bitblt(hdc, ULong(li_width - arrowlength), ULong(Long(li_middpos)), arrowlength, ULong(li_height), ULong(il_bkdc),
           ULong(li_offsetx), 0, srccopy);
    framerect(hdc, ust_rect, hnewbrush.get());
}

// ---- mouse --------------------------------------------------------------------

rt::Long uo_xpddlb::ue_mousemove(ULong flags, Integer xpos, Integer ypos)
{
    // The box ends a pixel above the bottom of the closed control.
    Long li_hvalue = rt::PixelsToUnits(ust_rect.bottom - ust_rect.top, rt::YPixelsToUnits);
    bool inside = !(xpos < 0 || ypos < 0 || xpos >= Width || ypos >= li_hvalue - 1);
    // Entered with the button held: the native list takes the press, so the
    // hover gives the capture back at once.
    if (trackPointer(inside, flags == 1) == Hover::entered && flags == 1)
        releasecapture();
    return 0;
}

rt::Long uo_xpddlb::ue_lbuttondown(ULong, Integer, Integer)
{
    ib_pushdown = true;
    // The native list handles the press and opens; the hover capture must
    // not stand in its way.
    releasecapture();
    of_paint();
    return 0;
}

rt::Long uo_xpddlb::ue_lbuttonup(ULong, Integer, Integer)
{
    ib_pushdown = false;
    ib_captured = false;
    of_paint();
    return 0;
}
