#pragma once
// The "Print Cover" step: printer set-up, printing and the system report.
#include "ui/ui.h"

class tabpage_6 : public rt::UserObject {
public:
    tabpage_6();
    void create() override;

    // Controls the user is never shown.
    rt::ReportControl* dw_6 = nullptr;
    rt::CommandButton* cb_6_blob = nullptr;
    rt::CommandButton* cb_6_opencover = nullptr;
    rt::CommandButton* cb_6_dialog = nullptr;
    rt::RoundRectangle* rr_13 = nullptr;
    rt::RoundRectangle* rr_14 = nullptr;
};
