#include "controls/splitbar_tooltip/u_lbs_stsplitbar.h"

u_lbs_stsplitbar::u_lbs_stsplitbar(std::string name) : rt::StaticText(std::move(name)) {}

rt::Long u_lbs_stsplitbar::constructor() { return 0; }
rt::Long u_lbs_stsplitbar::mousemove(rt::ULong, rt::Integer, rt::Integer) { return 0; }
rt::Long u_lbs_stsplitbar::lbuttonup(rt::ULong, rt::Integer, rt::Integer) { return 0; }
rt::Integer u_lbs_stsplitbar::of_setminobjectsize(rt::Integer) { return 1; }
rt::Integer u_lbs_stsplitbar::of_reset() { return 1; }
rt::Integer u_lbs_stsplitbar::of_register(rt::DragObject*, rt::Integer) { return 1; }
rt::Integer u_lbs_stsplitbar::uf_possplitbar(rt::DragObject*) { return 1; }
