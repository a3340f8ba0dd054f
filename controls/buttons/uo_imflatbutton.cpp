#include "controls/buttons/uo_imflatbutton.h"

#include <cstdlib>

#include "app/declarations.h"
#include "win32/input_state.h"

namespace {
constexpr rt::ULong kGwlStyle = rt::ULong(-16);
constexpr rt::ULong kOwnerDraw = 11;
constexpr rt::ULong kTransparent = 1;
constexpr rt::ULong kWmGetFont = 49;
// DT_CENTER | DT_VCENTER | DT_SINGLELINE
constexpr rt::ULong kCaptionFormat = 37;
constexpr rt::ULong kDrawNormal = 3;
// DST_ICON | DSS_DISABLED
constexpr rt::ULong kDisabledIcon = 35;
} // namespace

uo_imflatbutton::uo_imflatbutton(std::string name) : rt::CommandButton(std::move(name))
{
    Width = 407;
    Height = 124;
    Text = "确定";
    FaceName = "宋体";
    TextSize = -9;
    Weight = 400;

    bindUserEvent("ue_lbuttondown", rt::wm::LBUTTONDOWN,
                  [this](const rt::MessageArgs& a) { return ue_lbuttondown(a.flags, a.xpos, a.ypos); });
    bindUserEvent("ue_mousemove", rt::wm::MOUSEMOVE,
                  [this](const rt::MessageArgs& a) { return ue_mousemove(a.flags, a.xpos, a.ypos); });
    bindUserEvent("ue_lbuttonup", rt::wm::LBUTTONUP,
                  [this](const rt::MessageArgs& a) { return ue_lbuttonup(a.flags, a.xpos, a.ypos); });
    bindUserEvent("ue_size", rt::wm::SIZE,
                  [this](const rt::MessageArgs& a) { return ue_size(a.sizetype, a.newwidth, a.newheight); });
    bindUserEvent("ue_dbclk", rt::wm::LBUTTONDBLCLK,
                  [this](const rt::MessageArgs& a) { return ue_dbclk(a.flags, a.xpos, a.ypos); });
    bindUserEvent("ue_keyup", rt::wm::KEYUP, [this](const rt::MessageArgs& a) { return ue_keyup(a.key, a.flags); });
    bindUserEvent("ue_keydown", rt::wm::KEYDOWN,
                  [this](const rt::MessageArgs& a) { return ue_keydown(a.key, a.flags); });
    bindUserEvent("ue_enable", rt::wm::ENABLE, [this](const rt::MessageArgs& a) { return ue_enable(a.enable); });
}

uo_imflatbutton::~uo_imflatbutton() = default;

// ---- events ---------------------------------------------------------------

rt::Long uo_imflatbutton::constructor()
{
    // Owner-drawn: Windows leaves every pixel of the button to us.
    rt::ULong style = getwindowulong(Handle(), kGwlStyle);
    setwindowulong(Handle(), kGwlStyle, (style & ~0x0Fu) | kOwnerDraw);
    of_init_draw(normalpicname);
    if (Default)
        SetFocus();
    tool_tip.addtip(this, Tag);
    return 0;
}

rt::Long uo_imflatbutton::destructor()
{
    of_destroyrc();
    return 0;
}

rt::Long uo_imflatbutton::getfocus()
{
    // After the focus change is complete, so that the focus rectangle shows.
    drawnbutton::postCall(this, [this] { of_paint(); });
    return 0;
}

rt::Long uo_imflatbutton::losefocus()
{
    // A keyboard press ends without a click when the focus leaves.
    ib_pushdown = false;
    ib_keypress_ = false;
    SetRedraw(true);
    return 0;
}

rt::Long uo_imflatbutton::ue_paint(rt::ULong)
{
    of_paint();
    validaterect(Handle(), winrect);
    return 1;
}

rt::Long uo_imflatbutton::ue_lbuttondown(rt::ULong, rt::Integer, rt::Integer)
{
    ib_pushdown = true;
    SetFocus();
    of_paint();
    return 1;
}

rt::Long uo_imflatbutton::ue_mousemove(rt::ULong, rt::Integer xpos, rt::Integer ypos)
{
    // The right edge is outside, the bottom edge still inside.
    bool outside = xpos < 0 || ypos < 0 || xpos >= Width || ypos > Height;
    if (!outside) {
        // Holding the capture is what lets the button see the pointer leave.
        if (getcapture() != Handle()) {
            setcapture(Handle());
            ib_captured = true;
            if (rt::win32::keyIsDown(drawnbutton::kLeftButton))
                ib_pushdown = true;
            of_paint();
        }
    } else if (ib_captured) {
        ib_captured = false;
        ib_pushdown = false;
        ib_keypress_ = false;
        ::releasecapture();
        of_paint();
    }
    if (tooltiptype == 1 || tooltiptype == 2) {
        // The service keeps one tool per control and brings its text up to date.
        tooltip.tipstyle = tooltiptype == 1 ? 0 : 1;
        tooltip.controlregister(this, Tag, 0);
        tooltip.showtip(this);
    }
    tool_tip.relaymsg(this);
    return 0;
}

