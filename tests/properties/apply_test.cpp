// Writing the dialog back into the cover: each attribute through its control
// or picker, OK, Apply and Cancel, fresh values on reopening, and texts that
// reach their one attribute exactly.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "os/printers.h"

#include <vector>

#include "properties_fixture.h"
#include "support/shots.h"

namespace {

using dialog_t = class w_properties;
using rt::dialogs::DialogAnswer;
using rt::dialogs::FontChoice;

class PropertiesApply : public PropertiesTest {
protected:
    // A small picture on drive D:.
    std::string picture(const std::string& name, QColor colour = Qt::red)
    {
        mkdir("pics");
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colour);
        // The format is picked from the name's ending, so a ".bmp" name gets a bitmap and every
        // other name a JPEG. A failed save is only an expectation failure, so the test goes on
        // with a path that may not exist.
        EXPECT_TRUE(img.save(QString::fromStdString(host("pics/" + name)), name.ends_with(".bmp") ? "BMP" : "JPG"));
        // The file is written at its host location but handed out by its D: name, because that is
        // the form the dialog and the cover see.
        return "D:\\pics\\" + name;
    }
};

struct Check {
    // Any expression that starts with "N." has the item's name put in place of the "N" before it
    // is described, so one case serves every item in the loop below.
    std::string expression; // a Describe expression, or "text" for the item's text in row 1
    // This is compared as a string, so colours, flags and sizes are written in the decimal or text
    // form that Describe returns.
    std::string expected;
};

struct Case {
    const char* what;
    // This runs while the dialog is open and before OK is clicked. Any picker answer it needs must
    // be queued inside it, ahead of the click that opens the picker.
    std::function<void(dialog_t&)> change;
    std::vector<Check> checks;
};

