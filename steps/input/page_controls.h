#pragma once
// The split bar that the input steps' pages share: it keeps one colour.
#include <string>

#include "controls/splitbar_tooltip/u_lbs_stsplitbar.h"
#include "ui/ui.h"

// A split bar with a minimum object size of 200 that shows `colour` again
// after the pointer's every move over it and after a drag.
struct page_splitbar : u_lbs_stsplitbar {
    page_splitbar(std::string name, rt::Long colour) : u_lbs_stsplitbar(std::move(name)), colour(colour) {}
    rt::Long constructor() override;
    rt::Long mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    const rt::Long colour;
};