rt::Long uo_imflatbutton::ue_lbuttonup(rt::ULong, rt::Integer, rt::Integer)
{
    // A press cancelled by leaving the button arrives here unpressed.
    if (ib_pushdown)
        PostEvent("clicked");
    ib_pushdown = false;
    ib_captured = false;
    ib_keypress_ = false;
    ::releasecapture();
    of_paint();
    return 0;
}

rt::Long uo_imflatbutton::ue_size(rt::ULong, rt::Integer, rt::Integer)
{
    of_destroyrc();
    of_init_draw(normalpicname);
    return 0;
}

rt::Long uo_imflatbutton::ue_dbclk(rt::ULong, rt::Integer, rt::Integer)
{
    // The second press of a double click neither presses nor clicks.
    return 1;
}

rt::Long uo_imflatbutton::ue_keyup(rt::ULong key, rt::ULong)
{
    // Only the release of the key that pressed the button clicks it.
    if (!ib_keypress_ || (key != rt::ULong(drawnbutton::kSpace) && key != rt::ULong(drawnbutton::kEnter)))
        return 0;
    TriggerEvent("ue_lbuttonup");
    ib_pushdown = false;
    // Redrawn once the posted click has run.
    SetRedraw(false);
    drawnbutton::postCall(this, [this] { SetRedraw(true); });
    return 0;
}

rt::Long uo_imflatbutton::ue_keydown(rt::ULong key, rt::ULong)
{
    bool space = rt::win32::keyIsDown(drawnbutton::kSpace);
    bool enter = rt::win32::keyIsDown(drawnbutton::kEnter);
    if (!space && !enter)
        return 0;
    if (!ib_pushdown) {
        ib_pushdown = true;
        ib_keypress_ = true;
        of_paint();
        return 1;
    }
    // The auto-repeat of the held key itself repaints nothing.
    if ((space && key != rt::ULong(drawnbutton::kSpace)) || (enter && key != rt::ULong(drawnbutton::kEnter)))
        of_paint();
    return 1;
}

rt::Long uo_imflatbutton::ue_enable(rt::Boolean)
{
    drawnbutton::postCall(this, [this] { of_paint(); });
    return 0;
}

// ---- layout and painting ----------------------------------------------------

rt::Integer uo_imflatbutton::of_getpicsize()
{
    return drawnbutton::iconSide(*this, picsize);
}

void uo_imflatbutton::of_getrect(rt::Integer aa_align, const tagrect& ast_cbrect, tagrect& ast_picrect,
                                       tagrect& ast_textrect, rt::Integer ai_picsize)
{
    drawnbutton::splitFace(aa_align, ast_cbrect, ast_picrect, ast_textrect, ai_picsize);
}

void uo_imflatbutton::of_drawborder(rt::Long hdc, tagrect ast_rect)
{
    drawnbutton::drawBorder(rt::ULong(hdc), ast_rect, ib_pushdown, ib_captured, pic_align, border, bordercolor);
}

void uo_imflatbutton::of_paint()
{
    rt::ULong hdc = ::getdc(Handle());
    tagrect picrect, textrect;
    if (h_normalpic > 0)
        of_getrect(pic_align, winrect, picrect, textrect, ii_picsize);
    else
        textrect = winrect;

    rt::Integer li_x = 0, li_y = 0;
    drawnbutton::iconOrigin(pic_align, picrect, ii_picsize, li_x, li_y);
    // Pressed: icon and caption move one pixel right and down.
    if (ib_pushdown) {
        ++li_x;
        ++li_y;
        offsetrect(textrect, 1, 1);
    }

    if (ih_bkbmp != -1)
        of_drawbmpbk(rt::Long(hdc), winrect);
    else
        of_drawbk(rt::Long(hdc), winrect);
    of_drawborder(rt::Long(hdc), winrect);

    rt::ULong side = rt::ULong(ii_picsize);
    if ((ib_captured || ib_pushdown) && h_movepic > 0)
        drawiconex(hdc, rt::ULong(li_x), rt::ULong(li_y), h_movepic, side, side, 0, 0, kDrawNormal);
    else if (Enabled && h_normalpic > 0)
        drawiconex(hdc, rt::ULong(li_x), rt::ULong(li_y), h_normalpic, side, side, 0, 0, kDrawNormal);
    else if (!Enabled)
        drawstate(hdc, 0, 0, h_normalpic, 0, rt::ULong(li_x), rt::ULong(li_y), rt::ULong(picsize),
                  rt::ULong(picsize), kDisabledIcon);

    setbkmode(hdc, kTransparent);
    rt::ULong ll_hfont = rt::ULong(rt::win32::SendMessageA(Handle(), kWmGetFont, 0, 0ul));
    rt::ULong ll_oldfont = selectobject(hdc, ll_hfont);
    rt::Long colour = ib_captured ? moveinfontcolor : Enabled ? fontcolor : disablefontcolor;
    rt::ULong ll_oldfcolor = settextcolor(hdc, drawnbutton::gdiColor(colour));
    drawtext(hdc, Text, rt::ULong(-1), textrect, kCaptionFormat);
    settextcolor(hdc, ll_oldfcolor);
    selectobject(hdc, ll_oldfont);

    if (rt::win32::GetFocus() == Handle() && havefocusrect) {
        tagrect focusrect{winrect.left + 4, winrect.top + 4, winrect.right - 4, winrect.bottom - 4};
        drawfocusrect(hdc, focusrect);
    }
    releasedc(Handle(), hdc);
}

