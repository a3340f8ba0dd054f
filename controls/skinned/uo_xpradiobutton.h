#pragma once
// Radio button drawn from a skin strip; paints its Text over its BackColor.
#include "ui/ui.h"

class uo_xpradiobutton : public rt::UserObject {
public:
    explicit uo_xpradiobutton(std::string name = "uo_xpradiobutton");

    rt::String radiotext = "none";
    rt::Boolean checked = false;
    rt::Boolean parentcolor = true;
    rt::String facename = "Arial";
    rt::Integer textsize = 9;
    rt::Long fontcolor = 0;
    rt::Integer rb_group = 0;
    rt::Integer tooltiptype = 0;

    rt::Long constructor() override;
    // Raised after a click or Space/Enter on the focused control.
    rt::Long clicked() override;
    // Checks or unchecks; checking unchecks the others of the same group.
    virtual void of_setchecked(rt::Boolean ab_checked);
};