TEST_F(PropertiesApply, EachAttributeChangedInTheDialogReachesTheCoverOnOk)
{
    const std::string front = picture("front.jpg");
    const std::string back = picture("back.bmp", Qt::blue);
    FontChoice times;
    times.face = "Times New Roman";
    times.pointSize = 140;
    times.italic = true;
    times.underline = true;
    times.color = 0x00008000;

    const std::vector<Case> cases = {
        {"border", [](dialog_t& w) { w.tab_1->tabpage_a->ddlb_border->SelectItem(8); }, {{"N.Border", "7"}}},
        {"border none", [](dialog_t& w) { w.tab_1->tabpage_a->ddlb_border->SelectItem(1); }, {{"N.Border", "0"}}},
        {"alignment", [](dialog_t& w) { w.tab_1->tabpage_a->ddlb_align->SelectItem(4); }, {{"N.alignment", "3"}}},
        {"front picture",
         [&](dialog_t& w) {
             // The answer is queued before the click because the click is what asks for a file.
             // Without it the picker would have no answer to give.
             dialog.push(DialogAnswer::chosen({front}));
             w.tab_1->tabpage_b->cb_b_front->clicked();
         },
         {{"pic_face.Filename", front}, {"pic_back.Filename", "?"}}},
        {"back picture",
         [&](dialog_t& w) {
             dialog.push(DialogAnswer::chosen({back}));
             w.tab_1->tabpage_b->cb_b_back->clicked();
         },
         {{"pic_back.Filename", back}, {"pic_face.Filename", "?"}}},
        {"front background colour",
         [&](dialog_t& w) {
             dialog.push(DialogAnswer::chosenColor(0x00336699));
             w.tab_1->tabpage_c->cb_c_lbackcolor->clicked();
         },
         {{"t_left.background.color", "3368601"}, {"t_right.background.color", "16777215"}}},
        {"back background colour",
         [&](dialog_t& w) {
             dialog.push(DialogAnswer::chosenColor(0x000000FF));
             w.tab_1->tabpage_c->cb_c_rbackcolor->clicked();
         },
         {{"t_right.background.color", "255"}, {"t_left.background.color", "16777215"}}},
        {"left frame colour",
         [&](dialog_t& w) {
             dialog.push(DialogAnswer::chosenColor(0x00FF0000));
             w.tab_1->tabpage_c->cb_c_lfcolor->clicked();
         },
         {{"t_left.border.color", "16711680"}, {"t_right.border.color", "0"}, {"N.border.color", "0"}}},
        {"right frame colour",
         [&](dialog_t& w) {
             dialog.push(DialogAnswer::chosenColor(0x0000FF00));
             w.tab_1->tabpage_c->cb_c_rfcolor->clicked();
         },
         {{"t_right.border.color", "65280"}, {"t_left.border.color", "0"}, {"N.border.color", "0"}}},
        {"text colour",
         [&](dialog_t& w) {
             dialog.push(DialogAnswer::chosenColor(0x000000FF));
             w.tab_1->tabpage_d->cb_d_scolor->clicked();
         },
         {{"N.color", "255"}}},
        {"font: face, italic, underline, size and colour",
         [&](dialog_t& w) {
             // The font answer carries the colour as well, so one click changes both the font and
             // N.color.
             dialog.push(DialogAnswer::chosenFont(times));
             w.tab_1->tabpage_d->cb_d_font->clicked();
         },
         {{"N.Font.Face", "Times New Roman"},
          {"N.Font.italic", "1"},
          {"N.Font.underline", "1"},
          {"N.Font.height", "-14"},
          {"N.color", "32768"}}},
        {"text", [](dialog_t& w) { w.tab_1->tabpage_d->mle_font->Text = "New\r\ntext"; }, {{"text", "New\r\ntext"}}},
        {"empty text", [](dialog_t& w) { w.tab_1->tabpage_d->mle_font->Text = ""; }, {{"text", ""}}},
        {"x and y",
         [](dialog_t& w) {
             w.tab_1->tabpage_e->sle_x->Text = "500";
             w.tab_1->tabpage_e->sle_y->Text = "-20";
         },
         {{"N.x", "500"}, {"N.y", "-20"}}},
        {"width and height",
         [](dialog_t& w) {
             w.tab_1->tabpage_e->sle_width->Text = "700";
             w.tab_1->tabpage_e->sle_height->Text = "300";
         },
         {{"N.width", "700"}, {"N.height", "300"}}},
        {"movable and resizable off",
         [](dialog_t& w) {
             w.tab_1->tabpage_e->cbx_p_move->Checked = false;
             w.tab_1->tabpage_e->cbx_p_resize->Checked = false;
         },
         {{"N.moveable", "0"}, {"N.resizeable", "0"}}},
    };

    // One item of each layout; each case on a fresh cover.
    const std::vector<std::pair<std::string, std::string>> items = {
        {"d_12cm", "title_left"}, {"d_12cm_dvd", "item_right"}, {"d_8cm", "mask_left"}};
    for (const auto& [layout, item] : items) {
        for (const Case& c : cases) {
            // Each case reloads the cover, so the checks on untouched attributes compare against
            // fresh values and not against what an earlier case left behind.
            loadCover(layout);
            withDialog(item, [&](dialog_t& w) {
                c.change(w);
                w.cb_p_ok->clicked();
            });
            // After OK the dialog's variable must be null, which shows that OK closed the dialog
            // as well as writing.
            EXPECT_EQ(w_properties, nullptr) << c.what;
            for (const Check& check : c.checks) {
                std::string expr = check.expression;
                // For example, with item "title_left", "N.Border" becomes "title_left" +
                // ".Border". substr(1) drops only the "N".
                if (expr.starts_with("N."))
                    expr = item + expr.substr(1);
                // "text" is not a Describe expression. It reads the item's column in row 1
                // instead.
                const std::string got = expr == "text" ? cover->GetItemString(1, item) : describe(expr);
                EXPECT_EQ(got, check.expected) << layout << " " << item << ": " << c.what << ": " << expr;
            }
        }
    }
}

// The item's attributes that the dialog writes, as Describe gives them, and its text.
template <class Report>
std::vector<std::string> itemAttributes(Report* dw, const std::string& item)
{
    // The order is fixed, so two results compare element by element. The list is the thirteen
    // attributes followed by the text.
    std::vector<std::string> out;
    for (const char* a : {".Border", ".alignment", ".color", ".Font.Face", ".Font.height", ".Font.italic",
                          ".Font.underline", ".x", ".y", ".width", ".height", ".moveable", ".resizeable"})
        out.push_back(dw->Describe(item + a));
    out.push_back(dw->GetItemString(1, item));
    return out;
}

