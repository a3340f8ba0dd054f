#pragma once
// Check box drawn from a skin strip.
// A 13 x 13 box copied from "RESOURCE_XP_Checkbox" of "ButtonSkin.dll" shows
// the check state (unchecked, checked, indeterminate) and the look (normal,
// hover, pressed, disabled); the caption is drawn in a font of the control's
// own. Clicks, Space and Enter advance the state; Tab moves the focus to the
// control with the next tab position of the window.
#include "controls/skinned/skinnedbox.h"

class uo_xpcheckbox : public skinnedbox {
public:
    explicit uo_xpcheckbox(std::string name = "uo_xpcheckbox");
    ~uo_xpcheckbox() override;

    rt::String checkboxtext = "多选框1";
    rt::Boolean threestate = false;
    // Together with `checked`: the indeterminate state.
    rt::Boolean thirdstate = false;

    // Posted by the control after a click or Space/Enter: advances the state.
    rt::Long clicked() override;
    rt::Long getfocus() override;

    // The control's window messages.
    rt::Long ue_lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_enable(rt::Boolean enable) override;
    rt::Long ue_keydown(rt::ULong key, rt::ULong keyflags) override;
    virtual rt::Long setfocus();

    // Unchecked -> checked (-> indeterminate with `threestate`) -> unchecked.
    virtual void of_setchecked();
    void of_focusonnextcon();

    void of_drawxpstyle(rt::Long hdc) override;
    void of_drawfocusrect(rt::Long hdc) override;

protected:
    rt::String captionText() const override { return checkboxtext; }
};
