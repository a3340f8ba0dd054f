/*
 * Draws owner-drawn push buttons with an optional icon beside a caption. The drawnbutton helpers
 * size the icon from the control, split the face into icon and caption rectangles, and load icons
 * from .ico or .bmp files or from the runtime's stock pictures. They also draw the border.
 * drawnpushbutton keeps its icon handles in h_normalpic and h_movepic and frees them in
 * of_destroyrc; on resize it frees them and rebuilds them through of_init_draw. Mouse and key
 * handlers set ib_pushdown and ib_captured, and of_paint draws the whole face from those flags and
 * the Enabled state.
 */
#include "controls/buttons/drawnbutton.h"

#include <algorithm>

#include "app/declarations.h"
#include "core/colors.h"
#include "core/environment.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/dialogs.h"
#include "report/report.h"

namespace drawnbutton {

namespace {
using api = drawnbutton_externals;

constexpr rt::ULong kImageBitmap = 0, kImageIcon = 1;
constexpr rt::ULong kLoadFromFile = 16, kDefaultSize = 64;
// Image lists of 32-bit colour with a mask, growing by 4.
constexpr rt::Long kListFlags = 0x21, kListInitial = 4, kListGrow = 4;
constexpr rt::Long kDrawTransparent = 1;

// A bitmap made into an icon through an image list, its top-left colour
// transparent; the bitmap is deleted.
rt::Long iconFromBitmap(rt::Long bitmap, rt::Integer side)
{
    // The bitmap is deleted when this function returns, after the image list has taken its copy;
    // the icon outlives the destroyed list and belongs to the caller.
    const rt::win32::ScopedGdiObject owned{rt::ULong(bitmap)};
    rt::Long list = api::imagelist_create(side, side, kListFlags, kListInitial, kListGrow);
    // The mask is the colour of the bitmap's top-left pixel; maskColor gives -1 when it cannot
    // make the device contexts.
    rt::Long mask = maskColor(bitmap);
    rt::Long index = api::imagelist_addmasked(list, bitmap, mask);
    rt::Long icon = api::imagelist_geticon(list, index, kDrawTransparent);
    api::imagelist_destroy(list);
    return icon;
}
} // namespace

// With picsize above 0 the icon is that size and the control only grows to fit it. Otherwise it is
// 90% of the smaller pixel side, cut to a multiple of 8: a 100 by 80 control gives 72, then 72 / 8
// = 9, then 9 * 8 = 72.
rt::Integer iconSide(rt::Visual& control, rt::Integer picsize)
{
    rt::Long cbwidth = rt::UnitsToPixels(control.Width, rt::XUnitsToPixels);
    rt::Long cbheight = rt::UnitsToPixels(control.Height, rt::YUnitsToPixels);
    if (picsize > 0) {
        // The 2 units are added after the conversion, so that rounding never
        // leaves the grown control a pixel short.
        if (cbwidth < picsize)
            control.Width = rt::PixelsToUnits(picsize, rt::XPixelsToUnits) + 2;
        if (cbheight < picsize)
            control.Height = rt::PixelsToUnits(picsize, rt::YPixelsToUnits) + 2;
        return picsize;
    }
    rt::Integer refer = rt::to::Integer(std::min(cbwidth, cbheight) * 0.9);
    return rt::Integer(rt::to::Integer(refer / 8.0) * 8);
}

// Align 0 to 3 put the icon strip at the left, top, right or bottom, with the caption one pixel
// past it. For example, with left 0 and side 32, pic spans 0 to 32 and text starts at 33. Any
// other align leaves both rectangles as the whole face.
void splitFace(rt::Integer align, const tagrect& cb, tagrect& pic, tagrect& text, rt::Integer side)
{
    pic = cb;
    text = cb;
    switch (align) {
    case 0:
        pic.right = cb.left + side;
        text.left = cb.left + side + 1;
        break;
    case 1:
        pic.bottom = cb.top + side;
        text.top = cb.top + side + 1;
        break;
    case 2:
        pic.left = cb.right - side;
        text.right = cb.right - side - 1;
        break;
    case 3:
        pic.top = cb.bottom - side;
        text.bottom = cb.bottom - side - 1;
        break;
    default:
        break;
    }
}

// Align 0 and 2 centre the icon vertically in the strip, and 1 and 3 centre it horizontally. Any
// other align puts it at the origin.
void iconOrigin(rt::Integer align, const tagrect& pic, rt::Integer side, rt::Integer& x, rt::Integer& y)
{
    switch (align) {
    case 0:
        y = rt::Integer((pic.bottom - pic.top - side) / 2);
        x = y;
        break;
    case 1:
    case 3:
        // The strip is exactly one icon deep: a margin taken from the width
        // would push the icon over the caption or out of the button.
        x = rt::Integer(pic.left + (pic.right - pic.left - side) / 2);
        y = rt::Integer(pic.top);
        break;
    case 2:
        y = rt::Integer((pic.bottom - pic.top - side) / 2);
        x = rt::Integer(pic.left - y);
        break;
    default:
        x = 0;
        y = 0;
        break;
    }
}

// Pressed draws a sunken edge and hovered draws a raised edge, unless align is 4. The plain border
// in bordercolor is only drawn when the button is neither pressed nor captured.
void drawBorder(rt::ULong hdc, tagrect& rect, bool pushdown, bool captured, rt::Integer align, bool border,
                rt::Long bordercolor)
{
    constexpr rt::ULong kSunkenOuter = 2, kRaisedInner = 4, kAllSides = 15;
    if (pushdown) {
        if (align != 4)
            api::drawedge(hdc, rect, kSunkenOuter, kAllSides);
    } else if (captured) {
        if (align != 4)
            api::drawedge(hdc, rect, kRaisedInner, kAllSides);
    } else if (border) {
        // The brush is deleted when it goes out of scope, after framerect has used it.
        const rt::win32::ScopedGdiObject hnewbrush(api::createsolidbrush(gdiColor(bordercolor)));
        api::framerect(hdc, rect, hnewbrush.get());
    }
}

// The name is tested in order: .ico, then .bmp, matched case-blind on a lowered copy but loaded
// with the name as given, and then a "!" marking a stock picture. Any other name gives 0, meaning
// no icon.
rt::Long iconHandle(const rt::String& name, rt::Integer size)
{
    rt::String lower = rt::Lower(name);
    if (rt::Pos(lower, ".ico") > 0)
        return rt::Long(api::loadimage(0, name, kImageIcon, rt::ULong(size), rt::ULong(size), kLoadFromFile));
    if (rt::Pos(lower, ".bmp") > 0) {
        rt::Long bitmap = rt::Long(
            api::loadimage(0, name, kImageBitmap, rt::ULong(size), rt::ULong(size), kLoadFromFile | kDefaultSize));
        return iconFromBitmap(bitmap, size);
    }
    if (rt::Pos(name, "!") > 0) {
        rt::Environment env;
        if (rt::GetEnvironment(env) != 1) {
            rt::MessageBox("TIP", "Failed to read a value of the runtime environment.", rt::Icon::StopSign,
                           rt::Button::OK);
            return -1;
        }
        // Stock pictures are resources of the runtime module whose name carries the runtime's
        // major revision. The module is freed after loading, and the returned icon handle is kept.
        rt::String module_name = "RTVM" + rt::to::String(env.MajorRevision) + "0.DLL";
        rt::Long module = api::loadlibrary(module_name);
        rt::Integer type = 0;
        rt::Long id = stockPicture(name, type);
        rt::Long icon = 0;
        if (id > 0 && type == rt::Integer(kImageBitmap)) {
            // Stock bitmaps are 16 pixels square whatever side is asked for.
            rt::Long bitmap = rt::Long(api::loadbitmap(rt::ULong(module), id));
            icon = iconFromBitmap(bitmap, 16);
        } else if (id > 0 && type == rt::Integer(kImageIcon)) {
            // Stock icons are loaded at their default size, not the side asked for.
            icon = rt::Long(api::loadimage(rt::ULong(module), id, kImageIcon, 0, 0, kDefaultSize));
        }
        api::freelibrary(module);
        return icon;
    }
    return 0;
}

// Gives the pixel colour at (0,0) of the bitmap, read by selecting it into a memory DC made
// compatible with the display.
rt::Long maskColor(rt::Long bitmap)
{
    const rt::win32::ScopedDC display(api::createdc("DISPLAY", 0, 0, 0));
    if (!display)
        return -1;
    const rt::win32::ScopedDC memory(api::createcompatibledc(display.get()));
    if (!memory)
        return -1;
    // Locals are destroyed in reverse order, so the bitmap is deselected before the memory DC is
    // deleted, and that DC before the display DC.
    const rt::win32::ScopedSelection selected(memory.get(), rt::ULong(bitmap));
    return rt::Long(::getpixel(memory.get(), 0, 0));
}

// Revisions below 7 look the name up in the d_bitmapstock table. Later ones ask the runtime for a
// bitmap id first and then an icon id. imagetype is set to icon even when neither lookup finds an
// id, and it is left unchanged when the name is empty.
rt::Long stockPicture(const rt::String& name, rt::Integer& imagetype)
{
    if (name.empty())
        return -1;
    rt::Environment env;
    rt::GetEnvironment(env);
    if (env.MajorRevision < 7)
        return stockPictureFromTable(name, imagetype);
    rt::Long id = api::rt_resgetbitmapid(name);
    if (id <= 0) {
        id = api::rt_resgeticonid(name);
        imagetype = rt::Integer(kImageIcon);
    } else {
        imagetype = rt::Integer(kImageBitmap);
    }
    return id;
}

rt::Long stockPictureFromTable(const rt::String& name, rt::Integer& imagetype)
{
    if (name.empty())
        return -1;
    rt::ReportStore store;
    store.setDataObject("d_bitmapstock");
    // The whole row range, 1 to RowCount, is searched; a row below 1 means the name is not in the
    // table.
    rt::Long row = store.Find("stockbitmap ='" + name + "'", 1, store.RowCount());
    if (row < 1)
        return -1;
    imagetype = rt::Integer(kImageBitmap);
    // A row without a number gives 0: no picture.
    return rt::to::Long(store.GetItemString(row, "bitmapid"));
}

rt::ULong gdiColor(rt::Long value)
{
    return rt::plainColor(value);
}

} // namespace drawnbutton

