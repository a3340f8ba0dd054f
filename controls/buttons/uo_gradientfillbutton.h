#pragma once
// Push button drawn with a colour gradient, icon and caption; tracks the
// mouse by capture and raises `clicked` on release or from the keyboard.
//
// The face is drawn once per set-up into two pattern brushes (normal and,
// when asked, pressed with the gradient reversed); a repaint fills the
// button with the ready brush, then draws the edge or frame, the icon, the
// caption and the focus rectangle straight onto the button's window.
#include "app/palette.h"
#include "controls/buttons/drawnbutton.h"
#include "ui/ui.h"

class uo_gradientfillbutton : public drawnpushbutton {
public:
    explicit uo_gradientfillbutton(std::string name = "uo_gradientfillbutton");
    ~uo_gradientfillbutton() override;

    // Gradient styles: columns left to right, rows top to bottom, the upper
    // half graded over a plain lower half, graded from both edges to the middle.
    static constexpr rt::Integer style_hgradient = 0, style_vgradient = 1, style_vheadergradient = 2,
                                 style_vedgegradient = 3;

    rt::Integer gradienttype = style_vgradient;
    rt::Long colorfrom = palette::kWhite;
    rt::Long colorto = 13804451;          // RGB(163, 163, 210)
    // Show the reversed gradient while the button is pressed.
    rt::Boolean pushdowninvertgradient = false;

    // Object functions.
    virtual void of_gradientfill(rt::Long hdc, tagrect rect, rt::Long ai_colorfrom, rt::Long ai_colorto,
                                 rt::Integer ai_style);
    void of_destroyrc() override;
    virtual void of_loadbkbmp();
    virtual void of_drawbmpbk(rt::Long hdc, tagrect ast_rect);
    virtual void of_color2rgb(rt::Long lg_color, rt::Integer& r, rt::Integer& g, rt::Integer& b);
    // Rebuilds the drawing resources and the face with the picture `picname`,
    // then paints.
    void of_init_draw(const rt::String& picname) override;

protected:
    // The ready gradient brush.
    void drawFace(rt::ULong hdc) override;
    // The disabled icon keeps its own size.
    rt::Integer disabledIconSide() override;

    rt::Integer ii_bkw = 0, ii_bkh = 0;
    rt::win32::ScopedGdiObject ih_downbkbmp; // pressed face brush, empty for none
};
