/*
 * Carries out the life cycle, layout, painting and input steps the two skinned boxes share. The
 * constructor binds the mouse, size, enable and key messages and a kill-focus event.
 * `constructor`, and each resize that changes the client size, run `of_init_draw`: it frees the
 * earlier GDI objects, lays out box and caption, makes the font, loads the strip into a memory
 * context and paints. `of_paint` lets the subclass copy the box cell, then draws the caption and
 * keeps its extent for the focus frame. While `il_bkdc` is -1 the drawing is not initialised and
 * nothing is painted.
 */
#include "controls/skinned/skinnedbox.h"

#include <cstring>

#include "app/declarations.h"
#include "app/palette.h"
#include "core/numbers.h"

namespace {
// The Windows background mode and DrawText format flags used by `of_paint`.
constexpr rt::ULong transparent = 1;
constexpr rt::ULong dt_right = 2, dt_vcenter = 4, dt_singleline = 32;
} // namespace

skinnedbox::skinnedbox(std::string name, std::string ancestor, rt::ULong skinflags)
    : drawncontrol(std::move(name), std::move(ancestor)), skinflags_(skinflags)
{
    BackColor = palette::kSkyBlue;
    BorderStyle = rt::StyleLowered;
    bindMessages(msg_mouse | msg_size | msg_enable | msg_keys);
    bindUserEvent("lostfocus", rt::wm::KILLFOCUS, [this](const rt::MessageArgs&) { return lostfocus(); });
}

skinnedbox::~skinnedbox()
{
    // A control destroyed without its destructor event still frees its GDI objects.
    of_destroyrc();
}

// ---- life cycle -------------------------------------------------------------

rt::Long skinnedbox::constructor()
{
    // Takes the colour of the nearest enclosing window; with none found, the sky blue stays.
    if (parentcolor) {
        if (rt::Window* win = of_getparentwin())
            BackColor = win->BackColor;
    }
    of_init_draw();
    return 0;
}

rt::Long skinnedbox::destructor()
{
    of_destroyrc();
    return 0;
}

rt::Long skinnedbox::ue_size(rt::ULong, rt::Integer, rt::Integer)
{
    // The runtime also reports the size of a hidden control when it is first
    // shown; only a client size that really changed lays the control out anew
    // (a caption set after the constructor is kept).
    tagrect now;
    getclientrect(Handle(), now);
    // `winrect` holds the client rect of the last initialisation, and a client rect's left and top
    // are 0, so right and bottom are enough. While `il_bkdc` is -1 nothing was initialised, so the
    // first size always lays out.
    if (il_bkdc != -1 && now.right == winrect.right && now.bottom == winrect.bottom)
        return 0;
    of_destroyrc();
    of_init_draw();
    return 0;
}

