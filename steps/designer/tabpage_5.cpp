/*
 * Lets the user choose the disc type for the cover. Each of the four disc pictures is bound to one
 * static `disc_type`. A click on a picture writes its `style` and `dvdcd` into the wizard, lowers
 * that picture's border and fills the caption and value boxes. `of_nextstep` then reads those two
 * wizard values to pick the cover layout, puts the disc texts into the front cover and opens "Edit
 * Cover". The constructor posts a click on the 12 cm picture, so a choice is already made before
 * the user clicks anything.
 */
#include "steps/designer/tabpage_5.h"

#include "app/globals.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "db/transaction.h"
#include "wizard/wizard.h"

namespace {

// Captions of the five values, the same for every disc type.
const char* const kValueCaptions[5] = {"extenal diameter:", "internal diameter:", "cover length:", "cover width:",
                                       "disc capacity:"};

// Lines that each end with carriage return and line feed.
rt::String crlf_lines(const char* const (&lines)[5])
{
    // Every line gets its own "\r\n", the last one too; {"12.0cm", …, "700MB"} becomes
    // "12.0cm\r\n…700MB\r\n".
    rt::String text;
    for (const char* line : lines)
        text += rt::String(line) + "\r\n";
    return text;
}

} // namespace

// The `style`/`dvdcd` pair alone picks the layout in `of_nextstep`: 1/0 loads "d_12cm".
const tabpage_5::disc_type tabpage_5::cd_12cm{
    1, 0, "5 inch CD (12cm)", {"12.0cm", "3.8cm", "12.0cm", "12.0cm", "700MB"}};
const tabpage_5::disc_type tabpage_5::cd_8cm{2, 0, "3 inch CD (8cm)", {"8.0cm", "3.8cm", "8.0cm", "8.0cm", "210MB"}};
// Has the same style 2 as `cd_8cm`, so both load "d_8cm". They differ only in the caption and the
// capacity they show.
const tabpage_5::disc_type tabpage_5::cd_card{
    2, 0, "business card CD (3 inch)", {"8.0cm", "3.8cm", "8.0cm", "8.0cm", "50MB"}};
// 1/1 is the only pair that loads "d_12cm_dvd".
const tabpage_5::disc_type tabpage_5::dvd{1, 1, "DVD (5 inch)", {"12.0cm", "3.8cm", "12.0cm", "12.0cm", "4.7GB"}};

tabpage_5::tabpage_5() : rt::UserObject("tabpage_5") {}

void tabpage_5::create()
{
    cb_style_nextstep = insert<page_button<tabpage_5>>(1915, 1592, 357, 96, *this, "cb_style_nextstep",
                                                       &tabpage_5::of_nextstep);
    caption_button(cb_style_nextstep, "&NextStep", "Turn into the next tabpage then edit CD cover.", 160);

    // The five values of the chosen type beside their captions.
    auto set_up_values = [](rt::MultiLineEdit* mle, rt::Integer taborder, rt::Integer alignment) {
        mle->TabOrder = taborder;
        mle->FaceName = "Arial";
        mle->TextSize = -11;
        mle->Weight = 700;
        mle->TextColor = rt::kColorWindowText;
        mle->BackColor = palette::kPanelGreen;
        mle->Border = false;
        mle->Alignment = alignment;
    };
    // The values are left-aligned in `mle_2`, beside the centred captions in `mle_1`. The lambda
    // gives both boxes the same font and colours.
    mle_2 = insert<rt::MultiLineEdit>(763, 1040, 654, 488, "mle_2");
    set_up_values(mle_2, 110, rt::AlignLeft);
    mle_1 = insert<rt::MultiLineEdit>(101, 1040, 654, 488, "mle_1");
    set_up_values(mle_1, 50, rt::AlignCenter);

    st_style = insert<rt::StaticText>(206, 228, 1934, 76, "st_style");
    st_style->FaceName = "Arial";
    st_style->TextSize = -9;
    st_style->Weight = 700;
    st_style->TextColor = rt::kColorWindowText;
    st_style->BackColor = palette::kPanelGreen;
    st_style->Alignment = rt::AlignRight;
    st_style->Enabled = false;
    st_style->FocusRectangle = false;
    st_style->Text = "5 inch CD (12cm)";

    // Each picture holds a reference to its `disc_type`. The types are static, so they outlive
    // every picture. `p_2` starts lowered because the 12 cm CD is the first choice.
    p_5 = insert<p_disc_t>(1591, 936, 599, 524, *this, "p_5", dvd);
    p_5->PictureName = "DVD.JPG";
    p_4 = insert<p_disc_t>(1591, 340, 599, 524, *this, "p_4", cd_card);
    p_4->PictureName = "CALLCARD.JPG";
    p_3 = insert<p_disc_t>(864, 340, 585, 512, *this, "p_3", cd_8cm);
    p_3->PictureName = "3inchCD.jpg";
    p_2 = insert<p_disc_t>(128, 344, 585, 512, *this, "p_2", cd_12cm);
    p_2->PictureName = "5inchCD.JPG";
    p_2->BorderStyle = rt::StyleLowered;

    // `dw_4` and `cb_8` are hidden again as soon as the constructor runs.
    dw_4 = insert<rt::ReportControl>(997, 1624, 485, 84, "dw_4");
    dw_4->TabOrder = 30;
    dw_4->DataObject = "d_style";
    cb_8 = insert<page_button<tabpage_5, rt::CommandButton>>(626, 1616, 357, 96, *this, "cb_8", &tabpage_5::of_savewmf);
    cb_8->TabOrder = 30;
    cb_8->FaceName = "宋体";
    cb_8->TextSize = -9;
    cb_8->Text = "SaveAs WMF!";

    // The green area behind the pictures and the light panels behind the texts.
    auto frame = [this](rt::Long x, rt::Long y, rt::Long w, rt::Long h, const char* name, rt::Long corner_w,
                        rt::Long corner_h, rt::Long line, rt::Long fill) {
        auto* rr = insert<rt::RoundRectangle>(x, y, w, h, name);
        rr->CornerWidth = corner_w;
        rr->CornerHeight = corner_h;
        rr->LineThickness = 4;
        rr->LineColor = line;
        rr->FillColor = fill;
        return rr;
    };
    // The green fill given to `rr_7` and `rr_10` here is replaced by the frame green in the
    // constructor.
    rr_7 = frame(41, 184, 2235, 748, "rr_7", 119, 100, palette::kSilver, palette::kSilver);
    rr_8 = frame(101, 212, 2135, 104, "rr_8", 69, 60, palette::kSilver, palette::kPanelGreen);
    rr_9 = frame(41, 968, 1435, 636, "rr_9", 119, 100, palette::kSilver, palette::kPanelGreen);
    rr_10 = frame(1522, 780, 754, 776, "rr_10", 119, 100, palette::kButtonFaceWarm, palette::kSilver);
    r_1 = insert<rt::Rectangle>(1490, 748, 782, 184, "r_1");
    r_1->LineThickness = 4;
}

