#pragma once
// The "Print Cover" step: printer set-up, printing and the system report.
#include "ui/ui.h"

class tabpage_6 : public rt::UserObject {
public:
    tabpage_6();
    void create() override;
};
