#pragma once
// The "Description" step: the track list and its descriptions.
#include "ui/ui.h"

class tabpage_2 : public rt::UserObject {
public:
    tabpage_2();
    void create() override;
};