// Everything the dialog writes: the item's attributes, both pictures and the
// colours of both colour rectangles.
template <class Report>
std::vector<std::string> everything(Report* dw, const std::string& item)
{
    // The six expressions added here cover the two pictures and the two colours of each rectangle.
    // None of them is tied to the item.
    std::vector<std::string> out = itemAttributes(dw, item);
    for (const char* e : {"pic_face.Filename", "pic_back.Filename", "t_left.background.color",
                          "t_right.background.color", "t_left.border.color", "t_right.border.color"})
        out.push_back(dw->Describe(e));
    return out;
}

TEST_F(PropertiesApply, OkWithoutChangesKeepsTheCoverAndCancelOrTheCloseBoxWriteNothing)
{
    const std::string front = picture("front.jpg");
    // The cover starts with values that differ from a fresh one, so a plain OK that wrote defaults
    // instead of what it read would change the snapshot below.
    cover->Modify("pic_face.Filename=" + rt::report::quoteValue(front)
                  + " t_left.background.color=255 t_right.border.color=65280 item_left.Font.height=-12");
    const std::vector<std::string> before = everything(cover, "item_left");
    withDialog("item_left", [](dialog_t& w) { w.cb_p_ok->clicked(); });
    EXPECT_EQ(everything(cover, "item_left"), before);

    // The same three edits are used for Cancel, for the close box and for Apply. Only the way the
    // dialog ends differs.
    auto change = [](dialog_t& w) {
        w.tab_1->tabpage_a->ddlb_border->SelectItem(5);
        w.tab_1->tabpage_e->sle_x->Text = "900";
        w.tab_1->tabpage_d->mle_font->Text = "changed";
    };
    withDialog("item_left", [&](dialog_t& w) {
        change(w);
        w.cb_p_cancel->clicked();
    });
    EXPECT_EQ(w_properties, nullptr);
    EXPECT_EQ(everything(cover, "item_left"), before);

    withDialog("item_left", [&](dialog_t& w) {
        change(w);
        // Closing the widget directly takes the close-box path, which must discard the edits just
        // as Cancel does.
        w.widget()->close(); // the close box
    });
    EXPECT_EQ(w_properties, nullptr);
    EXPECT_EQ(everything(cover, "item_left"), before);

    // What Apply wrote stays after Cancel.
    withDialog("item_left", [&](dialog_t& w) {
        change(w);
        w.cb_p_apply->clicked();
        // Apply writes but leaves the dialog open, so the variable still holds it.
        EXPECT_NE(w_properties, nullptr);
        w.tab_1->tabpage_e->sle_x->Text = "1200";
        // The edit typed after Apply is cancelled, so x stays at the applied 900 and not 1200.
        w.cb_p_cancel->clicked();
    });
    // Border item 5 stores 4, one less than the list position.
    EXPECT_EQ(describe("item_left.Border"), "4");
    EXPECT_EQ(describe("item_left.x"), "900");
    EXPECT_EQ(cover->GetItemString(1, "item_left"), "changed");
}

TEST_F(PropertiesApply, ReopeningAfterApplyShowsTheCoverNotAnOlderSnapshot)
{
    // The designer's snapshot from the click on the item, before any change.
    sstr_properties.liborder = 2;
    // These snapshot values are left stale on purpose. If reopening read them instead of the
    // cover, the checks after the second opening would fail.
    sstr_properties.llx = 32;
    sstr_properties.llfontheight = -9;
    sstr_properties.lsfontfacename = "Arial";
    sstr_properties.lbmoveable = true;

    withDialog("title_left", [](dialog_t& w) {
        w.tab_1->tabpage_a->ddlb_border->SelectItem(6);
        w.tab_1->tabpage_e->sle_x->Text = "640";
        w.tab_1->tabpage_e->cbx_p_move->Checked = false;
        w.cb_p_apply->clicked();
        w.cb_p_ok->clicked();
    });
    // Char Vertical, say, changed the face since.
    cover->Modify("title_left.Font.Face='@宋体'");

    // The second opening must show the applied values and the face changed outside the dialog.
    // Border item 6 was stored as 5 and shows as its list text.
    withDialog("title_left", [](dialog_t& w) {
        EXPECT_EQ(w.tab_1->tabpage_a->ddlb_border->Text(), "3D Lowered");
        EXPECT_EQ(w.tab_1->tabpage_e->sle_x->Text(), "640");
        EXPECT_FALSE(w.tab_1->tabpage_e->cbx_p_move->Checked);
        EXPECT_EQ(w.tab_1->tabpage_d->st_facename->Text(), "@宋体");
        EXPECT_EQ(w.tab_1->tabpage_d->mle_font->FaceName(), "@宋体");
        w.cb_p_ok->clicked();
    });
    EXPECT_EQ(describe("title_left.Border"), "5");
    EXPECT_EQ(describe("title_left.x"), "640");
    EXPECT_EQ(describe("title_left.moveable"), "0");
    EXPECT_EQ(describe("title_left.Font.Face"), "@宋体");
}

