#pragma once
// Radio button drawn from a skin strip; paints its Text over its BackColor.
// A 13 x 13 box copied from "RESOURCE_XP_RadioButtonNew" of "ButtonSkin.dll"
// shows the check state and the look (normal, pressed, hover, disabled); the
// caption is drawn in a font of the control's own. The buttons placed
// directly on one window with the same `rb_group` form a group: checking one
// unchecks the others, the arrow keys and Tab move through it.
#include "controls/skinned/skinnedbox.h"

class uo_xpradiobutton : public skinnedbox {
public:
    explicit uo_xpradiobutton(std::string name = "uo_xpradiobutton");
    ~uo_xpradiobutton() override;

    rt::String radiotext = "none";
    rt::Integer rb_group = 0;

    // Raised after a click or Space/Enter on the focused control, and on the
    // button that the arrow keys or Tab checked.
    rt::Long clicked() override;
    rt::Long getfocus() override;

    // The control's window messages.
    rt::Long ue_enable(rt::Boolean enable) override;
    rt::Long ue_lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_keydown(rt::ULong key, rt::ULong keyflags) override;

    // Checks or unchecks; checking unchecks the others of the same group.
    virtual void of_setchecked(rt::Boolean ab_checked);
    uo_xpradiobutton* of_findnextrb() const;
    uo_xpradiobutton* of_findpriorrb() const;

    void of_drawxpstyle(rt::Long hdc) override;
    void of_drawfocusrect(rt::Long hdc) override;

protected:
    rt::String captionText() const override { return radiotext; }

private:
    bool isCandidate(const rt::DragObject* control) const;
    uo_xpradiobutton* findInGroup(bool forward) const;
};
