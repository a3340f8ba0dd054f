#pragma once
// Push button drawn with a colour gradient, icon and caption; tracks the
// mouse by capture and raises `clicked` on release or from the keyboard.
//
// The face is drawn once per set-up into two pattern brushes (normal and,
// when asked, pressed with the gradient reversed); a repaint fills the
// button with the ready brush, then draws the edge or frame, the icon, the
// caption and the focus rectangle straight onto the button's window.
#include "controls/buttons/drawnbutton.h"
#include "controls/splitbar_tooltip/uo_tooltip.h"
#include "ui/ui.h"

class uo_gradientfillbutton : public rt::CommandButton, protected drawnbutton_externals {
public:
    using tagrect = drawnbutton_externals::tagrect;

    explicit uo_gradientfillbutton(std::string name = "uo_gradientfillbutton");
    ~uo_gradientfillbutton() override;

    // Gradient styles: columns left to right, rows top to bottom, the upper
    // half graded over a plain lower half, graded from both edges to the middle.
    static constexpr rt::Integer style_hgradient = 0, style_vgradient = 1, style_vheadergradient = 2,
                                 style_vedgegradient = 3;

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
    rt::Long disablefontcolor = 8421504;  // RGB(128, 128, 128)
    rt::Long moveinfontcolor = 0;         // caption while the pointer is over the button
    rt::Integer gradienttype = style_vgradient;
    rt::Long colorfrom = 16777215;        // white
    rt::Long colorto = 13804451;          // RGB(163, 163, 210)
    // Show the reversed gradient while the button is pressed.
    rt::Boolean pushdowninvertgradient = false;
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
    virtual rt::Long ue_lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    virtual rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    virtual rt::Long ue_lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    virtual rt::Long ue_size(rt::ULong sizetype, rt::Integer newwidth, rt::Integer newheight);
    virtual rt::Long ue_dbclk(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    virtual rt::Long ue_keyup(rt::ULong key, rt::ULong keyflags);
    virtual rt::Long ue_keydown(rt::ULong key, rt::ULong keyflags);
    virtual rt::Long ue_enable(rt::Boolean enable);

    // Object functions.
    virtual rt::Integer of_getpicsize();
    virtual void of_getrect(rt::Integer aa_align, const tagrect& ast_cbrect, tagrect& ast_picrect,
                            tagrect& ast_textrect, rt::Integer ai_picsize);
    virtual void of_drawborder(rt::Long hdc, tagrect ast_rect);
    virtual void of_gradientfill(rt::Long hdc, tagrect rect, rt::Long ai_colorfrom, rt::Long ai_colorto,
                                 rt::Integer ai_style);
    virtual void of_paint();
    virtual void of_destroyrc();
    virtual void of_loadbkbmp();
    virtual void of_drawbmpbk(rt::Long hdc, tagrect ast_rect);
    virtual rt::Long of_geticonhandle(const rt::String& as_iconname, rt::Integer ai_size);
    virtual rt::Long of_getmaskcolor(rt::Long al_bitmaphandle);
    virtual void of_color2rgb(rt::Long lg_color, rt::Integer& r, rt::Integer& g, rt::Integer& b);
    virtual rt::Long of_getstockicon(const rt::String& as_stockbitmap, rt::Integer& ai_imagetype);
    // Rebuilds the drawing resources and the face with the picture `picname`,
    // then paints.
    virtual void of_init_draw(const rt::String& picname);

protected:
    rt::ULong h_normalpic = 0;     // icon of the normal state, 0 for none
    rt::ULong h_movepic = 0;       // icon while hovered or pressed, 0 for none
    rt::Boolean ib_captured = false; // the pointer is over the button: hover
    rt::Boolean ib_pushdown = false; // pressed by the mouse or by Space/Enter
    rt::Integer ii_picsize = 0;    // icon side in use
    rt::Long il_bkdc = -1;         // memory DC, only while the face is built
    rt::Integer ii_bkw = 0, ii_bkh = 0;
    tagrect winrect;               // the client rectangle in pixels
    rt::Long ih_bkbmp = -1;        // face brush, -1 for none
    rt::Long ih_downbkbmp = -1;    // pressed face brush, -1 for none
    uo_tooltip tooltip;

private:
    // Space or Enter pressed the button: only their release clicks it.
    bool ib_keypress_ = false;
};
