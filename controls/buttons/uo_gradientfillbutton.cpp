#include "controls/buttons/uo_gradientfillbutton.h"

#include <cstdlib>

#include "app/declarations.h"
#include "core/numbers.h"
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

uo_gradientfillbutton::uo_gradientfillbutton(std::string name) : rt::CommandButton(std::move(name))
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

uo_gradientfillbutton::~uo_gradientfillbutton() = default;

// ---- events ---------------------------------------------------------------

rt::Long uo_gradientfillbutton::constructor()
{
    // Owner-drawn: Windows leaves every pixel of the button to us.
    rt::ULong style = getwindowulong(Handle(), kGwlStyle);
    setwindowulong(Handle(), kGwlStyle, (style & ~0x0Fu) | kOwnerDraw);
    of_init_draw(normalpicname);
    if (Default)
        SetFocus();
    return 0;
}

rt::Long uo_gradientfillbutton::destructor()
{
    of_destroyrc();
    return 0;
}

rt::Long uo_gradientfillbutton::getfocus()
{
    // After the focus change is complete, so that the focus rectangle shows.
    drawnbutton::postCall(this, [this] { of_paint(); });
    return 0;
}

rt::Long uo_gradientfillbutton::losefocus()
{
    // A keyboard press ends without a click when the focus leaves.
    ib_pushdown = false;
    ib_keypress_ = false;
    SetRedraw(true);
    return 0;
}

rt::Long uo_gradientfillbutton::ue_paint(rt::ULong)
{
    of_paint();
    validaterect(Handle(), winrect);
    return 1;
}

rt::Long uo_gradientfillbutton::ue_lbuttondown(rt::ULong, rt::Integer, rt::Integer)
{
    ib_pushdown = true;
    SetFocus();
    of_paint();
    return 1;
}

rt::Long uo_gradientfillbutton::ue_mousemove(rt::ULong, rt::Integer xpos, rt::Integer ypos)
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
    return 0;
}

rt::Long uo_gradientfillbutton::ue_lbuttonup(rt::ULong, rt::Integer, rt::Integer)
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

rt::Long uo_gradientfillbutton::ue_size(rt::ULong, rt::Integer, rt::Integer)
{
    of_destroyrc();
    of_init_draw(normalpicname);
    return 0;
}

rt::Long uo_gradientfillbutton::ue_dbclk(rt::ULong, rt::Integer, rt::Integer)
{
    // The second press of a double click neither presses nor clicks.
    return 1;
}

rt::Long uo_gradientfillbutton::ue_keyup(rt::ULong key, rt::ULong)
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

rt::Long uo_gradientfillbutton::ue_keydown(rt::ULong key, rt::ULong)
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

rt::Long uo_gradientfillbutton::ue_enable(rt::Boolean)
{
    drawnbutton::postCall(this, [this] { of_paint(); });
    return 0;
}

// ---- layout and painting ----------------------------------------------------

rt::Integer uo_gradientfillbutton::of_getpicsize()
{
    return drawnbutton::iconSide(*this, picsize);
}

void uo_gradientfillbutton::of_getrect(rt::Integer aa_align, const tagrect& ast_cbrect, tagrect& ast_picrect,
                                       tagrect& ast_textrect, rt::Integer ai_picsize)
{
    drawnbutton::splitFace(aa_align, ast_cbrect, ast_picrect, ast_textrect, ai_picsize);
}

void uo_gradientfillbutton::of_drawborder(rt::Long hdc, tagrect ast_rect)
{
    drawnbutton::drawBorder(rt::ULong(hdc), ast_rect, ib_pushdown, ib_captured, pic_align, border, bordercolor);
}

void uo_gradientfillbutton::of_paint()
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

    of_drawbmpbk(rt::Long(hdc), winrect);
    of_drawborder(rt::Long(hdc), winrect);

    rt::ULong side = rt::ULong(ii_picsize);
    if ((ib_captured || ib_pushdown) && h_movepic > 0)
        drawiconex(hdc, rt::ULong(li_x), rt::ULong(li_y), h_movepic, side, side, 0, 0, kDrawNormal);
    else if (Enabled && h_normalpic > 0)
        drawiconex(hdc, rt::ULong(li_x), rt::ULong(li_y), h_normalpic, side, side, 0, 0, kDrawNormal);
    else if (!Enabled)
        drawstate(hdc, 0, 0, h_normalpic, 0, rt::ULong(li_x), rt::ULong(li_y), 0, 0, kDisabledIcon);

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

