#include "controls/buttons/uo_imflatbutton.h"

#include "app/declarations.h"

uo_imflatbutton::uo_imflatbutton(std::string name) : drawnpushbutton(std::move(name)) {}

uo_imflatbutton::~uo_imflatbutton() = default;

// ---- events ---------------------------------------------------------------

rt::Long uo_imflatbutton::constructor()
{
    drawnpushbutton::constructor();
    tool_tip.addtip(this, Tag);
    return 0;
}

rt::Long uo_imflatbutton::ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    drawnpushbutton::ue_mousemove(flags, xpos, ypos);
    tool_tip.relaymsg(this);
    return 0;
}

// ---- the flat and bitmap faces ---------------------------------------------

rt::Integer uo_imflatbutton::disabledIconSide()
{
    return picsize;
}

void uo_imflatbutton::drawFace(rt::ULong hdc)
{
    if (ih_bkbmp)
        of_drawbmpbk(rt::Long(hdc), winrect);
    else
        of_drawbk(rt::Long(hdc), winrect);
}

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
    const rt::win32::ScopedGdiObject brush(createsolidbrush(drawnbutton::gdiColor(colour)));
    fillrect(rt::ULong(hdc), ast_rect, brush.get());
}

void uo_imflatbutton::of_loadbkbmp(const rt::String& as_bmp)
{
    constexpr rt::ULong kImageBitmap = 0, kLoadFromFile = 16;
    // The brush keeps a copy of the bitmap, which goes at the end.
    const rt::win32::ScopedGdiObject ll_bmp(loadimage(0, as_bmp, kImageBitmap, 0, 0, kLoadFromFile));
    if (!ll_bmp)
        return;
    // A face brush of an earlier set-up is replaced, not kept alive beside it.
    ih_bkbmp.reset(createpatternbrush(ll_bmp.get()));
}

void uo_imflatbutton::of_drawbmpbk(rt::Long hdc, tagrect)
{
    fillrect(rt::ULong(hdc), winrect, ih_bkbmp.get());
}

void uo_imflatbutton::of_destroyrc()
{
    drawnpushbutton::of_destroyrc();
    ih_bkbmp.reset();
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
    loadIcons(nmalpicname);
    if (!bkbmpname.empty())
        of_loadbkbmp(bkbmpname);
}
