// Layout files: Save As, Save and Open round trip, the save-name rule, the
// proposed name, failed saves and files that cannot be opened.
#include "designer_fixture.h"
#include "support/file_size_limit.h"

#include <QPlainTextEdit>

namespace {

using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;

// Each test starts from a d_12cm cover with front texts typed and an out folder on drive D:.
class LayoutFiles : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        mkdir("out");
        // The front title feeds the proposed save name, "Night Songs.rvr".
        texts().mle_title->Text = "Night Songs";
        texts().mle_item->Text = "1. Dusk\r\n2. Owl\r\n";
        nextStep(); // d_12cm
    }
    void saveAs(const std::string& chosen)
    {
        // The answer is queued before the click so the scripted host has it ready when the dialog
        // is asked for.
        dialogs.push(DialogAnswer::chosen({chosen}));
        designer().cb_4_saveas->clicked();
    }
    void open(const std::string& chosen)
    {
        dialogs.push(DialogAnswer::chosen({chosen}));
        designer().cb_4_open->clicked();
    }
};

} // namespace

TEST_F(LayoutFiles, ASavedCoverOpensAgainAsItWas)
{
    // A cover with a moved item, typed back text, a colour and a picture.
    QWidget* viewport = cover().reportWidget()->viewport();
    // A drag of 40 by 20 px from title_left; the new position is read back, not computed, and only
    // has to differ from 32, 28.
    const QPoint from(int(300 * 7.0 / 32.0), int(90 / 4.0));
    uitest::mouse(viewport, QEvent::MouseButtonPress, from);
    uitest::mouse(viewport, QEvent::MouseMove, from + QPoint(20, 10));
    uitest::mouse(viewport, QEvent::MouseMove, from + QPoint(40, 20));
    uitest::mouse(viewport, QEvent::MouseButtonRelease, from + QPoint(40, 20), Qt::LeftButton, Qt::NoButton);
    uitest::settle();
    const std::string moved = cover().Describe("title_left.x title_left.y");
    ASSERT_NE(moved, "32\n28");
    // The back title typed in place.
    uitest::click(viewport, QPoint(int(2500 * 7.0 / 32.0), int(90 / 4.0)));
    ASSERT_TRUE(cover().reportWidget()->isEditing());
    cover().reportWidget()->editor()->setPlainText("Back side");
    uitest::key(cover().reportWidget()->editor(), Qt::Key_Tab);
    cover().reportWidget()->cancelEdit();
    ASSERT_EQ(cover().GetItemString(1, "title_right"), "Back side");
    w_main_left->uo_4_col->clicked();
    // In colour mode the background button takes this colour; the reopened cover shows it as 65280
    // on t_right.
    dialogs.push(DialogAnswer::chosenColor(0x0000FF00));
    designer().cb_4_bcolor->clicked();
    w_main_left->uo_4_pic->clicked();
    const std::string jpg = picture("pics/front.jpg", "JPG");
    dialogs.push(DialogAnswer::chosen({jpg}));
    designer().cb_4_cvr->clicked();
    // The full view text is kept to compare with the reopened cover.
    const rt::String saved = cover().view().serialize(true);

    // Given without extension, the name is stored as night.rvr.
    saveAs("D:\\out\\night");
    const rt::dialogs::DialogRequest& request = dialogs.requests().back();
    EXPECT_EQ(request.kind, DialogKind::FileSave);
    EXPECT_EQ(request.title, "Save as");
    EXPECT_EQ(request.fileName, "Night Songs.rvr");
    // The proposed folder is gs_path, set in the fixture's SetUp.
    EXPECT_EQ(request.folder, "D:\\prog");
    EXPECT_FALSE(request.overwritePrompt);
    EXPECT_EQ(layoutFile(), "D:\\out\\night.rvr");
    // Save stays off after Save As but is on after Open.
    EXPECT_FALSE(designer().cb_4_save->Enabled); // Save As does not enable Save

    // Reset empties the cover, so the Open below must restore everything from the file.
    designer().cb_4_reset->clicked();
    uitest::settle();
    EXPECT_EQ(cover().GetItemString(1, "title_left"), "");
    open("D:\\out\\night.rvr");
    EXPECT_EQ(dialogs.requests().back().title, "Open File");
    EXPECT_EQ(cover().view().serialize(true), saved);
    EXPECT_EQ(cover().Describe("title_left.x title_left.y"), moved);
    EXPECT_EQ(cover().GetItemString(1, "title_left"), "Night Songs");
    EXPECT_EQ(cover().GetItemString(1, "title_right"), "Back side");
    EXPECT_EQ(cover().Describe("t_right.background.color t_right.visible"), "65280\n1");
    EXPECT_EQ(cover().Object("pic_face")["Filename"].get(), jpg);
    EXPECT_EQ(layoutFile(), "D:\\out\\night.rvr");
    EXPECT_TRUE(designer().cb_4_save->Enabled);

    // Save writes the current file again without asking.
    cover().SetItem(1, "mask_right", "more");
    // An unchanged request count shows Save wrote the current file without any dialog.
    const std::size_t asked = dialogs.requests().size();
    designer().cb_4_save->clicked();
    EXPECT_EQ(dialogs.requests().size(), asked);
    EXPECT_NE(read("out/night.rvr").find("more"), std::string::npos);
}

