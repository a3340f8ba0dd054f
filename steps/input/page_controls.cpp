/*
 * Each handler runs the base split bar's handler first and then sets BackColor back to colour, so
 * the bar shows colour whatever that handler left; the constructor also sets a minimum object size
 * of 200.
 */
#include "steps/input/page_controls.h"

rt::Long page_splitbar::constructor()
{
    u_lbs_stsplitbar::constructor();
    of_setminobjectsize(200);
    BackColor = colour;
    return 0;
}

rt::Long page_splitbar::mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    u_lbs_stsplitbar::mousemove(flags, xpos, ypos);
    BackColor = colour;
    return 0;
}

rt::Long page_splitbar::lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    u_lbs_stsplitbar::lbuttonup(flags, xpos, ypos);
    BackColor = colour;
    return 0;
}
