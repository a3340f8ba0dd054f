#pragma once
// The "Help" step: an address box with the history of this run, a folder
// button and the embedded browser that shows the local help.
#include "controls/buttons/page_button.h"
#include "controls/skinned/uo_xpddlb.h"
#include "ui/ui.h"

class tabpage_8 : public rt::UserObject {
public:
    // Address box: a confirmed address enters the history and is shown.
    struct ddlb_url_t : uo_xpddlb {
        explicit ddlb_url_t(tabpage_8& page);
        rt::Long modified() override;
        tabpage_8& parent;
    };
    struct st_url_t : rt::StaticText {
        st_url_t();
        rt::Long constructor() override;
    };

    tabpage_8();
    void create() override;

    ddlb_url_t* ddlb_url = nullptr;
    page_button<tabpage_8>* cb_8_openfolder = nullptr; // of_openfolder
    st_url_t* st_url = nullptr;
    rt::OleControl* ole_1 = nullptr;
    rt::RoundRectangle* rr_5 = nullptr;

    // Picks a folder and shows it.
    void of_openfolder();
};