// ---- the flat and bitmap faces ---------------------------------------------

rt::Window* uo_imflatbutton::of_getparentwin()
{
    rt::Object* parent = GetParent();
    while (parent && parent->TypeOf() != rt::ObjectType::Window)
        parent = parent->GetParent();
    return static_cast<rt::Window*>(parent);
}

void uo_imflatbutton::of_drawbk(rt::Long hdc, tagrect& ast_rect)
{
    // With placement 4 the face never changes colour.
    rt::Long colour = color_bk_out;
    if (pic_align != 4) {
        if (ib_pushdown)
            colour = color_bk_down;
        else if (ib_captured)
            colour = color_bk_in;
    }
    rt::ULong brush = createsolidbrush(drawnbutton::gdiColor(colour));
    fillrect(rt::ULong(hdc), ast_rect, brush);
    ::deleteobject(brush);
}

void uo_imflatbutton::of_loadbkbmp(const rt::String& as_bmp)
{
    constexpr rt::ULong kImageBitmap = 0, kLoadFromFile = 16;
    rt::ULong ll_bmp = loadimage(0, as_bmp, kImageBitmap, 0, 0, kLoadFromFile);
    if (ll_bmp == 0)
        return;
    // A face brush of an earlier set-up is replaced, not kept alive beside it.
    if (ih_bkbmp != -1)
        ::deleteobject(rt::ULong(ih_bkbmp));
    ih_bkbmp = rt::Long(createpatternbrush(ll_bmp));
    ::deleteobject(ll_bmp);
}

void uo_imflatbutton::of_drawbmpbk(rt::Long hdc, tagrect)
{
    fillrect(rt::ULong(hdc), winrect, rt::ULong(ih_bkbmp));
}

void uo_imflatbutton::of_destroyrc()
{
    // The icon fields are cleared too, so that no freed handle (whose number
    // may be given to a new object later) is drawn with or freed again.
    if (h_normalpic != 0)
        destroyicon(h_normalpic);
    if (h_movepic != 0)
        destroyicon(h_movepic);
    h_normalpic = 0;
    h_movepic = 0;
    if (ih_bkbmp != -1) {
        ::deleteobject(rt::ULong(ih_bkbmp));
        ih_bkbmp = -1;
    }
}

// ---- icons ----------------------------------------------------------------

rt::Long uo_imflatbutton::of_geticonhandle(const rt::String& as_iconname, rt::Integer ai_size)
{
    return drawnbutton::iconHandle(as_iconname, ai_size);
}

rt::Long uo_imflatbutton::of_getmaskcolor(rt::Long al_bitmaphandle)
{
    return drawnbutton::maskColor(al_bitmaphandle);
}

rt::Long uo_imflatbutton::of_getstockicon(const rt::String& as_stockbitmap, rt::Integer& ai_imagetype)
{
    return drawnbutton::stockPicture(as_stockbitmap, ai_imagetype);
}

// ---- set-up -----------------------------------------------------------------

void uo_imflatbutton::of_init_draw(const rt::String& nmalpicname)
{
    // The resting face takes the colour of the holding window; a colour code
    // of the runtime becomes the plain colour it names.
    if (parentcolor) {
        if (rt::Window* win = of_getparentwin())
            color_bk_out = rt::Long(drawnbutton::gdiColor(win->BackColor));
    }
    ii_picsize = of_getpicsize();
    // A replaced icon is destroyed; a name left "" keeps the icon there is.
    if (!nmalpicname.empty()) {
        if (h_normalpic != 0)
            destroyicon(h_normalpic);
        h_normalpic = rt::ULong(of_geticonhandle(nmalpicname, ii_picsize));
    }
    if (!mmovepicname.empty()) {
        if (h_movepic != 0)
            destroyicon(h_movepic);
        h_movepic = rt::ULong(of_geticonhandle(mmovepicname, ii_picsize));
    }
    getclientrect(Handle(), winrect);
    if (!bkbmpname.empty())
        of_loadbkbmp(bkbmpname);
}
