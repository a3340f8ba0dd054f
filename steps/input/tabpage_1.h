#pragma once
// The "Select Folder" step: folder browsing and the chosen-file list.
#include "controls/splitbar_tooltip/u_lbs_stsplitbar.h"
#include "ui/ui.h"

class tabpage_1 : public rt::UserObject {
public:
    tabpage_1();
    void create() override;

    // The folder list, the chosen-file list and the bar between them.
    rt::PictureListBox* plb_file = nullptr;
    rt::PictureListBox* plb_subfile = nullptr;
    u_lbs_stsplitbar* sp_1 = nullptr;
    rt::RoundRectangle* rr_2 = nullptr;
};