// ---- drawnpushbutton ----------------------------------------------------------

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

// Default size in units, caption, font and weight for a new button; double clicks are routed to
// ue_dbclk.
drawnpushbutton::drawnpushbutton(std::string name) : drawncontrol(std::move(name))
{
    Width = 407;
    Height = 124;
    Text = "确定";
    FaceName = "宋体";
    TextSize = -9;
    Weight = 400;

    bindMessages(msg_mouse | msg_size | msg_keys | msg_enable);
    bindUserEvent("ue_dbclk", rt::wm::LBUTTONDBLCLK,
                  [this](const rt::MessageArgs& a) { return ue_dbclk(a.flags, a.xpos, a.ypos); });
}

drawnpushbutton::~drawnpushbutton() = default;

rt::Long drawnpushbutton::constructor()
{
    // Owner-drawn: Windows leaves every pixel of the button to us.
    rt::ULong style = getwindowulong(Handle(), kGwlStyle);
    // Only the low four style bits, the button type, are replaced; every other style bit is kept.
    setwindowulong(Handle(), kGwlStyle, (style & ~0x0Fu) | kOwnerDraw);
    of_init_draw(normalpicname);
    // A default button takes the focus as soon as it is made.
    if (Default)
        SetFocus();
    return 0;
}

rt::Long drawnpushbutton::destructor()
{
    of_destroyrc();
    return 0;
}

