#pragma once
// Flat push button with an icon and caption; shows its tag as its tooltip
// and raises `clicked` on release or from the keyboard.
#include "ui/ui.h"

class uo_imflatbutton : public rt::CommandButton {
public:
    explicit uo_imflatbutton(std::string name = "uo_imflatbutton");

    // Path of the icon drawn on the face ("" for none).
    rt::String normalpicname;

    rt::Long constructor() override;
    // Rebuilds the face from the instance fields (the argument is not read).
    virtual void of_init_draw(const rt::String& unused);
};
