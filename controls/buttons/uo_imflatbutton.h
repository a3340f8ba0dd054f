#pragma once
// Flat push button with an icon and caption; shows its tag as its tooltip
// and raises `clicked` on release or from the keyboard.
//
// The face is one colour that follows the state (resting, hover, pressed),
// the resting colour taken from the window that holds the button, or a
// bitmap tiled over the button. Every repaint draws face, edge or frame,
// icon, caption and focus rectangle straight onto the button's window.
// With icon placement 4 the face keeps its resting colour.
#include "app/palette.h"
#include "controls/buttons/drawnbutton.h"
#include "controls/splitbar_tooltip/nvoc_tooltip.h"
#include "ui/ui.h"

class uo_imflatbutton : public drawnpushbutton {
public:
    explicit uo_imflatbutton(std::string name = "uo_imflatbutton");
    ~uo_imflatbutton() override;

    // Bitmap file tiled as the face ("" for the solid face).
    rt::String bkbmpname;
    // Take the resting face colour from the window that holds the button.
    rt::Boolean parentcolor = true;
    rt::Long color_bk_out = palette::kBlueViolet; // resting face
    rt::Long color_bk_in = palette::kPaleCream;   // hover face
    rt::Long color_bk_down = palette::kPaleCream; // pressed face

    // Standard events: the tag tip is added once the button exists and is
    // given every mouse move.
    rt::Long constructor() override;
    rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;

    // Object functions.
    // The window that holds the button (through tab pages and tab controls).
    virtual rt::Window* of_getparentwin();
    virtual void of_loadbkbmp(const rt::String& as_bmp);
    virtual void of_drawbk(rt::Long hdc, tagrect& ast_rect);
    virtual void of_drawbmpbk(rt::Long hdc, tagrect ast_rect);
    void of_destroyrc() override;
    // Rebuilds the face from the instance fields: the resting colour from the
    // holding window, the icon side, the icons, the client rectangle and the
    // bitmap face. Callers pass `normalpicname`.
    void of_init_draw(const rt::String& nmalpicname) override;

protected:
    // The bitmap face when one is loaded, else the colour of the state.
    void drawFace(rt::ULong hdc) override;
    // The disabled icon is drawn `picsize` square.
    rt::Integer disabledIconSide() override;

    rt::ULong h_bmpbk = 0;
    // Shows the button's tag.
    nvoc_tooltip tool_tip;
};
