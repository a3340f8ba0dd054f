#include "controls/buttons/uo_gradientfillbutton.h"

uo_gradientfillbutton::uo_gradientfillbutton(std::string name) : rt::CommandButton(std::move(name)) {}

rt::Long uo_gradientfillbutton::constructor()
{
    of_init_draw(normalpicname);
    return 0;
}

void uo_gradientfillbutton::of_init_draw(const rt::String&) {}

rt::Long uo_gradientfillbutton::ue_mousemove(rt::ULong, rt::Integer, rt::Integer) { return 0; }
