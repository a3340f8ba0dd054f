#include "controls/skinned/uo_xpradiobutton.h"

#include <cstring>

#include "app/declarations.h"
#include "core/numbers.h"

namespace {

using rt::Boolean;
using rt::Integer;
using rt::Long;
using rt::String;
using rt::ULong;

RT_EXTERNAL(ULong, setbkmode, SetBkMode, (ULong hdc, ULong nbkmode), (hdc, Long(nbkmode)))
RT_EXTERNAL(ULong, settextcolor, SetTextColor, (ULong hdc, ULong crcolor), (hdc, crcolor))
RT_EXTERNAL(ULong, drawtext, DrawTextA,
            (ULong hdc, String lpstr, ULong ncount, rt::win32::RECT& lprect, ULong wformat),
            (hdc, lpstr, Long(ncount), lprect, wformat))
RT_EXTERNAL(ULong, releasedc, ReleaseDC, (ULong hwnd, ULong hdc), (hwnd, hdc))
RT_EXTERNAL(ULong, deletedc, DeleteDC, (ULong hdc), (hdc))
RT_EXTERNAL(ULong, selectobject, SelectObject, (ULong hdc, ULong hobject), (hdc, hobject))
RT_EXTERNAL(ULong, createcompatibledc, CreateCompatibleDC, (ULong hdc), (hdc))
RT_EXTERNAL(ULong, bitblt, BitBlt,
            (ULong hdestdc, ULong xx, ULong yy, ULong nwidth, ULong nheight, ULong hsrcdc, ULong xsrc, ULong ysrc,
             ULong dwrop),
            (hdestdc, Long(xx), Long(yy), Long(nwidth), Long(nheight), hsrcdc, Long(xsrc), Long(ysrc), dwrop))
RT_EXTERNAL(ULong, createfontindirect, CreateFontIndirectA, (rt::win32::LOGFONTA& lplogfont), (lplogfont))
RT_EXTERNAL(Long, loadlibrary, LoadLibraryA, (String& lplibfilename2), (lplibfilename2))
RT_EXTERNAL(Long, freelibrary, FreeLibrary, (Long hinstance), (ULong(hinstance)))
RT_EXTERNAL(ULong, loadimage, LoadImageA, (ULong hinst, String lpsz, ULong un1, ULong n1, ULong n2, ULong un2),
            (hinst, lpsz, un1, Long(n1), Long(n2), un2))
RT_EXTERNAL(ULong, setcapture, SetCapture, (ULong hwnd), (hwnd))
RT_EXTERNAL(ULong, getcapture, GetCapture, (), ())
RT_EXTERNAL(ULong, getclientrect, GetClientRect, (ULong hwnd, rt::win32::RECT& lprect), (hwnd, lprect))
RT_EXTERNAL(Long, muldiv, MulDiv, (Long nnumber, Long nnumerator, Long ndenominator),
            (nnumber, nnumerator, ndenominator))
RT_EXTERNAL(ULong, getdevicecaps, GetDeviceCaps, (ULong hdc, ULong nindex), (hdc, Long(nindex)))
RT_EXTERNAL(ULong, drawfocusrect, DrawFocusRect, (ULong hdc, rt::win32::RECT& lprect), (hdc, lprect))
RT_EXTERNAL(ULong, gettextextentpoint32, GetTextExtentPoint32A,
            (ULong hdc, String& lpsz, ULong cbstring, rt::win32::SIZE& lpsize), (hdc, lpsz, Long(cbstring), lpsize))

constexpr ULong transparent = 1;
constexpr ULong lr_loadtransparent = 32, lr_loadmap3dcolors = 4096;
constexpr ULong dt_right = 2, dt_vcenter = 4, dt_singleline = 32;
constexpr ULong srccopy = 13369376;
constexpr ULong vk_lbutton = 1, vk_tab = 9, vk_return = 13, vk_space = 32, vk_left = 37, vk_up = 38,
                vk_right = 39, vk_down = 40;

// True while the key or mouse button is held down at this moment.
bool KeyDown(ULong vk)
{
    return rt::win32::GetAsyncKeyState(Long(vk)) < 0;
}

} // namespace