void skinnedbox::of_init_draw()
{
    // Whatever an earlier initialisation made is released first.
    of_destroyrc();
    // Each initialisation sets `Text` back to the subclass's caption.
    Text = captionText();
    getclientrect(Handle(), winrect);
    rt::Integer width = rt::Integer(winrect.right - winrect.left);
    rt::Integer height = rt::Integer(winrect.bottom - winrect.top);
    // The 13-pixel box is centred vertically: with height 21, top (21-13)*0.5 = 4 and bottom
    // (21+13)*0.5 = 17.
    rt::Long boxtop = rt::to::Long((height - boxpiclength) * 0.5);
    rt::Long boxbottom = rt::to::Long((height + boxpiclength) * 0.5);
    // With width 100 the box is 0..13 and the caption 18..98; with `lefttext` the box is 87..100
    // and the caption 2..87.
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

rt::Long skinnedbox::of_createfont()
{
    logfont lf;
    {
        const rt::win32::WindowDC dc(Handle());
        // Points to pixels through the vertical dots per inch (index 90): 9 points at 96 dpi give
        // -12; the negative height asks for a character height.
        lf.lfHeight = -muldiv(textsize, rt::Long(getdevicecaps(dc.get(), 90)), 72);
    }
    lf.lfWidth = 0;
    lf.lfWeight = bold ? 700 : 400;
    lf.lfItalic = italic ? 255 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeout ? 1 : 0;
    lf.lfCharSet = 1;
    std::strncpy(lf.lfFaceName, facename.c_str(), sizeof lf.lfFaceName - 1);
    return rt::Long(createfontindirect(lf));
}

void skinnedbox::of_loadbkbmp()
{
    {
        const rt::win32::WindowDC dc(Handle());
        // The memory context holds the strip that `of_drawxpstyle` copies from.
        il_bkdc = rt::Long(createcompatibledc(dc.get()));
    }
    rt::String ls_loadlib = "ButtonSkin.dll";
    rt::Long lib = loadlibrary(ls_loadlib);
    skinbmp_.reset();
    // When the library or the image fails, `il_bkdc` is still set, so `of_paint` still runs and
    // draws the caption.
    if (lib > 0)
        skinbmp_.reset(loadimage(rt::ULong(lib), resbmp, 0, 0, 0, skinflags_));
    if (skinbmp_)
        selectobject(rt::ULong(il_bkdc), skinbmp_.get());
    if (lib > 0)
        freelibrary(lib);
}

void skinnedbox::of_destroyrc()
{
    // The 0 and -1 marks let this run more than once, as both the destructor event and the C++
    // destructor call it.
    if (il_hfont != 0) {
        deleteobject(rt::ULong(il_hfont));
        il_hfont = 0;
    }
    if (il_bkdc != -1) {
        deletedc(rt::ULong(il_bkdc));
        il_bkdc = -1;
    }
    // The strip is free of its context now and can go.
    skinbmp_.reset();
}

// ---- painting ---------------------------------------------------------------

rt::Long skinnedbox::ue_paint(rt::ULong hdc)
{
    of_paint();
    // The focus frame is drawn only on a paint message; an `of_paint` from a state change repaints
    // without it.
    if (focused_ && havefocusrect)
        of_drawfocusrect(rt::Long(hdc));
    return 0;
}

void skinnedbox::of_paint()
{
    if (il_bkdc == -1)
        return;
    const rt::win32::WindowDC windowdc(Handle());
    const rt::ULong dc = windowdc.get();
    of_drawxpstyle(rt::Long(dc));
    setbkmode(dc, transparent);
    const rt::win32::ScopedSelection font(dc, rt::ULong(il_hfont));
    // A disabled caption is drawn in grey, whatever `fontcolor` is.
    rt::ULong oldcolor = settextcolor(dc, Enabled ? rt::ULong(fontcolor) : 0x00808080u);
    rt::String text = Text;
    // One line, vertically centred in `textrect`, right aligned under `righttoleft`.
    rt::ULong format = righttoleft ? dt_right + dt_vcenter + dt_singleline : dt_vcenter + dt_singleline;
    drawtext(dc, text, rt::ULong(-1), textrect, format);
    // The extent is kept in `lpsize` for `drawCaptionFocus`.
    gettextextentpoint32(dc, text, rt::ULong(text.size()), lpsize);
    settextcolor(dc, oldcolor);
}

void skinnedbox::drawCaptionFocus(rt::Integer farspare)
{
    const rt::win32::WindowDC dc(Handle());
    tagrect r;
    if (!righttoleft) {
        r.left = textrect.left - 1;
        r.right = textrect.left + lpsize.cx + farspare;
    } else {
        r.right = textrect.right + 1;
        r.left = textrect.right - lpsize.cx - farspare;
    }
    // With `textrect` 0..21 and a caption 13 high: top (21-13)*0.5-2 = 2, bottom 2+13+4 = 19.
    r.top = rt::to::Long((textrect.top + textrect.bottom - lpsize.cy) * 0.5 - 2);
    r.bottom = r.top + lpsize.cy + 4;
    drawfocusrect(dc.get(), r);
}

// ---- mouse, keyboard and focus ---------------------------------------------

bool skinnedbox::keyDown(rt::ULong vk)
{
    // The high bit of the state marks a key held, which makes the value negative.
    return rt::win32::GetAsyncKeyState(rt::Long(vk)) < 0;
}

rt::Long skinnedbox::ue_mousemove(rt::ULong, rt::Integer xpos, rt::Integer ypos)
{
    // Entering with the left button held also presses the control.
    trackPointer(pointerInside(xpos, ypos), leftButtonHeld());
    relayTip(tooltip, tooltiptype);
    return 0;
}

rt::Long skinnedbox::ue_lbuttonup(rt::ULong, rt::Integer xpos, rt::Integer ypos)
{
    releasePress(xpos, ypos);
    return 0;
}

bool skinnedbox::pressByKey(rt::ULong key, rt::ULong keyflags)
{
    switch (pressFromKey(key, keyflags)) {
    case KeyPress::none: return false;
    case KeyPress::repeated: return true;
    // A real press by Space or Enter runs the same press handler as the mouse.
    case KeyPress::pressed:
    case KeyPress::held: break;
    }
    TriggerEvent("ue_lbuttondown");
    return true;
}

rt::Long skinnedbox::ue_keyup(rt::ULong key, rt::ULong)
{
    // 1 tells the runtime the release was taken.
    return releaseFromKey(key) ? 1 : 0;
}

rt::Long skinnedbox::lostfocus()
{
    // Without focus, the next paint leaves out the focus frame.
    focused_ = false;
    SetRedraw(true);
    return 0;
}

rt::Window* skinnedbox::of_getparentwin() const
{
    rt::Object* o = GetParent();
    // Climbs the parents to the first window; null when there is none.
    while (o && o->TypeOf() != rt::ObjectType::Window)
        o = o->GetParent();
    return static_cast<rt::Window*>(o);
}
