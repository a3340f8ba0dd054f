#pragma once
// Push button drawn with a colour gradient, icon and caption; tracks the
// mouse by capture and raises `clicked` on release or from the keyboard.
#include "ui/ui.h"

class uo_gradientfillbutton : public rt::CommandButton {
public:
    explicit uo_gradientfillbutton(std::string name = "uo_gradientfillbutton");

    // Path of the icon or bitmap drawn on the face ("" for none).
    rt::String normalpicname;
    // 0: no tip of its own; 1 or 2: the button shows its tag as a tip.
    rt::Integer tooltiptype = 0;

    rt::Long constructor() override;
    // Rebuilds the drawing resources and the face with the picture `picname`.
    virtual void of_init_draw(const rt::String& picname);
    virtual rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos);
};
