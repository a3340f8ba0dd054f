// The common dialog sample window: each button's dialog as it is set up,
// what comes back shown in message boxes, the list, the edit box or the
// window's colour, and the two link labels.
#include <QDir>

#include <functional>

#include "os/registry.h"
#include "os/url_handler.h"
#include "support/shots.h"
#include "tools/w_example.h"
#include "tools_fixture.h"

using namespace rt;
using namespace rt::dialogs;

namespace {

// URLs that the window asks to open are recorded in `opened` instead of being opened. The previous
// opener is put back in TearDown.
class Example : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // setUrlOpener hands back the opener it replaces, which is kept here. Returning true tells
        // the caller the URL was opened.
        previous_ = os::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        os::setUrlOpener(previous_);
        ToolsTest::TearDown();
    }

    // Opens the modal window, runs `act` while it is up, and closes it.
    void withWindow(const std::function<void(class w_example&)>& act)
    {
        // Open of the modal window does not return while the window is up, so `act` runs from the
        // whenModal callback. The callback then closes the window itself, unless `act` already
        // closed it. `ran` proves the callback ran.
        bool ran = false;
        uitest::whenModal([&](QWidget*) {
            ran = true;
            act(*w_example);
            if (w_example)
                Close(w_example);
        });
        Open(w_example);
        uitest::settle();
        ASSERT_TRUE(ran);
    }
    static void press(CommandButton* cb)
    {
        uitest::click(cb->widget(), cb->widget()->rect().center());
        uitest::settle();
    }
    static std::vector<std::string> items(ListBox& lb)
    {
        std::vector<std::string> out;
        // ListBox items are numbered from 1 to TotalItems, and an empty list gives an empty
        // vector.
        for (Integer i = 1; i <= lb.TotalItems(); ++i)
            out.push_back(lb.Text(i));
        return out;
    }

    std::vector<std::string> opened;

private:
    os::UrlOpener previous_;
};

} // namespace

TEST_F(Example, OpenShowsAndListsEveryChosenFileAndKeepsEarlierItems)
{
    // This global sets the folder the open dialog starts in. It is cleared afterwards so that
    // other tests do not see it.
    gs_path = "D:\\program";
    withWindow([&](class w_example& w) {
        // Each answer is queued before the press that uses it. Three chosen files give three
        // message boxes and three items, the cancel adds nothing, and the earlier items stay in
        // the list.
        dialog.push(DialogAnswer::chosen({"D:\\docs\\a.doc", "D:\\docs\\b.doc", "D:\\docs\\c d.doc"}));
        press(w.cb_open);
        dialog.push(DialogAnswer::chosen({"D:\\notes.TXT"}));
        press(w.cb_open);
        dialog.push(DialogAnswer::cancelled());
        press(w.cb_open);
        EXPECT_EQ(items(*w.lb_1), (std::vector<std::string>{"D:\\docs\\a.doc", "D:\\docs\\b.doc",
                                                            "D:\\docs\\c d.doc", "D:\\notes.TXT"}));
        w.widget()->grab().save(testsupport::shotPath("w_example.png"));
    });
    gs_path = "";
    EXPECT_EQ(messages(), (std::vector<std::string>{"你选中的文件是|D:\\docs\\a.doc", "你选中的文件是|D:\\docs\\b.doc",
                                                    "你选中的文件是|D:\\docs\\c d.doc", "你选中的文件是|D:\\notes.TXT"}));
    const DialogRequest& r = dialog.requests().front();
    EXPECT_EQ(r.kind, DialogKind::FileOpen);
    EXPECT_EQ(r.title, "打开文档");
    EXPECT_EQ(r.folder, "D:\\program");
    EXPECT_TRUE(r.multiSelect);
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[1].description, "WPS 文档(*.wps)");
    EXPECT_EQ(r.filters[2].pattern, "*.TXT");
}

