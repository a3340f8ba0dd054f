#pragma once
// The "Edit Cover" step: the cover designer.
#include "controls/buttons/uo_imflatbutton.h"
#include "ui/ui.h"

class tabpage_4 : public rt::UserObject {
public:
    tabpage_4();
    void create() override;

    // The cover being designed: one layout with its single data row.
    rt::ReportControl* dw_1 = nullptr;
    uo_imflatbutton* cb_4_save = nullptr;
    // Background pictures of the front and back cover.
    uo_imflatbutton* cb_4_cvr = nullptr;
    uo_imflatbutton* cb_4_bckcvr = nullptr;
    // Background colours of the front and back cover.
    uo_imflatbutton* cb_4_ccolor = nullptr;
    uo_imflatbutton* cb_4_bcolor = nullptr;
};
