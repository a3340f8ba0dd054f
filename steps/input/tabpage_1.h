#pragma once
// The "Select Folder" step: the folder list with its folder browsing, the
// chosen-file list with its adding, removing and ordering buttons, and the
// Next Step that turns the chosen entries into the track list.
#include <unordered_set>
#include <vector>

#include "controls/buttons/page_button.h"
#include "steps/input/page_controls.h"
#include "ui/ui.h"

class tabpage_1 : public rt::UserObject {
public:
    using page_button_t = page_button<tabpage_1>;
    // The icon buttons of the column between the two lists.
    using icon_button_t = icon_button<tabpage_1>;
    // The hidden explore button; its click does nothing.
    struct cb_1_explore_t : uo_imflatbutton {
        cb_1_explore_t() : uo_imflatbutton("cb_1_explore") {}
        rt::Long constructor() override;
    };
    struct sp_1_t : page_splitbar {
        sp_1_t();
    };
    // The folder list: a double-click enters a folder; the icon column
    // follows its right edge.
    struct plb_file_t : rt::PictureListBox {
        explicit plb_file_t(tabpage_1& page) : rt::PictureListBox("plb_file"), page(page) {}
        rt::Long doubleclicked(rt::Long index) override;
        rt::Long resize(rt::ULong sizetype, rt::Integer newwidth, rt::Integer newheight) override;
        tabpage_1& page;
    };

    tabpage_1();
    void create() override;
    rt::Long constructor() override;

    page_button_t* cb_reset = nullptr;
    icon_button_t* cb_1_bottom = nullptr;
    icon_button_t* cb_1_down = nullptr;
    icon_button_t* cb_1_top = nullptr;
    icon_button_t* cb_1_up = nullptr;
    page_button_t* cb_1_nextstep = nullptr;
    page_button_t* cb_1_lastdir = nullptr;
    page_button_t* cb_1_selectfolder = nullptr;
    icon_button_t* cb_1_unselall = nullptr;
    icon_button_t* cb_1_unsel = nullptr;
    icon_button_t* cb_1_selectall = nullptr;
    rt::MultiLineEdit* mle_1_path = nullptr;
    cb_1_explore_t* cb_1_explore = nullptr;
    sp_1_t* sp_1 = nullptr;
    rt::PictureListBox* plb_subfile = nullptr;
    plb_file_t* plb_file = nullptr;
    icon_button_t* cb_1_sel = nullptr;
    rt::RoundRectangle* rr_2 = nullptr;
    rt::RoundRectangle* rr_3 = nullptr;

    // The folder each chosen entry was chosen in, entry for entry.
    std::vector<rt::String> is_entryfolder;
    // The chosen texts in lower case, to keep the entries unique.
    std::unordered_set<rt::String> is_chosen;

    // Folder browsing.
    void of_selectfolder();
    void of_lastdir();
    void of_enterentry(rt::Long index);
    // Adding, removing and clearing the chosen entries.
    void of_selectall();
    void of_select();
    void of_unselect();
    void of_unselectall();
    void of_reset();
    // Ordering: the lowest selected chosen entry to the top, up, down or to
    // the bottom.
    void of_movetop();
    void of_moveup();
    void of_movedown();
    void of_movebottom();
    // Next Step: the chosen entries become the rows of the track list.
    void of_nextstep();

private:
    // The folder the folder list shows ("" before the first listing).
    rt::String is_listed;

    bool of_listfolder(const rt::String& folder, rt::UInt type);
    void of_addentry(const rt::String& text);
    void of_takeentry(rt::Long from, rt::Long to);
    rt::Long of_lowestselected() const;
    rt::String of_entryfolder(rt::Long index) const;
    rt::String of_currentfolder() const;
};