TEST_F(Example, SaveFontPrintAndFolderShowWhatCameBack)
{
    // This registry value makes PDF the default printer, the one the print dialog is answered
    // with.
    RegistrySet("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", "Device",
                "PDF,winspool,PDF:");
    withWindow([&](class w_example& w) {
        // The folders are made in the private home so that the chosen D: paths exist.
        mkdir("My Documents");
        dialog.push(DialogAnswer::chosen({"D:\\My Documents\\Doc1.doc"}));
        press(w.cb_save);

        FontChoice font;
        font.face = "Times New Roman";
        font.pointSize = 110;
        font.italic = true;
        font.underline = true;
        dialog.push(DialogAnswer::chosenFont(font));
        press(w.cb_font);

        PrintChoice print;
        print.printer = "PDF";
        print.copies = 1;
        print.range = PageRange::All;
        dialog.push(DialogAnswer::chosenPrint(print));
        press(w.cb_print);

        mkdir("music");
        // The folder answer holds no files; the chosen folder goes in its folder field and ends up
        // in sle_1.
        DialogAnswer folder = DialogAnswer::chosen({});
        folder.folder = "D:\\music";
        dialog.push(folder);
        press(w.cb_foder);
        EXPECT_EQ(w.sle_1->Text.get(), "你的选择是:D:\\music");

        // A second save starts from the fixed settings again.
        dialog.push(DialogAnswer::cancelled());
        press(w.cb_save);
    });
    // The folder choice and the cancelled second save show no message box.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "你选择的文件是|D:\\My Documents\\Doc1.doc",
                              "Font Options|Font is Times New Roman of size -15, italic is true, underline is true",
                              "Message|Choose to print from page 1 to 5,  1 copies"}));
    // Saving only asks for a name, so no file is written.
    EXPECT_FALSE(QDir(QString::fromStdString(host("My Documents"))).exists("Doc1.doc"));

    const std::vector<DialogRequest>& r = dialog.requests();
    // Eight requests are made: the save, font and print dialogs are each followed by their message
    // box (1, 3, 5), then come the folder dialog (6) and the second save (7).
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].title, "保存文件为");
    EXPECT_EQ(r[0].fileName, "Doc1.doc");
    // The dialog starts in C:\My Documents even though the answer was on D:, and the second save's
    // file name below shows the same fixed settings again.
    EXPECT_EQ(r[0].folder, "C:\\My Documents");
    EXPECT_EQ(r[2].font.face, "Times New Roman");
    EXPECT_TRUE(r[2].font.italic && r[2].font.underline);
    EXPECT_EQ(r[4].minPage, 1);
    EXPECT_EQ(r[4].maxPage, 5);
    EXPECT_FALSE(r[4].printToFileShown);
    EXPECT_EQ(r[6].kind, DialogKind::Folder);
    EXPECT_EQ(r[6].title, "选择文件夹");
    EXPECT_EQ(r[7].fileName, "Doc1.doc");
}

TEST_F(Example, ColourPaintsTheWindowAndTheEditBoxOrSaysCancel)
{
    withWindow([&](class w_example& w) {
        // A cancelled colour leaves the window as it was and shows "Cancel" with an empty title.
        const Long before = w.BackColor;
        dialog.push(DialogAnswer::cancelled());
        press(w.cb_2);
        EXPECT_EQ(w.BackColor.get(), before);
        EXPECT_EQ(messages(), std::vector<std::string>{"|Cancel"});

        dialog.push(DialogAnswer::chosenColor(0x00C0FFC0));
        press(w.cb_2);
        EXPECT_EQ(w.BackColor.get(), 0x00C0FFC0);
        EXPECT_EQ(w.sle_1->BackColor.get(), 0x00C0FFC0);
        // The second colour dialog still starts from 0, not from the window's earlier colour.
        EXPECT_EQ(dialog.requests().back().color.color, 0u);

        // Page set-up, cancelled: nothing to show.
        dialog.push(DialogAnswer::cancelled());
        press(w.cb_1);
        EXPECT_EQ(dialog.requests().back().kind, DialogKind::PageSetup);
        // The cancelled page set-up adds no message, so the count stays at one.
        EXPECT_EQ(messages().size(), 1u);
    });
}

TEST_F(Example, TheHomePageLabelOpensThePageAndTheOtherDoesNothing)
{
    withWindow([&](class w_example& w) {
        // Both labels are clicked, but only one URL is recorded and no dialog is asked for.
        uitest::click(w.st_2->widget(), QPoint(3, 3));
        uitest::click(w.st_1->widget(), QPoint(3, 3));
        uitest::settle();
    });
    EXPECT_EQ(opened, std::vector<std::string>{"http://" + kAuthorHomePage});
    EXPECT_TRUE(dialog.requests().empty());
}