// ---- the gradient face ------------------------------------------------------

void uo_gradientfillbutton::of_color2rgb(rt::Long lg_color, rt::Integer& r, rt::Integer& g, rt::Integer& b)
{
    b = rt::to::Integer(lg_color / 65536.0);
    g = rt::to::Integer((lg_color - b * 65536.0) / 256.0);
    r = rt::to::Integer(lg_color - g * 256.0 - b * 65536.0);
}

void uo_gradientfillbutton::of_gradientfill(rt::Long hdc, tagrect rect, rt::Long ai_colorfrom, rt::Long ai_colorto,
                                            rt::Integer ai_style)
{
    const rt::ULong dc = rt::ULong(hdc);
    auto fill = [&](rt::Long colour, const tagrect& area) {
        rt::ULong brush = createsolidbrush(rt::ULong(colour));
        fillrect(dc, area, brush);
        ::deleteobject(brush);
    };
    const rt::Long left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const rt::Long height = bottom - top;

    if (ai_style < style_hgradient || ai_style > style_vedgegradient) {
        fill(rt::Long(drawnbutton::gdiColor(colorfrom)), rect);
        return;
    }
    // Styles 2 and 3 start at the middle or the edges with `colorto`.
    bool fromEdges = ai_style == style_vheadergradient || ai_style == style_vedgegradient;
    rt::Long start = fromEdges ? ai_colorto : ai_colorfrom;
    rt::Long end = fromEdges ? ai_colorfrom : ai_colorto;
    rt::Integer sr, sg, sb, er, eg, eb;
    of_color2rgb(start, sr, sg, sb);
    of_color2rgb(end, er, eg, eb);

    rt::Integer n = ai_style == style_hgradient   ? rt::Integer(right - left)
                    : ai_style == style_vgradient ? rt::Integer(height)
                                                  : rt::to::Integer(height * 0.5);
    // Each channel steps by the truncated share of its difference, so the
    // last strip falls short of the end colour by the remainder.
    auto step = [n](rt::Integer s, rt::Integer e) -> rt::Integer {
        if (n == 0)
            return 0;
        rt::Integer d = rt::to::Integer(std::abs(s - e) / double(n));
        return e < s ? rt::Integer(-d) : d;
    };
    const rt::Integer dr = step(sr, er), dg = step(sg, eg), db = step(sb, eb);
    auto strip = [&](rt::Integer k) {
        return rt::Long(rt::RGB(rt::Integer(sr + k * dr), rt::Integer(sg + k * dg), rt::Integer(sb + k * db)));
    };

    setbkmode(dc, kTransparent);
    switch (ai_style) {
    case style_hgradient:
        for (rt::Integer k = 1; k <= n + 1; ++k)
            fill(strip(k), tagrect{left + k - 1, top, left + k, bottom});
        break;
    case style_vgradient:
        for (rt::Integer k = 1; k <= n + 1; ++k)
            fill(strip(k), tagrect{left, top + k - 1, right, top + k});
        break;
    case style_vheadergradient:
        for (rt::Integer k = 1; k <= n; ++k)
            fill(strip(k), tagrect{left, top + k - 1, right, top + k});
        fill(n > 0 ? strip(n) : end, tagrect{left, top + n, right, bottom});
        break;
    case style_vedgegradient:
        // Row k from the top and row k from the bottom share a colour: each
        // step fills the band between them, and the next step paints over its
        // inside, so the middle ends in the last strip's colour.
        for (rt::Integer k = 1; k <= n; ++k)
            fill(strip(k), tagrect{left, top + k - 1, right, bottom - (k - 1)});
        break;
    default:
        break;
    }
}

