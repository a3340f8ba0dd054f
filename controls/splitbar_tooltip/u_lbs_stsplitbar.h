#pragma once
// A bar between two groups of controls that the user drags to resize them
// against each other. Vertical when at least as high as wide.
//
// The controls left of (or above) the bar grow or shrink by the distance the
// bar travels; those right of (or below) it move and shrink or grow by the
// same distance. Their geometry is kept as reals between drags so that the
// bookkeeping follows every drag and only the values handed to the controls
// are cut to whole units.
#include <vector>

#include "app/palette.h"
#include "ui/ui.h"

class u_lbs_stsplitbar : public rt::StaticText {
public:
    explicit u_lbs_stsplitbar(std::string name = "u_lbs_stsplitbar");

    // Orientation.
    static constexpr rt::Integer VERTICAL = 1;
    static constexpr rt::Integer HORIZONTAL = 2;
    // Where a registered control lies relative to the bar.
    static constexpr rt::Integer left = 1;
    static constexpr rt::Integer right = 2;
    static constexpr rt::Integer above = 3;
    static constexpr rt::Integer below = 4;
    static constexpr rt::Integer LEFT = left;
    static constexpr rt::Integer RIGHT = right;
    static constexpr rt::Integer ABOVE = above;
    static constexpr rt::Integer BELOW = below;
    // Limit types of of_getextremepoint.
    static constexpr rt::Integer LEFTMOST = 1;
    static constexpr rt::Integer RIGHTMOST = 2;
    static constexpr rt::Integer TOPMOST = 3;
    static constexpr rt::Integer BOTTOMMOST = 4;
    // No drag start recorded.
    static constexpr rt::Integer UNITIALIZED = -32000;

    rt::String is_verticalpointer = "SizeWE!";
    rt::String is_horizontalpointer = "SizeNS!";
    rt::Integer ii_lefttopbound = 0;
    std::vector<rt::DragObject*> idrg_lefttop;
    std::vector<rt::Real> ir_lefttopx, ir_lefttopy, ir_lefttopwidth, ir_lefttopheight;
    rt::Integer ii_rightbottombound = 0;
    std::vector<rt::DragObject*> idrg_rightbottom;
    std::vector<rt::Real> ir_rightbottomx, ir_rightbottomy, ir_rightbottomwidth, ir_rightbottomheight;
    rt::Integer ii_style = -1;
    rt::Integer ii_barwidth = -1;
    rt::Long il_barcolor = palette::kButtonFaceSteel;
    rt::Long il_barmovecolor = palette::kGrey;
    rt::Integer ii_minobjectsize = 20;
    rt::Boolean ib_performredraw = true;
    rt::Boolean ib_supported = true;
    rt::Integer ii_prevpositionx = UNITIALIZED;
    rt::Integer ii_prevpositiony = UNITIALIZED;
    rt::Window* iw_parent = nullptr;
    rt::UserObject* iuo_parent = nullptr;
    rt::Tab* itab_parent = nullptr;
    rt::Integer ii_rounding = 5;
    rt::Integer il_leftspace = 0;
    rt::Integer il_topspace = 0;
    rt::DragObject* idrg_posh = nullptr;
    rt::DragObject* idrg_posv = nullptr;

    rt::Long constructor() override;
    rt::Long mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;

    rt::Integer of_register(rt::DragObject* control, rt::Integer position);
    rt::Integer of_register(rt::DragObject* control, const rt::Nullable<rt::Integer>& position);
    rt::Integer of_reset();
    rt::Integer uf_possplitbar(rt::DragObject* control);
    // Whether the bar can work where it runs (not on a Macintosh).
    virtual rt::Boolean of_issupported();

    rt::Integer of_setbarcolor(rt::Long color);
    rt::Integer of_setbarcolor(const rt::Nullable<rt::Long>& color);
    rt::Integer of_setbarmovecolor(rt::Long color);
    rt::Integer of_setbarmovecolor(const rt::Nullable<rt::Long>& color);
    rt::Integer of_setminobjectsize(rt::Integer size);
    rt::Integer of_setminobjectsize(const rt::Nullable<rt::Integer>& size);
    rt::Integer of_sethorizontalpointer(const rt::Nullable<rt::String>& icon);
    rt::Integer of_setverticalpointer(const rt::Nullable<rt::String>& icon);
    rt::Long of_getbarcolor() const { return il_barcolor; }
    rt::Long of_getbarmovecolor() const { return il_barmovecolor; }
    rt::Integer of_getminobjectsize() const { return ii_minobjectsize; }
    rt::String of_gethorizontalpointer() const { return is_horizontalpointer; }
    rt::String of_getverticalpointer() const { return is_verticalpointer; }

    // The farthest position the bar may take in one direction (its X for
    // LEFTMOST and RIGHTMOST, its Y for TOPMOST and BOTTOMMOST) so that every
    // registered control keeps the minimum size; -1 when no control bounds
    // that side.
    rt::Integer of_getextremepoint(const rt::Nullable<rt::Integer>& extremetype) const;
    // Takes over the controls' present geometry where it drifted from the
    // saved reals by more than the rounding tolerance.
    rt::Integer of_updateobjectdata();

    rt::Integer of_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    rt::Integer of_lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    rt::Integer of_redraw(rt::Integer prevx, rt::Integer prevwidth, rt::Integer prevy, rt::Integer prevheight);

private:
    // The pointer in the parent's layout units; false without a parent.
    bool pointerInParent(rt::Integer& x, rt::Integer& y) const;
    // Keeps the pointer between the limits along the bar's axis.
    void clamp(rt::Integer& x, rt::Integer& y) const;
    // Ends a drag: forgets its start and lets the pointer go.
    void endDrag();
    bool bothSidesRegistered() const;
};
