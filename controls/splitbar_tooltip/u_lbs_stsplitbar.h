#pragma once
// A bar between two groups of controls that the user drags to resize them
// against each other. Vertical when at least as high as wide.
#include "ui/ui.h"

class u_lbs_stsplitbar : public rt::StaticText {
public:
    explicit u_lbs_stsplitbar(std::string name = "u_lbs_stsplitbar");

    // Where a registered control lies relative to the bar.
    static constexpr rt::Integer left = 1;
    static constexpr rt::Integer right = 2;
    static constexpr rt::Integer above = 3;
    static constexpr rt::Integer below = 4;

    rt::Long constructor() override;
    rt::Long mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;

    rt::Integer of_setminobjectsize(rt::Integer size);
    rt::Integer of_reset();
    rt::Integer of_register(rt::DragObject* control, rt::Integer position);
    rt::Integer uf_possplitbar(rt::DragObject* control);
};
