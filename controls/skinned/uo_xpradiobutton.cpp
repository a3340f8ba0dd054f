#include "controls/skinned/uo_xpradiobutton.h"

uo_xpradiobutton::uo_xpradiobutton(std::string name) : rt::UserObject(std::move(name), "userobject") {}

rt::Long uo_xpradiobutton::constructor()
{
    Text = radiotext;
    return 0;
}

rt::Long uo_xpradiobutton::clicked()
{
    of_setchecked(true);
    return 0;
}

void uo_xpradiobutton::of_setchecked(rt::Boolean ab_checked) { checked = ab_checked; }