rt::Long drawnpushbutton::getfocus()
{
    // After the focus change is complete, so that the focus rectangle shows.
    postPaint();
    return 0;
}

rt::Long drawnpushbutton::losefocus()
{
    // A keyboard press ends without a click when the focus leaves.
    ib_pushdown = false;
    pressKey_ = 0;
    // Drawing is turned back on in case a key release had turned it off and the posted call has
    // not yet run.
    SetRedraw(true);
    return 0;
}

rt::Long drawnpushbutton::ue_paint(rt::ULong)
{
    of_paint();
    // The face is marked valid, so Windows does not ask again for the area just painted.
    validaterect(Handle(), winrect);
    return 1;
}

rt::Long drawnpushbutton::ue_lbuttondown(rt::ULong, rt::Integer, rt::Integer)
{
    ib_pushdown = true;
    SetFocus();
    // Painted at once, so the press shows before the button is released.
    of_paint();
    return 1;
}

rt::Long drawnpushbutton::ue_mousemove(rt::ULong, rt::Integer xpos, rt::Integer ypos)
{
    // Leaving ends a keyboard press too.
    trackPointer(pointerInside(xpos, ypos), leftButtonHeld());
    relayTip(tooltip, tooltiptype);
    return 0;
}

rt::Long drawnpushbutton::ue_lbuttonup(rt::ULong, rt::Integer xpos, rt::Integer ypos)
{
    releasePress(xpos, ypos);
    return 0;
}

// The icon side depends on the control's size, so the icons are freed and loaded again.
rt::Long drawnpushbutton::ue_size(rt::ULong, rt::Integer, rt::Integer)
{
    of_destroyrc();
    of_init_draw(normalpicname);
    return 0;
}

rt::Long drawnpushbutton::ue_dbclk(rt::ULong, rt::Integer, rt::Integer)
{
    // The second press of a double click neither presses nor clicks.
    return 1;
}

rt::Long drawnpushbutton::ue_keyup(rt::ULong key, rt::ULong)
{
    // Only the release of the key that pressed the button clicks it.
    if (key != pressKey_ || !releaseFromKey(key))
        return 0;
    // Redrawn once the posted click has run.
    SetRedraw(false);
    postCall([](drawncontrol& self) { self.SetRedraw(true); });
    return 0;
}