uo_xpradiobutton::uo_xpradiobutton(std::string name)
    : rt::UserObject(name, name == "uo_xpradiobutton" ? "userobject" : "uo_xpradiobutton")
{
    Width = 329;
    Height = 100;
    BackColor = 15780518;
    Text = "确定";
    BorderStyle = rt::StyleLowered;
    using rt::MessageArgs;
    bindUserEvent("ue_size", rt::wm::SIZE,
                  [this](const MessageArgs& a) { return ue_size(a.sizetype, a.newwidth, a.newheight); });
    bindUserEvent("ue_enable", rt::wm::ENABLE, [this](const MessageArgs& a) { return ue_enable(a.enable); });
    bindUserEvent("ue_lbuttondown", rt::wm::LBUTTONDOWN,
                  [this](const MessageArgs& a) { return ue_lbuttondown(a.flags, a.xpos, a.ypos); });
    bindUserEvent("ue_mousemove", rt::wm::MOUSEMOVE,
                  [this](const MessageArgs& a) { return ue_mousemove(a.flags, a.xpos, a.ypos); });
    bindUserEvent("ue_lbuttonup", rt::wm::LBUTTONUP,
                  [this](const MessageArgs& a) { return ue_lbuttonup(a.flags, a.xpos, a.ypos); });
    bindUserEvent("ue_keydown", rt::wm::KEYDOWN, [this](const MessageArgs& a) { return ue_keydown(a.key, a.flags); });
    bindUserEvent("ue_keyup", rt::wm::KEYUP, [this](const MessageArgs& a) { return ue_keyup(a.key, a.flags); });
    bindUserEvent("lostfocus", rt::wm::KILLFOCUS, [this](const MessageArgs&) { return lostfocus(); });
}

uo_xpradiobutton::~uo_xpradiobutton()
{
    // A control destroyed without its destructor event still frees its GDI objects.
    of_destroyrc();
}

// ---- life cycle -------------------------------------------------------------

rt::Long uo_xpradiobutton::constructor()
{
    if (parentcolor) {
        if (rt::Window* win = of_getparentwin())
            BackColor = win->BackColor;
    }
    of_init_draw();
    return 0;
}

rt::Long uo_xpradiobutton::destructor()
{
    of_destroyrc();
    return 0;
}

rt::Long uo_xpradiobutton::ue_size(ULong, Integer, Integer)
{
    // The runtime also reports the size of a hidden control when it is first
    // shown; only a client size that really changed lays the control out anew
    // (a caption set after the constructor is kept).
    tagrect now;
    getclientrect(Handle(), now);
    if (il_bkdc != -1 && now.right == winrect.right && now.bottom == winrect.bottom)
        return 0;
    of_destroyrc();
    of_init_draw();
    return 0;
}

rt::Long uo_xpradiobutton::ue_enable(Boolean)
{
    SetRedraw(true);
    return 0;
}

void uo_xpradiobutton::of_init_draw()
{
    // Whatever an earlier initialisation made is released first.
    of_destroyrc();
    Text = radiotext;
    getclientrect(Handle(), winrect);
    Integer width = Integer(winrect.right - winrect.left);
    Integer height = Integer(winrect.bottom - winrect.top);
    Long boxtop = rt::to::Long((height - boxpiclength) * 0.5);
    Long boxbottom = rt::to::Long((height + boxpiclength) * 0.5);
    if (!lefttext) {
        boxrect.left = 0;
        boxrect.right = boxpiclength;
        textrect.left = boxpiclength + 5;
        textrect.right = width - 2;
    } else {
        boxrect.left = width - boxpiclength;
        boxrect.right = width;
        textrect.left = 2;
        textrect.right = width - boxpiclength;
    }
    boxrect.top = boxtop;
    boxrect.bottom = boxbottom;
    textrect.top = 0;
    textrect.bottom = winrect.bottom;
    il_hfont = of_createfont();
    of_loadbkbmp();
    of_paint();
}

rt::Long uo_xpradiobutton::of_createfont()
{
    logfont lf;
    ULong dc = getdc(Handle());
    lf.lfHeight = -muldiv(textsize, Long(getdevicecaps(dc, 90)), 72);
    releasedc(Handle(), dc);
    lf.lfWidth = 0;
    lf.lfWeight = bold ? 700 : 400;
    lf.lfItalic = italic ? 255 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeout ? 1 : 0;
    lf.lfCharSet = 1;
    std::strncpy(lf.lfFaceName, facename.c_str(), sizeof lf.lfFaceName - 1);
    return Long(createfontindirect(lf));
}