rt::Long tabpage_5::constructor()
{
    cb_8->Hide();
    dw_4->Hide();
    st_style->Text = "5 inch CD (12cm)";
    rr_7->FillColor = palette::kFrameGreen;
    rr_10->FillColor = palette::kFrameGreen;
    r_1->FillColor = palette::kFrameGreen;
    r_1->LineColor = palette::kFrameGreen;
    // The 12 cm CD is the starting choice, made once the window exists.
    p_2->PostEvent("clicked");
    p_2->PictureName = "5inchCD.jpg";
    p_3->PictureName = "3inchCD.jpg";
    p_4->PictureName = "callcard.jpg";
    p_5->PictureName = "DVD.jpg";
    return 0;
}

tabpage_5::p_disc_t::p_disc_t(tabpage_5& page, std::string name, const disc_type& disc)
    : rt::Picture(std::move(name)), parent(page), type(disc)
{
    Border = true;
    BorderStyle = rt::StyleShadowBox;
    FocusRectangle = false;
}

// The disc type chosen last is the one in the wizard. Only this picture ends up lowered; the other
// three go back to the shadow box.
rt::Long tabpage_5::p_disc_t::clicked()
{
    wizard* steps = wizard::current();
    steps->ii_style = type.style;
    steps->ii_dvdcd = type.dvdcd;
    parent.st_style->Text = type.caption;
    for (p_disc_t* p : {parent.p_2, parent.p_3, parent.p_4, parent.p_5})
        p->BorderStyle = p == this ? rt::StyleLowered : rt::StyleShadowBox;
    parent.mle_1->Text = crlf_lines(kValueCaptions);
    parent.mle_2->Text = crlf_lines(type.values);
    return 0;
}

void tabpage_5::of_nextstep()
{
    wizard* steps = wizard::current();
    rt::ReportControl* dw_1 = steps->cover();
    // The cover of the chosen disc type; without a choice the cover stays.
    if (steps->ii_style == 1) {
        if (steps->ii_dvdcd == 0)
            dw_1->DataObject = "d_12cm";
        else
            dw_1->DataObject = "d_12cm_dvd";
    } else if (steps->ii_style == 2) {
        dw_1->DataObject = "d_8cm";
    }
    dw_1->SetTransObject(sqlca);
    // After a new DataObject the cover has no rows. This call adds the row that the `SetItem`
    // calls below address as row 1.
    dw_1->InsertRow(0);
    // A new cover has no layout file yet, so Save asks for a name.
    steps->set_layout_file("");
    const wizard::cover_texts texts = steps->texts();
    // `title_left` also gives the file name that the designer offers when saving.
    dw_1->SetItem(1, "title_left", texts.title);
    dw_1->SetItem(1, "item_left", texts.items);
    dw_1->SetItem(1, "mask_left", texts.copyright);
    steps->go_to(wizard::step::edit_cover);
}

void tabpage_5::of_savewmf()
{
    // The file always gets the same name, in the folder held by `wizard::ss_path`. The help page's
    // folder button sets that folder.
    wizard::current()->cover()->SaveAs(wizard::ss_path + "\\tupian.wmf", rt::SaveAsType::WMF, false);
}