rt::Long drawnpushbutton::ue_keydown(rt::ULong key, rt::ULong keyflags)
{
    // Returns 1 only when the key started a press, marking the message handled.
    return pressFromKey(key, keyflags) == KeyPress::none ? 0 : 1;
}

rt::Long drawnpushbutton::ue_enable(rt::Boolean)
{
    postPaint();
    return 0;
}

rt::Integer drawnpushbutton::of_getpicsize()
{
    return drawnbutton::iconSide(*this, picsize);
}

void drawnpushbutton::of_getrect(rt::Integer aa_align, const tagrect& ast_cbrect, tagrect& ast_picrect,
                                 tagrect& ast_textrect, rt::Integer ai_picsize)
{
    drawnbutton::splitFace(aa_align, ast_cbrect, ast_picrect, ast_textrect, ai_picsize);
}

void drawnpushbutton::of_drawborder(rt::Long hdc, tagrect ast_rect)
{
    drawnbutton::drawBorder(rt::ULong(hdc), ast_rect, ib_pushdown, ib_captured, pic_align, border, bordercolor);
}

// Layers go face, border, icon, caption, then focus rectangle, each drawn over the one before.
// Without a normal icon the caption takes the whole face.
void drawnpushbutton::of_paint()
{
    // The button window's DC, given back however the painting ends.
    const rt::win32::WindowDC dc(Handle());
    const rt::ULong hdc = dc.get();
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

    drawFace(hdc);
    of_drawborder(rt::Long(hdc), winrect);

    rt::ULong side = rt::ULong(ii_picsize);
    // The hover icon is drawn while the pointer is over the button or the button is pressed.
    // Otherwise an enabled button draws its normal icon, and a disabled one draws the normal icon
    // in the disabled state.
    if ((ib_captured || ib_pushdown) && h_movepic > 0) {
        drawiconex(hdc, rt::ULong(li_x), rt::ULong(li_y), h_movepic, side, side, 0, 0, kDrawNormal);
    } else if (Enabled && h_normalpic > 0) {
        drawiconex(hdc, rt::ULong(li_x), rt::ULong(li_y), h_normalpic, side, side, 0, 0, kDrawNormal);
    } else if (!Enabled) {
        rt::ULong disabled = rt::ULong(disabledIconSide());
        drawstate(hdc, 0, 0, h_normalpic, 0, rt::ULong(li_x), rt::ULong(li_y), disabled, disabled, kDisabledIcon);
    }

    setbkmode(hdc, kTransparent);
    {
        rt::ULong ll_hfont = rt::ULong(rt::win32::SendMessageA(Handle(), kWmGetFont, 0, 0ul));
        // The button's own font is selected only for drawtext, and the old one is restored when
        // this block ends.
        const rt::win32::ScopedSelection font(hdc, ll_hfont);
        // Captured wins over enabled, which wins over disabled, in choosing the caption colour.
        rt::Long colour = ib_captured ? moveinfontcolor : Enabled ? fontcolor : disablefontcolor;
        rt::ULong ll_oldfcolor = settextcolor(hdc, drawnbutton::gdiColor(colour));
        drawtext(hdc, Text, rt::ULong(-1), textrect, kCaptionFormat);
        settextcolor(hdc, ll_oldfcolor);
    }

    if (rt::win32::GetFocus() == Handle() && havefocusrect) {
        // The focus rectangle is inset by 4 pixels: a face of 0,0,100,30 gives 4,4,96,26.
        tagrect focusrect{winrect.left + 4, winrect.top + 4, winrect.right - 4, winrect.bottom - 4};
        drawfocusrect(hdc, focusrect);
    }
}

// Called on destruction and before icons are rebuilt on resize.
void drawnpushbutton::of_destroyrc()
{
    // The fields are cleared, so that no freed handle (whose number may be
    // given to a new object later) is drawn with or freed a second time.
    if (h_normalpic != 0)
        destroyicon(h_normalpic);
    if (h_movepic != 0)
        destroyicon(h_movepic);
    h_normalpic = 0;
    h_movepic = 0;
}

rt::Long drawnpushbutton::of_geticonhandle(const rt::String& as_iconname, rt::Integer ai_size)
{
    return drawnbutton::iconHandle(as_iconname, ai_size);
}

rt::Long drawnpushbutton::of_getmaskcolor(rt::Long al_bitmaphandle)
{
    return drawnbutton::maskColor(al_bitmaphandle);
}

rt::Long drawnpushbutton::of_getstockicon(const rt::String& as_stockbitmap, rt::Integer& ai_imagetype)
{
    return drawnbutton::stockPicture(as_stockbitmap, ai_imagetype);
}

void drawnpushbutton::loadIcons(const rt::String& picname)
{
    // The side is taken first because both loads use it. of_getpicsize may also grow Width and
    // Height, so the client rectangle is only read at the end.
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
}
