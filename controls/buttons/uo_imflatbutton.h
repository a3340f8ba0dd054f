#pragma once
// Flat push button with an icon and caption; shows its tag as its tooltip
// and raises `clicked` on release or from the keyboard.
//
// The face is one colour that follows the state (resting, hover, pressed),
// the resting colour taken from the window that holds the button, or a
// bitmap tiled over the button. Every repaint draws face, edge or frame,
// icon, caption and focus rectangle straight onto the button's window.
#include "controls/buttons/drawnbutton.h"
#include "controls/splitbar_tooltip/nvoc_tooltip.h"
#include "controls/splitbar_tooltip/uo_tooltip.h"
#include "ui/ui.h"

class uo_imflatbutton : public rt::CommandButton, protected drawnbutton_externals {
public:
    using tagrect = drawnbutton_externals::tagrect;

    explicit uo_imflatbutton(std::string name = "uo_imflatbutton");
    ~uo_imflatbutton() override;

    // Icon side in pixels; 0 or less: sized from the button.
    rt::Integer picsize = 0;
    // Path of the icon drawn on the face ("" for none); also a bitmap file
    // or a stock picture name.
    rt::String normalpicname;
    // Picture shown while the button is hovered or pressed ("": the normal one).
    rt::String mmovepicname;
    // Bitmap file tiled as the face ("" for the solid face).
    rt::String bkbmpname;
    // Icon placement: 0 left, 1 top, 2 right, 3 bottom, 4 icon and caption
    // share the face, which then keeps one colour and shows no 3-D edge.
    rt::Integer pic_align = 0;
    // Take the resting face colour from the window that holds the button.
    rt::Boolean parentcolor = true;
    rt::Long color_bk_out = 12615808;   // resting face, RGB(128, 128, 192)
    rt::Long color_bk_in = 15134450;    // hover face, RGB(242, 238, 230)
    rt::Long color_bk_down = 15134450;  // pressed face
    // The one-pixel frame of the resting button.
    rt::Boolean border = true;
    rt::Long bordercolor = 12615680;     // RGB(0, 128, 192)
    rt::Long fontcolor = 0;
    rt::Long disablefontcolor = 8421504; // RGB(128, 128, 128)
    rt::Long moveinfontcolor = 0;        // caption while the pointer is over the button
    // 0: no tip from `tooltip`; 1 or 2: the tag as a tip (2 in a balloon).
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
    virtual void of_getrect(rt::Integer aa_align, const tagrect& ast_cbrect, tagrect& ast_picrect,
                            tagrect& ast_textrect, rt::Integer ai_picsize);
    virtual void of_drawborder(rt::Long hdc, tagrect ast_rect);
    virtual rt::Long of_getmaskcolor(rt::Long al_bitmaphandle);
    virtual rt::Integer of_getpicsize();
    // The window that holds the button (through tab pages and tab controls).
    virtual rt::Window* of_getparentwin();
    virtual void of_paint();
    virtual void of_loadbkbmp(const rt::String& as_bmp);
    virtual void of_drawbk(rt::Long hdc, tagrect& ast_rect);
    virtual void of_drawbmpbk(rt::Long hdc, tagrect ast_rect);
    virtual void of_destroyrc();
    virtual rt::Long of_geticonhandle(const rt::String& as_iconname, rt::Integer ai_size);
    virtual rt::Long of_getstockicon(const rt::String& as_stockbitmap, rt::Integer& ai_imagetype);
    // Rebuilds the face from the instance fields: the resting colour from the
    // holding window, the icon side, the icons, the client rectangle and the
    // bitmap face. Callers pass `normalpicname`.
    virtual void of_init_draw(const rt::String& nmalpicname);

protected:
    rt::ULong h_bmpbk = 0;
    rt::ULong h_normalpic = 0;       // icon of the normal state, 0 for none
    rt::ULong h_movepic = 0;         // icon while hovered or pressed, 0 for none
    rt::Boolean ib_captured = false; // the pointer is over the button: hover
    rt::Boolean ib_pushdown = false; // pressed by the mouse or by Space/Enter
    rt::Integer ii_picsize = 0;      // icon side in use
    rt::Long ih_bkbmp = -1;          // bitmap face brush, -1 for the solid face
    tagrect winrect;                 // the client rectangle in pixels
    uo_tooltip tooltip;
    // Shows the button's tag.
    nvoc_tooltip tool_tip;

private:
    // Space or Enter pressed the button: only their release clicks it.
    bool ib_keypress_ = false;
};
