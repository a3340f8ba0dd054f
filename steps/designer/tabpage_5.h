#pragma once
// The "Select style" step: the choice of disc type. A click on one of the
// four disc pictures records the type in the main window and shows its name
// and sizes; Next Step loads the matching cover layout into the designer,
// copies the disc texts into the front cover and moves on to "Edit Cover".
#include "controls/buttons/page_button.h"
#include "ui/ui.h"

class tabpage_5 : public rt::UserObject {
public:
    // One disc type: what its picture sets and shows.
    struct disc_type {
        rt::Integer style;     // 1: 12 cm CD or DVD, 2: 8 cm or business-card CD
        rt::Integer dvdcd;     // 1: DVD, 0: CD
        const char* caption;   // shown in st_style
        const char* values[5]; // against the five captions of mle_1
    };
    static const disc_type cd_12cm, cd_8cm, cd_card, dvd;

    // A disc picture; a click chooses its type.
    struct p_disc_t : rt::Picture {
        p_disc_t(tabpage_5& page, std::string name, const disc_type& type);
        rt::Long clicked() override;
        tabpage_5& parent;
        const disc_type& type;
    };

    tabpage_5();

    page_button<tabpage_5>* cb_style_nextstep = nullptr; // of_nextstep
    rt::MultiLineEdit* mle_2 = nullptr;
    rt::MultiLineEdit* mle_1 = nullptr;
    rt::StaticText* st_style = nullptr;
    p_disc_t* p_5 = nullptr;
    p_disc_t* p_4 = nullptr;
    p_disc_t* p_3 = nullptr;
    p_disc_t* p_2 = nullptr;
    rt::ReportControl* dw_4 = nullptr;
    page_button<tabpage_5, rt::CommandButton>* cb_8 = nullptr; // of_savewmf, never shown
    rt::RoundRectangle* rr_7 = nullptr;
    rt::RoundRectangle* rr_8 = nullptr;
    rt::RoundRectangle* rr_9 = nullptr;
    rt::RoundRectangle* rr_10 = nullptr;
    rt::Rectangle* r_1 = nullptr;

    void create() override;
    rt::Long constructor() override;

    // Loads the chosen disc type's cover into the designer with the disc
    // texts and moves on to "Edit Cover".
    void of_nextstep();
    // Writes the designer's cover as a picture.
    void of_savewmf();
};
