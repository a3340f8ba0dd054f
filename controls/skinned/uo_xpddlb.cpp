#include "controls/skinned/uo_xpddlb.h"

uo_xpddlb::uo_xpddlb(std::string name) : rt::DropDownListBox(std::move(name))
{
    AllowEdit = true;
    Sorted = false;
}

rt::Long uo_xpddlb::constructor()
{
    BorderStyle = rt::StyleLowered;
    of_init_draw();
    return 0;
}

rt::Long uo_xpddlb::destructor()
{
    of_destroyrc();
    return 0;
}

void uo_xpddlb::of_init_draw() {}
void uo_xpddlb::of_destroyrc() {}
