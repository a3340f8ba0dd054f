#pragma once
// Editable, unsorted drop-down list whose frame and arrow come from a skin strip.
#include "ui/ui.h"

class uo_xpddlb : public rt::DropDownListBox {
public:
    explicit uo_xpddlb(std::string name = "uo_xpddlb");

    rt::Long constructor() override;
    rt::Long destructor() override;
    virtual void of_init_draw();
    virtual void of_destroyrc();
};