TEST_F(LayoutFiles, TheSavedNameEndsInRvrUnlessItHoldsItAnywhere)
{
    struct Case {
        const char* chosen;
        const char* file;
    };
    // The extension is added unless lower-case ".rvr" appears anywhere in the name; other cases
    // still get it appended.
    const Case cases[] = {
        {"D:\\out\\plain", "plain.rvr"},          // the dialog adds the filter's extension
        {"D:\\out\\upper.RVR", "upper.RVR.rvr"},  // other letter case
        {"D:\\out\\mixed.Rvr", "mixed.Rvr.rvr"},
        {"D:\\out\\kept.rvr", "kept.rvr"},
        {"D:\\out\\inside.rvr.old", "inside.rvr.old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        saveAs(c.chosen);
        EXPECT_EQ(layoutFile(), std::string("D:\\out\\") + c.file);
        EXPECT_NE(read(std::string("out/") + c.file), "<missing>");
    }
    // An existing file is replaced without a question.
    cover().SetItem(1, "title_right", "second");
    saveAs("D:\\out\\kept.rvr");
    EXPECT_NE(read("out/kept.rvr").find("second"), std::string::npos);
}

TEST_F(LayoutFiles, TheProposedNameIsTheFrontTitleMadeSafe)
{
    struct Case {
        const char* title;
        const char* proposed;
    };
    // Spaces are trimmed, ':', '/', '?' and backslash become '_', only the first line counts,
    // trailing dots go, a blank title gives "cover", and other scripts are kept.
    const Case cases[] = {
        {"  Best of: 1999/2000?  ", "Best of_ 1999_2000_.rvr"},
        {"..\\..\\etc\r\nsecond line", ".._.._etc.rvr"},
        {"   ", "cover.rvr"},
        {"Dots...", "Dots.rvr"},
        {"夜の歌", "夜の歌.rvr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        cover().SetItem(1, "title_left", c.title);
        // Cancelled, so only the proposed name is inspected and nothing is written.
        dialogs.push(DialogAnswer::cancelled());
        designer().cb_4_saveas->clicked();
        EXPECT_EQ(dialogs.requests().back().fileName, c.proposed);
    }
    // 300 characters are cut to 64 before ".rvr".
    cover().SetItem(1, "title_left", std::string(300, 'x'));
    dialogs.push(DialogAnswer::cancelled());
    designer().cb_4_saveas->clicked();
    EXPECT_EQ(dialogs.requests().back().fileName, std::string(64, 'x') + ".rvr");
    EXPECT_EQ(layoutFile(), ""); // cancelled: nothing changes
}

TEST_F(LayoutFiles, SaveAsksForANameWhileThereIsNoCurrentFile)
{
    // A blank and a spaces-only name both count as no current file, and Save then opens a dialog
    // titled "Save".
    for (const char* current : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + current + "'");
        w_main_left->dw_5->SetItem(1, 1, current);
        dialogs.push(DialogAnswer::chosen({"D:\\out\\first"}));
        designer().cb_4_save->clicked();
        EXPECT_EQ(dialogs.requests().back().title, "Save");
        EXPECT_EQ(layoutFile(), "D:\\out\\first.rvr");
    }
}

TEST_F(LayoutFiles, AFailedSaveIsReportedAndKeepsTheCurrentFile)
{
    w_main_left->dw_5->SetItem(1, 1, "D:\\out\\current.rvr");
    // No folder D:\missing is created, so the write fails; the second answer closes the message
    // box that follows.
    dialogs.push(DialogAnswer::chosen({"D:\\missing\\x.rvr"}));
    dialogs.push(DialogAnswer::pressed(1));
    designer().cb_4_saveas->clicked();
    const rt::dialogs::DialogRequest& box = dialogs.requests().back();
    EXPECT_EQ(box.kind, DialogKind::MessageBox);
    EXPECT_EQ(box.title, "-1");
    EXPECT_EQ(box.text, "Save file failed!");
    EXPECT_EQ(layoutFile(), "D:\\out\\current.rvr");

    // Save to a path that cannot be written reports the failure but keeps that path as the current
    // file.
    w_main_left->dw_5->SetItem(1, 1, "D:\\missing\\y.rvr");
    dialogs.push(DialogAnswer::pressed(1));
    designer().cb_4_save->clicked();
    EXPECT_EQ(dialogs.requests().back().text, "Save file failed!");
    EXPECT_EQ(layoutFile(), "D:\\missing\\y.rvr");
}

TEST_F(LayoutFiles, ASaveOntoAFullDiskIsReportedAndKeepsTheFileAndTheTitleBand)
{
    struct Case {
        const char* what;
        const char* current;     // the title band's file before the save
        bool dialog;             // Save As, or Save without a dialog
        std::size_t extra;       // bytes of text that make the file large
    };
    // Each kind of save is tried with a small file and with 64 KiB more text, below and beyond the
    // size buffered writers hold back.
    const Case cases[] = {
        {"Save As", "D:\\out\\other.rvr", true, 0},
        {"Save As", "D:\\out\\other.rvr", true, 64 * 1024},
        {"Save", "D:\\out\\cover.rvr", false, 0},
        {"Save", "D:\\out\\cover.rvr", false, 64 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.extra) + " bytes more");
        cover().SetItem(1, "mask_right", std::string(c.extra, 'o'));
        // Each round first writes a good cover.rvr to compare against after the failed save.
        saveAs("D:\\out\\cover.rvr");
        const std::string before = read("out/cover.rvr");
        // Below the size that buffered writers hold back, or beyond it.
        if (c.extra == 0)
            ASSERT_LT(before.size(), 16u * 1024);
        else
            ASSERT_GT(before.size(), c.extra);
        // The folder listing proves later that the failed save left no extra file behind.
        const std::vector<std::string> names = testsupport::folderNames(host("out"));
        cover().SetItem(1, "mask_right", std::string(c.extra, 'n') + "changed");
        // After failure the current file must stay as it was: other.rvr for Save As, cover.rvr for
        // Save.
        w_main_left->dw_5->SetItem(1, 1, c.current);

        // The child tells the title band's file after the save, and the message.
        testsupport::LimitedRun run = testsupport::runWithFileSizeLimit(100, [&] {
            if (c.dialog)
                saveAs("D:\\out\\cover.rvr");
            else
                designer().cb_4_save->clicked();
            const rt::dialogs::DialogRequest& box = dialogs.requests().back();
            return layoutFile() + "|" + (box.kind == DialogKind::MessageBox ? box.title + "|" + box.text : "no message");
        });
        ASSERT_TRUE(run.completed);
        EXPECT_EQ(run.report, std::string(c.current) + "|-1|Save file failed!");
        // The old file is unchanged byte for byte and the folder holds the same names.
        EXPECT_TRUE(read("out/cover.rvr") == before);
        EXPECT_EQ(testsupport::folderNames(host("out")), names);
    }
}

