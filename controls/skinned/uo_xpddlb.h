#pragma once
// Editable, unsorted drop-down list whose frame and arrow come from a skin strip.
// The native list keeps its behaviour; the control paints a one-pixel frame
// and the arrow cell of "RESOURCE_XP_Combo" (normal, pressed, hover) over
// it, and keeps the native painting out of the edge and the arrow column.
#include "controls/drawncontrol.h"
#include "ui/ui.h"
#include "win32/api.h"

class uo_xpddlb : public drawncontrol<rt::DropDownListBox> {
public:
    using tagrect = rt::win32::RECT;

    explicit uo_xpddlb(std::string name = "uo_xpddlb");
    ~uo_xpddlb() override;

    rt::Long constructor() override;
    rt::Long destructor() override;

    // The control's window messages.
    virtual rt::Long ue_paint(rt::Long hdc);
    rt::Long ue_lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_size(rt::ULong sizetype, rt::Integer newwidth, rt::Integer newheight) override;

    void of_paint() override;
    virtual void of_loadbmp();
    virtual void of_init_draw();
    virtual void of_destroyrc();

    // Drawing and interaction state, set by the control itself.
    rt::Long il_bkdc = 0;
    rt::String resbmp = "RESOURCE_XP_Combo";
    tagrect ust_rect;

    static constexpr rt::Integer bmpbkheight = 18;
    static constexpr rt::Integer offsetwidht = 17;
    static constexpr rt::Integer arrowlength = 19;

private:
    // The strip bitmap selected into il_bkdc, deleted after the context.
    rt::win32::ScopedGdiObject skinbmp_;
};
