// The pickers of the dialog's pages: what they ask the common dialogs and
// what they put into their own page's controls; the font's size in points
// over many trips through the font dialog.
#include <QImage>

#include "properties_fixture.h"

namespace {

using dialog_t = class w_properties;
using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;
using rt::dialogs::DialogRequest;
using rt::dialogs::FontChoice;

// Uses the shared fixture as it stands, so each test starts with the main window open, the cover
// loaded from d_12cm with its one row, and the scripted host answering dialogs.
class PropertiesPickers : public PropertiesTest {};

// Answers every font dialog with the font it started on, as a user who
// presses OK at once; other dialogs are cancelled.
struct UnchangedFontHost : rt::dialogs::DialogHost {
    // One entry per font dialog shown, in the order shown; the test clears it for each size and
    // compares it with ten copies of points * 10, e.g. ten entries of 90 for 9 points.
    std::vector<int> startedOn; // tenths of a point
    DialogAnswer show(const DialogRequest& r) override
    {
        if (r.kind != DialogKind::Font)
            return DialogAnswer::cancelled();
        startedOn.push_back(r.font.pointSize);
        // Returning the request's own font means any drift in the size can only come from the
        // page's own conversion between height and points.
        return DialogAnswer::chosenFont(r.font);
    }
};

TEST_F(PropertiesPickers, AFontKeepsItsPointsOverManyTripsThroughTheFontDialog)
{
    UnchangedFontHost host;
    // While scoped lives, dialogs go to this host rather than to the fixture's scripted one, so no
    // answers need queuing for the font loop.
    rt::dialogs::ScopedDialogHost scoped(host);
    for (int points : {9, 10, 11, 13, 26}) {
        // A negative font height of -points, e.g. -9 for 9 points, which the page is expected to
        // show unchanged as its TextSize.
        cover->Modify("title_left.Font.height=" + std::to_string(-points));
        host.startedOn.clear();
        // Each cycle opens the dialog, picks the unchanged font and presses OK, which writes the
        // font back to the cover; a rounding error would add up over the ten trips and show in the
        // cover's height or in a later startedOn entry.
        for (int cycle = 0; cycle < 10; ++cycle) {
            withDialog("title_left", [&](dialog_t& w) {
                auto& d = *w.tab_1->tabpage_d;
                d.cb_d_font->clicked();
                EXPECT_EQ(d.mle_font->TextSize(), -points);
                EXPECT_EQ(d.st_height->Text(), std::to_string(-points));
                w.cb_p_ok->clicked();
            });
        }
        EXPECT_EQ(describe("title_left.Font.height"), std::to_string(-points));
        EXPECT_EQ(host.startedOn, std::vector<int>(10, points * 10)) << points << " points";
    }
}

TEST_F(PropertiesPickers, FontPickerTakesFaceSizeFlagsAndColourButNotTheWeight)
{
    withDialog("item_left", [&](dialog_t& w) {
        auto& d = *w.tab_1->tabpage_d;
        // Set before picking so that the chosen weight of 700 can be seen not to replace it.
        d.mle_font->Weight = 400;
        FontChoice bold;
        bold.face = "Courier New";
        // Tenths of a point: 200 is 20 points, which the sample is expected to hold as height -20.
        bold.pointSize = 200;
        bold.weight = 700;
        bold.underline = true;
        bold.color = 0x000000FF;
        // Queued before the click, because the scripted host replies to the dialog the click
        // opens.
        dialog.push(DialogAnswer::chosenFont(bold));
        d.cb_d_font->clicked();
        const DialogRequest& r = dialog.requests().back();
        EXPECT_EQ(r.kind, DialogKind::Font);
        // The request starts on the sample's current font, item_left's Arial at 90 tenths, i.e. 9
        // points.
        EXPECT_EQ(r.font.face, "Arial");
        EXPECT_EQ(r.font.pointSize, 90);
        EXPECT_TRUE(r.fontEffects);
        EXPECT_TRUE(r.scalableFontsOnly);
        EXPECT_EQ(d.mle_font->FaceName(), "Courier New");
        EXPECT_EQ(d.mle_font->TextSize(), -20);
        EXPECT_TRUE(d.mle_font->Underline);
        EXPECT_FALSE(d.mle_font->Italic);
        EXPECT_EQ(rt::Long(d.mle_font->TextColor), 255);
        EXPECT_EQ(d.mle_font->Weight(), 400);
        EXPECT_EQ(d.st_facename->Text(), "Courier New");
        EXPECT_EQ(d.st_height->Text(), "-20");
        EXPECT_EQ(d.st_underline->Text(), "true");
        EXPECT_EQ(d.st_italic->Text(), "false");
        EXPECT_EQ(d.st_rgbcolor->Text(), "255");

        // Cancelled: the sample stays, the labels show the sample's font.
        d.st_facename->Text = "stale";
        d.st_height->Text = "stale";
        dialog.push(DialogAnswer::cancelled());
        d.cb_d_font->clicked();
        EXPECT_EQ(d.mle_font->FaceName(), "Courier New");
        EXPECT_EQ(d.mle_font->TextSize(), -20);
        EXPECT_EQ(d.st_facename->Text(), "Courier New");
        EXPECT_EQ(d.st_height->Text(), "-20");
        EXPECT_EQ(d.st_underline->Text(), "true");
        EXPECT_EQ(d.st_rgbcolor->Text(), "255");
    });
}

TEST_F(PropertiesPickers, ColourPickersStartOnBlackAndChangeOnlyTheirOwnSwatch)
{
    withDialog("title_left", [&](dialog_t& w) {
        auto& c = *w.tab_1->tabpage_c;
        auto& d = *w.tab_1->tabpage_d;
        struct Case {
            uo_imflatbutton* button;
            std::uint32_t chosen;
            std::string text;
        };
        // Each button with its chosen colour and the decimal text its swatch should then show,
        // e.g. 0x00804020 is 8405024 and 0x00FFFFFF is 16777215.
        const std::vector<Case> cases = {
            {c.cb_c_lbackcolor, 0, "0"},               // OK without a choice: black
            {c.cb_c_rbackcolor, 0x00FFFFFF, "16777215"},
            {c.cb_c_lfcolor, 0x000000FF, "255"},
            {c.cb_c_rfcolor, 0x00804020, "8405024"},
        };
        // In the same order as cases, so swatches[i] is the swatch of cases[i].button and the
        // other three must keep their texts.
        rt::StaticText* swatches[] = {c.st_c_lbgc, c.st_c_rbgc, c.st_c_tc, c.st_c_fc};
        for (size_t i = 0; i < cases.size(); ++i) {
            std::vector<std::string> others;
            for (size_t k = 0; k < 4; ++k)
                if (k != i)
                    others.push_back(swatches[k]->Text);
            dialog.push(DialogAnswer::chosenColor(cases[i].chosen));
            cases[i].button->clicked();
            EXPECT_EQ(dialog.requests().back().kind, DialogKind::Color);
            // Even after earlier choices the request starts on 0, not on the colour the swatch
            // shows.
            EXPECT_EQ(dialog.requests().back().color.color, 0u); // whatever the swatch showed
            EXPECT_EQ(swatches[i]->Text(), cases[i].text);
            EXPECT_EQ(rt::Long(swatches[i]->BackColor), rt::Long(cases[i].chosen));
            std::vector<std::string> after;
            for (size_t k = 0; k < 4; ++k)
                if (k != i)
                    after.push_back(swatches[k]->Text);
            EXPECT_EQ(after, others);
            // Cancelled: nothing changes.
            cases[i].button->clicked();
            EXPECT_EQ(swatches[i]->Text(), cases[i].text);
        }
        // The font page's colour button changes the sample and its label only; the colour page's
        // frame swatch keeps 8405024 from the last case.
        dialog.push(DialogAnswer::chosenColor(0x0000FF00));
        d.cb_d_scolor->clicked();
        EXPECT_EQ(rt::Long(d.mle_font->TextColor), 65280);
        EXPECT_EQ(d.st_rgbcolor->Text(), "65280");
        EXPECT_EQ(c.st_c_fc->Text(), "8405024");
    });
}

TEST_F(PropertiesPickers, PicturePickersAskForJpegOrBmpAndTakeTheFirstOfSeveral)
{
    mkdir("pics");
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(Qt::green);
        ASSERT_TRUE(img.save(QString::fromStdString(host(std::string("pics/") + name)), "JPG"));
    }
    // The file dialog's starting folder is taken from this global, as the request's folder check
    // shows.
    gs_path = "D:\\";
    withDialog("title_left", [&](dialog_t& w) {
        auto& b = *w.tab_1->tabpage_b;
        // Two files chosen in one answer; only the first reaches the page.
        dialog.push(DialogAnswer::chosen({"D:\\pics\\a.jpg", "D:\\pics\\b.jpg"}));
        b.cb_b_back->clicked();
        const DialogRequest& r = dialog.requests().back();
        EXPECT_EQ(r.kind, DialogKind::FileOpen);
        EXPECT_EQ(r.title, "Open File");
        EXPECT_EQ(r.folder, "D:\\");
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_TRUE(r.multiSelect);
        ASSERT_EQ(r.filters.size(), 3u);
        EXPECT_EQ(r.filters[0].description, "JPG File(*.jpg)");
        EXPECT_EQ(r.filters[1].pattern, "*.jpeg");
        EXPECT_EQ(r.filters[2].pattern, "*.bmp");
        EXPECT_EQ(b.st_pic_back_path->Text(), "D:\\pics\\a.jpg");
        EXPECT_EQ(b.p_back->PictureName(), "D:\\pics\\a.jpg");
        EXPECT_EQ(b.st_pic_front_path->Text(), "");
        EXPECT_EQ(b.p_front->PictureName(), "");
        // The picture shows in its box.
        const QImage shot = b.p_back->widget()->grab().toImage();
        // The centre pixel of the box; JPEG compression keeps the green fill near but not exactly
        // pure green, hence the ranges.
        const QRgb middle = shot.pixel(shot.width() / 2, shot.height() / 2);
        EXPECT_GT(qGreen(middle), 200);
        EXPECT_LT(qRed(middle), 60);

        // A cancel must leave the picture chosen before it.
        dialog.push(DialogAnswer::cancelled());
        b.cb_b_back->clicked();
        EXPECT_EQ(b.p_back->PictureName(), "D:\\pics\\a.jpg");
    });
    // Reset because the global outlives the test.
    gs_path = "";
}