TEST_F(PropertiesApply, FrameSwatchesShowAndChangeTheColourRectanglesOnly)
{
    // Each of the three border colours is distinct, so a swatch that showed the wrong one, or a
    // write that reached the item, would be caught.
    cover->Modify("t_left.border.color=255 t_right.border.color=16711680 title_left.border.color=65280");
    withDialog("title_left", [&](dialog_t& w) {
        auto& c = *w.tab_1->tabpage_c;
        // st_c_tc shows the left rectangle's frame colour and st_c_fc the right one's, both as the
        // swatch colour and as its decimal text.
        EXPECT_EQ(rt::Long(c.st_c_tc->BackColor), 255);
        EXPECT_EQ(c.st_c_tc->Text(), "255");
        EXPECT_EQ(rt::Long(c.st_c_fc->BackColor), 16711680);
        EXPECT_EQ(c.st_c_fc->Text(), "16711680");
        dialog.push(DialogAnswer::chosenColor(0x00123456));
        c.cb_c_rfcolor->clicked();
        EXPECT_EQ(c.st_c_tc->Text(), "255"); // the other swatches stay
        EXPECT_EQ(c.st_c_lbgc->Text(), "16777215");
        w.cb_p_ok->clicked();
    });
    EXPECT_EQ(describe("t_left.border.color"), "255");
    // 0x00123456 is 18·65536 + 52·256 + 86 = 1193046.
    EXPECT_EQ(describe("t_right.border.color"), "1193046");
    EXPECT_EQ(describe("title_left.border.color"), "65280");
}

TEST_F(PropertiesApply, TypedTextsReachTheirOneAttributeExactly)
{
    // The text carries quotes, tildes and equals signs. If any of these ended a value early, the
    // rest would be read as further assignments.
    const std::string odd = "It's \"quoted\" ~ a=b ~n~' x.y = 1";
    const std::string path = picture("it's ~n=1 \"a\".jpg");
    FontChoice face;
    face.face = "Face 'x' ~=1";
    face.pointSize = 90;
    // A snapshot of another item, compared at the end, shows that none of the typed texts leaked
    // into it.
    const std::vector<std::string> titleRight = itemAttributes(cover, "title_right");

    withDialog("title_left", [&](dialog_t& w) {
        w.tab_1->tabpage_d->mle_font->Text = odd;
        dialog.push(DialogAnswer::chosen({path}));
        w.tab_1->tabpage_b->cb_b_front->clicked();
        // The face is typed straight into the label, which is where OK reads it from. No font
        // picker is used.
        w.tab_1->tabpage_d->st_facename->Text = face.face;
        // A position edit that tries to carry a second assignment.
        w.tab_1->tabpage_e->sle_x->Text = "100 title_right.x=5";
        // y comes after the refused x, so it shows that one bad field does not stop the writes
        // that follow.
        w.tab_1->tabpage_e->sle_y->Text = "77";
        w.cb_p_ok->clicked();
    });
    EXPECT_EQ(cover->GetItemString(1, "title_left"), odd);
    EXPECT_EQ(describe("pic_face.Filename"), path);
    EXPECT_EQ(describe("title_left.Font.Face"), face.face);
    // 32 is the x the item already had, the same value the last test expects for the unchanged x.
    EXPECT_EQ(describe("title_left.x"), "32"); // refused as a whole
    EXPECT_EQ(describe("title_left.y"), "77"); // and the writes after it still made
    EXPECT_EQ(itemAttributes(cover, "title_right"), titleRight);

    // And back into the dialog unchanged.
    withDialog("title_left", [&](dialog_t& w) {
        EXPECT_EQ(w.tab_1->tabpage_d->mle_font->Text(), odd);
        EXPECT_EQ(w.tab_1->tabpage_b->st_pic_front_path->Text(), path);
        EXPECT_EQ(w.tab_1->tabpage_b->p_front->PictureName(), path);
        EXPECT_EQ(w.tab_1->tabpage_d->st_facename->Text(), face.face);
    });
}

