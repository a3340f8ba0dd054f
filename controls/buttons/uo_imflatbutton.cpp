#include "controls/buttons/uo_imflatbutton.h"

uo_imflatbutton::uo_imflatbutton(std::string name) : rt::CommandButton(std::move(name)) {}

rt::Long uo_imflatbutton::constructor()
{
    of_init_draw(normalpicname);
    return 0;
}

void uo_imflatbutton::of_init_draw(const rt::String&) {}