void uo_gradientfillbutton::of_loadbkbmp()
{
    ii_bkw = rt::Integer(rt::UnitsToPixels(Width, rt::XUnitsToPixels));
    ii_bkh = rt::Integer(rt::UnitsToPixels(Height, rt::YUnitsToPixels));
    rt::ULong ll_windc = ::getdc(Handle());
    il_bkdc = rt::Long(createcompatibledc(ll_windc));
    rt::Long ll_bmp = createcompatiblebitmap(rt::Long(ll_windc), ii_bkw, ii_bkh);
    rt::ULong ll_oldbmp = selectobject(rt::ULong(il_bkdc), rt::ULong(ll_bmp));

    // The brushes of an earlier build are replaced, not kept alive beside
    // the new ones.
    if (ih_downbkbmp != -1)
        ::deleteobject(rt::ULong(ih_downbkbmp));
    if (ih_bkbmp != -1)
        ::deleteobject(rt::ULong(ih_bkbmp));
    ih_downbkbmp = -1;

    // Colour codes of the runtime become the plain colours they name.
    rt::Long from = rt::Long(drawnbutton::gdiColor(colorfrom));
    rt::Long to = rt::Long(drawnbutton::gdiColor(colorto));
    of_gradientfill(il_bkdc, winrect, from, to, gradienttype);
    ih_bkbmp = rt::Long(createpatternbrush(rt::ULong(ll_bmp)));
    if (pushdowninvertgradient) {
        of_gradientfill(il_bkdc, winrect, to, from, gradienttype);
        ih_downbkbmp = rt::Long(createpatternbrush(rt::ULong(ll_bmp)));
    }

    selectobject(rt::ULong(il_bkdc), ll_oldbmp);
    ::deleteobject(rt::ULong(ll_bmp));
    deletedc(rt::ULong(il_bkdc));
    il_bkdc = -1;
    releasedc(Handle(), ll_windc);
}

void uo_gradientfillbutton::of_drawbmpbk(rt::Long hdc, tagrect)
{
    if (pushdowninvertgradient && ib_pushdown && ih_downbkbmp != -1)
        fillrect(rt::ULong(hdc), winrect, rt::ULong(ih_downbkbmp));
    else
        fillrect(rt::ULong(hdc), winrect, rt::ULong(ih_bkbmp));
}

void uo_gradientfillbutton::of_destroyrc()
{
    // The fields are cleared, so that no freed handle (whose number may be
    // given to a new object later) is drawn with or freed a second time.
    if (h_normalpic != 0)
        destroyicon(h_normalpic);
    if (h_movepic != 0)
        destroyicon(h_movepic);
    if (ih_downbkbmp != -1)
        ::deleteobject(rt::ULong(ih_downbkbmp));
    if (ih_bkbmp != -1)
        ::deleteobject(rt::ULong(ih_bkbmp));
    h_normalpic = 0;
    h_movepic = 0;
    ih_downbkbmp = -1;
    ih_bkbmp = -1;
}

// ---- icons ----------------------------------------------------------------

rt::Long uo_gradientfillbutton::of_geticonhandle(const rt::String& as_iconname, rt::Integer ai_size)
{
    return drawnbutton::iconHandle(as_iconname, ai_size);
}

rt::Long uo_gradientfillbutton::of_getmaskcolor(rt::Long al_bitmaphandle)
{
    return drawnbutton::maskColor(al_bitmaphandle);
}

rt::Long uo_gradientfillbutton::of_getstockicon(const rt::String& as_stockbitmap, rt::Integer& ai_imagetype)
{
    return drawnbutton::stockPicture(as_stockbitmap, ai_imagetype);
}

// ---- set-up -----------------------------------------------------------------

void uo_gradientfillbutton::of_init_draw(const rt::String& picname)
{
    ii_picsize = of_getpicsize();
    // A replaced icon is destroyed; a name left "" keeps the icon there is.
    if (!picname.empty()) {
        if (h_normalpic != 0)
            destroyicon(h_normalpic);
        h_normalpic = rt::ULong(of_geticonhandle(picname, ii_picsize));
    }
    if (!mmovepicname.empty()) {
        if (h_movepic != 0)
            destroyicon(h_movepic);
        h_movepic = rt::ULong(of_geticonhandle(mmovepicname, ii_picsize));
    }
    getclientrect(Handle(), winrect);
    of_loadbkbmp();
    of_paint();
}
