#include "steps/help/tabpage_8.h"

#include "app/palette.h"
#include "core/numbers.h"
#include "core/text.h"
#include "services/n_fileprop.h"
#include "wizard/wizard.h"

tabpage_8::tabpage_8() : rt::UserObject("tabpage_8") {}

void tabpage_8::create()
{
    ddlb_url = insert<ddlb_url_t>(160, 204, 1824, 632, *this);
    ddlb_url->VScrollBar = true;
    ddlb_url->FaceName = "Arial";
    ddlb_url->TextSize = -9;
    ddlb_url->Weight = 400;
    ddlb_url->BackColor = palette::kPanelGreen;
    ddlb_url->TabOrder = 50;

    cb_8_openfolder = insert<page_button<tabpage_8>>(2002, 204, 265, 92, *this, "cb_8_openfolder",
                                                     &tabpage_8::of_openfolder);
    caption_button(cb_8_openfolder, "Folder", "Choose html file folder.", 20);

    st_url = insert<st_url_t>(41, 212, 123, 76);

    // The browser, created without a start address; the step machine sends
    // it to the local help whenever the page is selected.
    ole_1 = insert<rt::OleControl>(32, 320, 2249, 1360, "ole_1");
    ole_1->ComponentName = "{8856F961-340A-11D0-A96B-00C04FD705A2}";
    ole_1->BackColor = rt::RGB(255, 251, 240);
    ole_1->TabOrder = 110;

    rr_5 = insert<rt::RoundRectangle>(9, 164, 2295, 1536, "rr_5");
    rr_5->LineColor = palette::kSilver;
    rr_5->LineThickness = 4;
    rr_5->FillColor = palette::kPanelGreen;
    rr_5->CornerWidth = 119;
    rr_5->CornerHeight = 100;
}

tabpage_8::ddlb_url_t::ddlb_url_t(tabpage_8& page) : uo_xpddlb("ddlb_url"), parent(page) {}

// A confirmed address enters the history once, newest first, and is shown.
// Addresses count as the same when they are equal after trimming spaces;
// the box text itself is kept and navigated as typed.
rt::Long tabpage_8::ddlb_url_t::modified()
{
    const rt::Integer li_total = TotalItems();
    const rt::String ls_text = Text;
    if (rt::Trim(ls_text) == "")
        return 0;
    if (li_total < 1) {
        InsertItem(ls_text, 1);
    } else {
        rt::Integer li_same = 0;
        for (rt::Integer li_i = 1; li_i <= li_total; ++li_i)
            if (rt::Trim(ls_text) == rt::Trim(ItemText(li_i)))
                ++li_same;
        if (li_same < 1)
            InsertItem(ls_text, 1);
    }
    parent.ole_1->Object().Navigate(ls_text);
    return 0;
}

// The chosen folder becomes the steps' folder and is shown like a typed
// address once this click is over. A cancelled dialog changes nothing, so
// the folder the other steps build their paths from stays as it was.
void tabpage_8::of_openfolder()
{
    n_fileprop dialogs;
    const rt::String ls_folder = dialogs.of_browseforfolder(wizard::current(), "Select Folder");
    if (rt::Len(ls_folder) > 1) {
        wizard::ss_path = ls_folder;
        ddlb_url->Text = ls_folder;
        ddlb_url->PostEvent("modified");
    }
}

tabpage_8::st_url_t::st_url_t() : rt::StaticText("st_url")
{
    Text = "Url:";
    FaceName = "Arial";
    TextSize = -9;
    Weight = 700;
    TextColor = rt::kColorWindowText;
    Enabled = false;
    FocusRectangle = false;
    BackColor = palette::kPanelGreen;
}

rt::Long tabpage_8::st_url_t::constructor()
{
    BackColor = palette::kFrameGreen;
    return 0;
}
