#pragma once
// The system-information object: gathers facts about the system for the
// print step's report. Hidden on its window.
#include "ui/ui.h"

class u_sysinfo : public rt::UserObject {
public:
    explicit u_sysinfo(std::string name = "u_sysinfo");

    rt::Long constructor() override;
    // The system's temporary folder, ending with a backslash ("" when too long).
    rt::String of_gettemppath();
};
