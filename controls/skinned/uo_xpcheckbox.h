#pragma once
// Check box drawn from a skin strip.
#include "ui/ui.h"

class uo_xpcheckbox : public rt::UserObject {
public:
    explicit uo_xpcheckbox(std::string name = "uo_xpcheckbox");

    rt::Boolean checked = false;

    rt::Long constructor() override;
};