TEST_F(LayoutFiles, AFileThatCannotBeOpenedKeepsTheCoverAndItsFile)
{
    saveAs("D:\\out\\good.rvr");
    // A text file that does not parse and a binary header; gone.rvr is never written.
    write("out/garbled.rvr", "tavrel-report 1\nreport name=x presentation=freeform\nnonsense here\n");
    write("out/binary.rvr", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    cover().SetItem(1, "title_right", "unsaved work");
    const rt::String before = cover().view().serialize(true);
    for (const char* chosen : {"D:\\out\\garbled.rvr", "D:\\out\\binary.rvr", "D:\\out\\gone.rvr"}) {
        SCOPED_TRACE(chosen);
        dialogs.push(DialogAnswer::chosen({chosen}));
        // Two answers per file: the file dialog and the error box; pending 0 shows both were used.
        dialogs.push(DialogAnswer::pressed(1));
        designer().cb_4_open->clicked();
        EXPECT_EQ(dialogs.pending(), 0u);
        const rt::dialogs::DialogRequest& box = dialogs.requests().back();
        EXPECT_EQ(box.kind, DialogKind::MessageBox);
        EXPECT_EQ(box.title, "Error");
        // The error message names the chosen file.
        EXPECT_NE(box.text.find(chosen), std::string::npos);
        EXPECT_EQ(cover().view().serialize(true), before);
        EXPECT_EQ(layoutFile(), "D:\\out\\good.rvr");
        // Save stays off: good.rvr came from Save As, which leaves Save disabled.
        EXPECT_FALSE(designer().cb_4_save->Enabled);
    }
}
