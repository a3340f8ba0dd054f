#pragma once
// The "Edit Cover" step: the cover designer.
#include "ui/ui.h"

class tabpage_4 : public rt::UserObject {
public:
    tabpage_4();
    void create() override;
};
