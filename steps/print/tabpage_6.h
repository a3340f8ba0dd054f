#pragma once
// The "Print Cover" step: printer set-up, printing the designed cover (one
// print job per copy) and a report of facts about this machine.
#include "controls/buttons/page_button.h"
#include "ui/ui.h"

class tabpage_6 : public rt::UserObject {
public:
    using icon_button_t = icon_button<tabpage_6>;

    tabpage_6();
    void create() override;
    // Builds the report of facts about this machine.
    rt::Long constructor() override;

    rt::StaticText* st_1 = nullptr;
    rt::ReportControl* dw_7 = nullptr;
    icon_button_t* cb_6_prntsetup = nullptr; // of_printsetup
    icon_button_t* cb_6_print = nullptr;     // printCover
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

    // Printer set-up; the choice itself is kept by the runtime.
    void of_printsetup();
    // Prints the designer's cover once per copy chosen in the print dialog.
    void printCover();
};
