#pragma once
// The "Description" step: the track list and its descriptions.
#include "controls/splitbar_tooltip/u_lbs_stsplitbar.h"
#include "ui/ui.h"

class tabpage_2 : public rt::UserObject {
public:
    tabpage_2();
    void create() override;

    // The track grid, the description grid and the bar between them.
    u_lbs_stsplitbar* sp_2 = nullptr;
    rt::ReportControl* dw_3 = nullptr;
    rt::ReportControl* dw_2 = nullptr;
    rt::RoundRectangle* rr_11 = nullptr;
};