void uo_xpradiobutton::of_loadbkbmp()
{
    ULong dc = getdc(Handle());
    il_bkdc = Long(createcompatibledc(dc));
    String ls_loadlib = "ButtonSkin.dll";
    Long lib = loadlibrary(ls_loadlib);
    skinbmp_ = 0;
    if (lib > 0)
        skinbmp_ = loadimage(ULong(lib), resbmp, 0, 0, 0, lr_loadtransparent + lr_loadmap3dcolors);
    if (skinbmp_ != 0)
        selectobject(ULong(il_bkdc), skinbmp_);
    releasedc(Handle(), dc);
    if (lib > 0)
        freelibrary(lib);
}

void uo_xpradiobutton::of_destroyrc()
{
    if (il_hfont != 0) {
        deleteobject(ULong(il_hfont));
        il_hfont = 0;
    }
    if (il_bkdc != -1) {
        deletedc(ULong(il_bkdc));
        il_bkdc = -1;
    }
    // The strip is free of its context now and can go.
    if (skinbmp_ != 0) {
        deleteobject(skinbmp_);
        skinbmp_ = 0;
    }
}

// ---- painting ---------------------------------------------------------------

rt::Long uo_xpradiobutton::ue_paint(ULong hdc)
{
    of_paint();
    if (focused_ && havefocusrect)
        of_drawfocusrect(Long(hdc));
    return 0;
}

void uo_xpradiobutton::of_paint()
{
    if (il_bkdc == -1)
        return;
    ULong dc = getdc(Handle());
    of_drawxpstyle(Long(dc));
    setbkmode(dc, transparent);
    ULong oldfont = selectobject(dc, ULong(il_hfont));
    ULong oldcolor = settextcolor(dc, Enabled ? ULong(fontcolor) : 0x00808080u);
    String text = Text;
    ULong format = righttoleft ? dt_right + dt_vcenter + dt_singleline : dt_vcenter + dt_singleline;
    drawtext(dc, text, ULong(-1), textrect, format);
    gettextextentpoint32(dc, text, ULong(text.size()), lpsize);
    settextcolor(dc, oldcolor);
    selectobject(dc, oldfont);
    releasedc(Handle(), dc);
}

void uo_xpradiobutton::of_drawxpstyle(Long hdc)
{
    Integer x = checked ? 4 * boxpiclength : 0;
    if (!Enabled)
        x += 3 * boxpiclength;
    else if (ib_pushdown)
        x += boxpiclength;
    else if (ib_captured)
        x += 2 * boxpiclength;
    bitblt(ULong(hdc), ULong(boxrect.left), ULong(boxrect.top), boxpiclength, boxpiclength, ULong(il_bkdc), ULong(x), 0,
           srccopy);
}

void uo_xpradiobutton::of_drawfocusrect(Long)
{
    ULong dc = getdc(Handle());
    tagrect r;
    if (!righttoleft) {
        r.left = textrect.left - 1;
        r.right = r.left + lpsize.cx + 2;
    } else {
        r.right = textrect.right + 1;
        r.left = r.right - lpsize.cx - 2;
    }
    r.top = rt::to::Long((textrect.top + textrect.bottom - lpsize.cy) * 0.5 - 2);
    r.bottom = r.top + lpsize.cy + 4;
    drawfocusrect(dc, r);
    releasedc(Handle(), dc);
}

// ---- mouse, keyboard and focus ---------------------------------------------

rt::Long uo_xpradiobutton::ue_mousemove(ULong, Integer xpos, Integer ypos)
{
    bool outside = xpos < 0 || ypos < 0 || xpos >= Width || ypos > Height;
    if (outside) {
        if (ib_captured) {
            ib_captured = false;
            ib_pushdown = false;
            releasecapture();
            of_paint();
        }
    } else if (getcapture() != Handle()) {
        setcapture(Handle());
        ib_captured = true;
        if (KeyDown(vk_lbutton))
            ib_pushdown = true;
        of_paint();
    }
    if (tooltiptype == 1 || tooltiptype == 2) {
        tooltip.tipstyle = tooltiptype == 1 ? 0 : 1;
        tooltip.controlregister(this, Tag, 0);
        tooltip.showtip(this);
    }
    return 0;
}

rt::Long uo_xpradiobutton::ue_lbuttondown(ULong, Integer, Integer)
{
    ib_pushdown = true;
    SetFocus();
    of_paint();
    return 0;
}

