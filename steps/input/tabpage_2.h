#pragma once
// The "Description" step: the track grid and the description grid side by
// side, paired row by row; the track text file's export and import, the
// reset and the Next Step that carries the descriptions into the disc
// texts' items.
#include "controls/buttons/page_button.h"
#include "steps/input/page_controls.h"
#include "ui/ui.h"

class tabpage_2 : public rt::UserObject {
public:
    using page_button_t = page_button<tabpage_2>;
    struct sp_2_t : page_splitbar {
        sp_2_t();
    };
    // The track grid: a click shows the track's description, a renamed
    // track renames its description row.
    struct dw_2_t : rt::ReportControl {
        explicit dw_2_t(tabpage_2& page) : rt::ReportControl("dw_2"), page(page) {}
        rt::Long constructor() override;
        rt::Long clicked(rt::Integer xpos, rt::Integer ypos, rt::Long row, const rt::Dwo& dwo) override;
        rt::Long itemchanged(rt::Long row, const rt::Dwo& dwo, const rt::String& data) override;
        tabpage_2& page;
    };
    // The description grid: warns of descriptions over the length limit.
    struct dw_3_t : rt::ReportControl {
        dw_3_t() : rt::ReportControl("dw_3") {}
        rt::Long constructor() override;
        rt::Long itemchanged(rt::Long row, const rt::Dwo& dwo, const rt::String& data) override;
        rt::Long itemerror(rt::Long row, const rt::Dwo& dwo, const rt::String& data) override;
    };

    tabpage_2();
    void create() override;
    rt::Long constructor() override;

    page_button_t* cb_2_imp = nullptr;
    page_button_t* cb_2_reset = nullptr;
    page_button_t* cb_2_nextstep = nullptr;
    page_button_t* cb_2_exp = nullptr;
    sp_2_t* sp_2 = nullptr;
    page_button<tabpage_2, rt::CommandButton>* cb_1 = nullptr; // of_save, hidden
    dw_3_t* dw_3 = nullptr;
    dw_2_t* dw_2 = nullptr;
    rt::RoundRectangle* rr_11 = nullptr;

    void of_import();
    void of_export();
    void of_reset();
    void of_nextstep();
    // Saves both grids to the database.
    void of_save();
    // Writes a text into the description grid's header label, literally.
    void of_setheader(const rt::String& text);

    // The description's limit, counted as the system code page counts it
    // (a Chinese character is two bytes).
    static constexpr rt::Long il_masklimit = 512;
    // The largest track text file that is imported.
    static constexpr rt::Long il_importlimit = 8 * 1024 * 1024;
    static rt::Long of_codepagelength(const rt::String& text);
};