TEST_F(PropertiesPickers, LoadingShowsTheItemAndItsCodesAsListEntries)
{
    // Sets font flags to read back as text and a picture path whose file does not exist.
    cover->Modify("title_left.Font.italic=1 title_left.Font.underline=0 pic_back.Filename='D:\\gone.jpg'");
    withDialog("title_left", [&](dialog_t& w) {
        // A picture file that is gone: its path shows, its box stays empty, no message.
        EXPECT_EQ(w.tab_1->tabpage_b->st_pic_back_path->Text(), "D:\\gone.jpg");
        EXPECT_EQ(w.tab_1->tabpage_b->p_back->PictureName(), "D:\\gone.jpg");
        // An empty request list means loading the missing picture opened no message or dialog.
        EXPECT_TRUE(dialog.requests().empty());
        EXPECT_EQ(w.Title(), "title_left");
        EXPECT_EQ(w.tab_1->SelectedTab(), 1);
        auto& a = *w.tab_1->tabpage_a;
        EXPECT_EQ(a.sle_name->Text(), "title_left");
        EXPECT_FALSE(a.sle_name->Enabled);
        EXPECT_EQ(a.ddlb_border->Text(), "Rectangle");
        EXPECT_EQ(a.ddlb_align->Text(), "Left");
        auto& d = *w.tab_1->tabpage_d;
        EXPECT_EQ(d.mle_font->Text(), "My Disc");
        EXPECT_EQ(d.st_italic->Text(), "true");
        EXPECT_EQ(d.st_underline->Text(), "false");
        EXPECT_EQ(d.st_height->Text(), "-9");
        EXPECT_EQ(d.mle_font->TextSize(), -9);
        EXPECT_EQ(w.tab_1->tabpage_c->st_c_lbgc->Text(), "16777215");
    });

    // Without a cover (no main window) the designer's snapshot stands in;
    // codes outside a list leave it empty.
    rt::Close(w_main_left);
    uitest::settle();
    struct Case {
        rt::Integer code;
        std::string border, alignment;
    };
    // Codes around the lists' ends: -1 and 8 lie outside both lists, while 4 and 7 are in the
    // border list only, so the alignment shows empty for them.
    for (const Case& c : {Case{-1, "", ""}, Case{0, "None", "Left"}, Case{1, "Shadow", "Right"},
                          Case{3, "Resize", "Justify"}, Case{4, "Line", ""}, Case{7, "XP Style", ""},
                          Case{8, "", ""}}) {
        // The same code goes into border and alignment so one case checks both lists.
        sstr_properties.liborder = c.code;
        sstr_properties.lialignment = c.code;
        sstr_properties.llx = 123;
        withDialog("item_left", [&](dialog_t& w) {
            EXPECT_EQ(w.tab_1->tabpage_a->ddlb_border->Text(), c.border) << c.code;
            EXPECT_EQ(w.tab_1->tabpage_a->ddlb_align->Text(), c.alignment) << c.code;
            EXPECT_EQ(w.tab_1->tabpage_e->sle_x->Text(), "123");
            w.cb_p_ok->clicked(); // nothing to write to, and no failure
        });
        // OK with no cover to write to still closes the dialog.
        EXPECT_EQ(w_properties, nullptr);
    }
}

} // namespace