rt::Long uo_xpradiobutton::ue_lbuttonup(ULong, Integer, Integer)
{
    if (ib_pushdown)
        PostEvent("clicked");
    ib_pushdown = false;
    ib_captured = false;
    releasecapture();
    of_paint();
    return 0;
}

rt::Long uo_xpradiobutton::clicked()
{
    of_setchecked(true);
    return 0;
}

rt::Long uo_xpradiobutton::ue_keydown(ULong key, ULong)
{
    bool space = KeyDown(vk_space), enter = KeyDown(vk_return);
    if (space || enter) {
        if (!ib_pushdown) {
            ib_pushdown = true;
            of_paint();
        } else if ((space && key != vk_space) || (enter && key != vk_return)) {
            of_paint();
        }
        TriggerEvent("ue_lbuttondown");
        return 1;
    }
    uo_xpradiobutton* target = nullptr;
    if (key == vk_left || key == vk_up)
        target = of_findpriorrb();
    else if (key == vk_right || key == vk_down || key == vk_tab)
        target = of_findnextrb();
    else
        return 0;
    // The key is the group's: without another button of the group it does
    // nothing, and the runtime's own Tab handling does not move the focus.
    if (target) {
        target->SetFocus();
        target->of_setchecked(true);
        // The window reacts to the button that now shows as checked as it
        // does to a click on it.
        target->PostEvent("clicked");
    }
    return 1;
}

rt::Long uo_xpradiobutton::ue_keyup(ULong key, ULong)
{
    if (key != vk_space && key != vk_return)
        return 0;
    TriggerEvent("ue_lbuttonup");
    ib_pushdown = false;
    return 1;
}

rt::Long uo_xpradiobutton::getfocus()
{
    focused_ = true;
    SetRedraw(true);
    return 0;
}

rt::Long uo_xpradiobutton::lostfocus()
{
    focused_ = false;
    SetRedraw(true);
    return 0;
}

// ---- window and group ------------------------------------------------------

rt::Window* uo_xpradiobutton::of_getparentwin() const
{
    rt::Object* o = GetParent();
    while (o && o->TypeOf() != rt::ObjectType::Window)
        o = o->GetParent();
    return static_cast<rt::Window*>(o);
}

bool uo_xpradiobutton::isCandidate(const rt::DragObject* control) const
{
    return control && control->AncestorName() == AncestorName()
           && dynamic_cast<const uo_xpradiobutton*>(control) != nullptr;
}

uo_xpradiobutton* uo_xpradiobutton::findInGroup(bool forward) const
{
    rt::Window* li_win = of_getparentwin();
    if (!li_win)
        return nullptr;
    const std::vector<rt::DragObject*>& controls = li_win->Control;
    const int upper = int(controls.size());
    // This button's own place among the window's top-level controls; 0 for a
    // button on a tab page or inside another user object.
    int li_index = 0;
    for (int i = 1; i <= upper; ++i)
        if (controls[i - 1] && controls[i - 1]->ClassName() == ClassName()) {
            li_index = i;
            break;
        }
    std::vector<int> order;
    if (forward) {
        for (int i = li_index + 1; i <= upper; ++i)
            order.push_back(i);
        for (int i = 1; i <= li_index - 1; ++i)
            order.push_back(i);
    } else {
        for (int i = li_index - 1; i >= 1; --i)
            order.push_back(i);
        for (int i = upper; i >= li_index + 1; --i)
            order.push_back(i);
    }
    for (int i : order) {
        rt::DragObject* c = controls[i - 1];
        if (!isCandidate(c) || c == this)
            continue;
        auto* rb = static_cast<uo_xpradiobutton*>(c);
        if (rb->rb_group == rb_group)
            return rb;
    }
    return nullptr;
}

uo_xpradiobutton* uo_xpradiobutton::of_findnextrb() const { return findInGroup(true); }
uo_xpradiobutton* uo_xpradiobutton::of_findpriorrb() const { return findInGroup(false); }

void uo_xpradiobutton::of_setchecked(Boolean ab_checked)
{
    checked = ab_checked;
    rt::Window* li_win = ab_checked ? of_getparentwin() : nullptr;
    if (li_win) {
        for (rt::DragObject* c : li_win->Control) {
            if (!isCandidate(c) || c == this)
                continue;
            auto* rb = static_cast<uo_xpradiobutton*>(c);
            if (rb->rb_group != rb_group)
                continue;
            rb->checked = false;
            rb->of_paint();
        }
    }
    of_paint();
}
