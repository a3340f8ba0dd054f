#pragma once
// Check box drawn from a skin strip.
// A 13 x 13 box copied from "RESOURCE_XP_Checkbox" of "ButtonSkin.dll" shows
// the check state (unchecked, checked, indeterminate) and the look (normal,
// hover, pressed, disabled); the caption is drawn in a font of the control's
// own. Clicks, Space and Enter advance the state; Tab moves the focus to the
// control with the next tab position of the window.
#include "controls/splitbar_tooltip/uo_tooltip.h"
#include "ui/ui.h"
#include "win32/api.h"

class uo_xpcheckbox : public rt::UserObject {
public:
    using tagrect = rt::win32::RECT;
    using tagsize = rt::win32::SIZE;
    using logfont = rt::win32::LOGFONTA;

    explicit uo_xpcheckbox(std::string name = "uo_xpcheckbox");
    ~uo_xpcheckbox() override;

    // Settings, read when the drawing is initialised (creation, resize) or,
    // for the colours and states, at every paint.
    rt::String checkboxtext = "多选框1";
    rt::Boolean checked = false;
    rt::Boolean threestate = false;
    // Together with `checked`: the indeterminate state.
    rt::Boolean thirdstate = false;
    rt::Boolean lefttext = false;
    rt::Boolean righttoleft = false;
    rt::Boolean parentcolor = true;
    rt::String facename = "宋体";
    rt::Integer textsize = 9;
    rt::Boolean bold = false;
    rt::Boolean italic = false;
    rt::Boolean underline = false;
    rt::Boolean strikeout = false;
    rt::Long fontcolor = 0;
    // 0 no tooltip, 1 a standard tip, 2 a balloon tip; the tip text is `Tag`.
    rt::Integer tooltiptype = 0;
    rt::Boolean havefocusrect = true;

    rt::Long constructor() override;
    rt::Long destructor() override;
    // Posted by the control after a click or Space/Enter: advances the state.
    rt::Long clicked() override;
    rt::Long getfocus() override;

    // The control's window messages.
    rt::Long ue_paint(rt::ULong hdc) override;
    virtual rt::Long ue_lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    virtual rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    virtual rt::Long ue_lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
    virtual rt::Long ue_size(rt::ULong sizetype, rt::Integer newwidth, rt::Integer newheight);
    virtual rt::Long ue_enable(rt::Boolean enable);
    virtual rt::Long ue_keydown(rt::ULong key, rt::ULong keyflags);
    virtual rt::Long ue_keyup(rt::ULong key, rt::ULong keyflags);
    virtual rt::Long lostfocus();
    virtual rt::Long setfocus();

    // Unchecked -> checked (-> indeterminate with `threestate`) -> unchecked.
    virtual void of_setchecked();
    void of_focusonnextcon();
    rt::Window* of_getparentwin() const;

    void of_init_draw();
    rt::Long of_createfont();
    void of_loadbkbmp();
    void of_destroyrc();
    void of_paint();
    void of_drawxpstyle(rt::Long hdc);
    void of_drawfocusrect(rt::Long hdc);

    // Drawing and interaction state: set by the control itself, read by the
    // painting (and by tests).
    rt::Boolean ib_captured = false;
    rt::Boolean ib_pushdown = false;
    rt::Long il_hfont = 0;
    rt::Long il_bkdc = -1;
    tagrect winrect;
    tagrect boxrect;
    tagrect textrect;
    tagsize lpsize;
    rt::String resbmp = "RESOURCE_XP_Checkbox";
    uo_tooltip tooltip;
    static constexpr rt::Integer boxpiclength = 13;

private:
    // The strip bitmap selected into il_bkdc, deleted after the context.
    rt::ULong skinbmp_ = 0;
    // The keyboard focus is on this control.
    rt::Boolean focused_ = false;
    // The control is a tool of `tooltip` already.
    rt::Boolean tipregistered_ = false;

    void postPaint();
};