TEST_F(PropertiesApply, ChangesShowInTheSavedLayoutFileAndInPrint)
{
    const std::string front = picture("front.jpg", Qt::yellow);
    withDialog("title_left", [&](dialog_t& w) {
        w.tab_1->tabpage_a->ddlb_border->SelectItem(6);
        w.tab_1->tabpage_a->ddlb_align->SelectItem(3);
        dialog.push(DialogAnswer::chosen({front}));
        w.tab_1->tabpage_b->cb_b_front->clicked();
        dialog.push(DialogAnswer::chosenColor(0x00E0E0FF));
        w.tab_1->tabpage_c->cb_c_rbackcolor->clicked();
        dialog.push(DialogAnswer::chosenColor(0x00FF0000));
        w.tab_1->tabpage_c->cb_c_lfcolor->clicked();
        w.tab_1->tabpage_d->mle_font->Text = "Printed Title";
        FontChoice big;
        big.face = "Courier New";
        big.pointSize = 240;
        big.italic = true;
        big.underline = true;
        big.color = 0x000000FF;
        dialog.push(DialogAnswer::chosenFont(big));
        w.tab_1->tabpage_d->cb_d_font->clicked();
        w.tab_1->tabpage_e->sle_y->Text = "400";
        w.tab_1->tabpage_e->sle_width->Text = "1800";
        w.tab_1->tabpage_e->cbx_p_move->Checked = false;
        // Apply and then OK must write the same values once, not twice or with mixed state.
        w.cb_p_apply->clicked();
        w.cb_p_ok->clicked();
    });
    // The expected list follows the order of everything(). For example, border item 6 gives "5",
    // align item 3 gives "2", 240 tenths gives "-24", and 0x00E0E0FF is 224·65536 + 224·256 + 255
    // = 14737663.
    const std::vector<std::string> applied = everything(cover, "title_left");
    EXPECT_EQ(applied, (std::vector<std::string>{"5", "2", "255", "Courier New", "-24", "1", "1", "32", "400", "1800",
                                                 "124", "0", "1", "Printed Title", front, "?", "16777215",
                                                 "14737663", "16711680", "0"}));

    // The saved layout file holds the changes.
    ASSERT_EQ(cover->SaveAs("D:\\cover.rvr", rt::SaveAsType::ReportFile, false), 1);
    // Loading the saved file into a separate view shows that the changes are in the file itself
    // and not only in the open cover.
    rt::ReportView reopened;
    reopened.setDataObject("D:\\cover.rvr");
    ASSERT_EQ(reopened.loadStatus(), rt::LoadStatus::Loaded) << reopened.loadError();
    EXPECT_EQ(everything(&reopened, "title_left"), applied);

    // The print shows the new text in red.
    ASSERT_TRUE(rt::os::setDefaultPrinter(rt::os::kPdfPrinterName));
    // Printing goes to the PDF printer set as the default just above. Its jobs appear as files in
    // the output folder.
    ASSERT_EQ(cover->Print(), 1);
    QDir out(QString::fromStdString(rt::os::pdfOutputFolder()));
    // The jobs are sorted by name, and the last one is taken as this print.
    const QStringList jobs = out.entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(jobs.isEmpty());
    const QString pdf = out.filePath(jobs.last());
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // When the tools are missing, the test is skipped after the print has been made, so only the
    // PDF's contents go unchecked.
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler tools not installed: the PDF itself is not read";
    QProcess text;
    text.start(pdftotext, {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Printed Title"));
    QTemporaryDir dir;
    QProcess raster;
    // The page is rendered at 50 dpi into one file. "-singlefile" names it page.png with no page
    // number.
    raster.start(pdftoppm, {"-r", "50", "-singlefile", "-png", pdf, dir.filePath("page")});
    ASSERT_TRUE(raster.waitForFinished(30000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    page.save(testsupport::shotPath("properties_print.png"));
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // A pixel counts as red only when red is high and green and blue are both low, so the
            // yellow picture and white areas are not counted.
            red += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    // More than 20 such pixels are needed to pass, so a stray pixel or two does not count as the
    // red title.
    EXPECT_GT(red, 20);
}

} // namespace
