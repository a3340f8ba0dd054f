#pragma once
// The "Select style" step: the choice of disc type.
#include "ui/ui.h"

class tabpage_5 : public rt::UserObject {
public:
    tabpage_5();
    void create() override;
};
