#pragma once
// The "Print Cover" step: printer set-up, printing the designed cover (one
// print job per copy) and a report of facts about this machine.
#include "controls/buttons/uo_imflatbutton.h"
#include "ui/ui.h"

class tabpage_6 : public rt::UserObject {
public:
    struct cb_6_prntsetup_t : uo_imflatbutton {
        cb_6_prntsetup_t();
        rt::Long constructor() override;
        rt::Long clicked() override;
    };
    struct cb_6_print_t : uo_imflatbutton {
        explicit cb_6_print_t(tabpage_6& page);
        rt::Long constructor() override;
        rt::Long clicked() override;
        tabpage_6& page;
    };

    tabpage_6();
    void create() override;
    // Builds the report of facts about this machine.
    rt::Long constructor() override;

    rt::StaticText* st_1 = nullptr;
    rt::ReportControl* dw_7 = nullptr;
    cb_6_prntsetup_t* cb_6_prntsetup = nullptr;
    cb_6_print_t* cb_6_print = nullptr;
    // Kept on the page but never shown.
    rt::ReportControl* dw_6 = nullptr;
    rt::CommandButton* cb_6_blob = nullptr;
    rt::CommandButton* cb_6_opencover = nullptr;
    rt::CommandButton* cb_6_dialog = nullptr;
    rt::RoundRectangle* rr_13 = nullptr;
    rt::RoundRectangle* rr_14 = nullptr;
    rt::RoundRectangle* rr_15 = nullptr;
    rt::Line* ln_1 = nullptr;
    rt::Line* ln_2 = nullptr;

    // Prints the designer's cover once per copy chosen in the print dialog.
    void printCover();
};
