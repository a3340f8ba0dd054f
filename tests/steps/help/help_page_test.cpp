// The help page: the address history, the folder button and the return to
// the help index whenever the step is entered.
#include "mainwindow/main_window_fixture.h"

namespace {

using rt::dialogs::DialogAnswer;
using HelpPage = MainWindowFixture;

std::vector<std::string> items(const rt::DropDownListBox& box)
{
    std::vector<std::string> out;
    for (rt::Integer i = 1; i <= box.TotalItems(); ++i)
        out.push_back(box.ItemText(i));
    return out;
}

// What the box holds when the user confirms it, and what the history and
// the browser then show.
TEST_F(HelpPage, ConfirmedAddressesEnterTheHistoryOnce)
{
    mkdir("docs");
    mkdir("Docs2");
    write("docs/a.htm", "<html><body>a</body></html>");
    open();
    window().tab_1->SelectTab(8);
    auto* box = help().ddlb_url;
    const std::string index = shown();
    ASSERT_NE(index.find("index.htm"), std::string::npos) << index;

    struct Step {
        const char* typed;
        std::vector<std::string> history;
        const char* navigated; // part of the address shown afterwards; nullptr: unchanged
    };
    const Step steps[] = {
        {"   ", {}, nullptr},                                          // blank: nothing at all
        {"D:\\docs", {"D:\\docs"}, "docs"},                             // the first address
        {"  D:\\docs\\a.htm ", {"  D:\\docs\\a.htm ", "D:\\docs"}, "a.htm"}, // kept with its spaces
        {"D:\\docs\\a.htm", {"  D:\\docs\\a.htm ", "D:\\docs"}, "a.htm"},    // the same without them
        {"D:\\DOCS", {"D:\\DOCS", "  D:\\docs\\a.htm ", "D:\\docs"}, "docs"}, // other case: a new one
        {"D:\\Docs2", {"D:\\Docs2", "D:\\DOCS", "  D:\\docs\\a.htm ", "D:\\docs"}, "Docs2"},
    };
    std::string before = shown();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        box->Text = s.typed;
        box->TriggerEvent("modified");
        EXPECT_EQ(items(*box), s.history);
        if (s.navigated)
            EXPECT_NE(shown().find(s.navigated), std::string::npos) << shown();
        else
            EXPECT_EQ(shown(), before);
        before = shown();
    }

    // An item chosen from the list: no new item, the order stays, it is shown.
    box->SelectItem(4);
    box->TriggerEvent("modified");
    EXPECT_EQ(items(*box), steps[5].history);
    EXPECT_NE(shown().find("docs"), std::string::npos) << shown();

    // Leaving the step and entering it again: an empty box, the index, the same history.
    window().tab_1->SelectTab(2);
    window().tab_1->SelectTab(8);
    EXPECT_EQ(box->Text.get(), "");
    EXPECT_EQ(shown(), index);
    EXPECT_EQ(items(*box), steps[5].history);
}

// A chosen folder becomes the steps' folder and is shown once the click is
// over; a cancelled dialog changes neither the folder nor the page.
TEST_F(HelpPage, TheFolderButtonShowsTheChosenFolder)
{
    mkdir("music/albums");
    open();
    window().tab_1->SelectTab(8);
    w_main_left::ss_path = "D:\\music";

    dialogs.push(DialogAnswer::cancelled());
    help().cb_8_openfolder->clicked();
    uitest::settle();
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].title, "Select Folder");
    EXPECT_EQ(w_main_left::ss_path, "D:\\music");
    EXPECT_EQ(help().ddlb_url->Text.get(), "");
    EXPECT_EQ(help().ddlb_url->TotalItems(), 0);
    EXPECT_NE(shown().find("index.htm"), std::string::npos);

    DialogAnswer chosen = DialogAnswer::chosen({});
    chosen.folder = "D:\\music\\albums";
    dialogs.push(chosen);
    help().cb_8_openfolder->clicked();
    EXPECT_EQ(help().ddlb_url->TotalItems(), 0); // the history follows after the click
    uitest::settle();
    EXPECT_EQ(w_main_left::ss_path, "D:\\music\\albums");
    EXPECT_EQ(help().ddlb_url->Text.get(), "D:\\music\\albums");
    EXPECT_EQ(items(*help().ddlb_url), std::vector<std::string>{"D:\\music\\albums"});
    EXPECT_NE(shown().find("albums"), std::string::npos) << shown();

    // The same folder again is not added twice.
    dialogs.push(chosen);
    help().cb_8_openfolder->clicked();
    uitest::settle();
    EXPECT_EQ(help().ddlb_url->TotalItems(), 1);
}

TEST_F(HelpPage, ControlsInCreationOrder)
{
    open();
    class tabpage_8& page = help();
    ASSERT_EQ(page.Control.size(), 5u);
    EXPECT_EQ(page.Control[0], page.ddlb_url);
    EXPECT_EQ(page.Control[1], page.cb_8_openfolder);
    EXPECT_EQ(page.Control[2], page.st_url);
    EXPECT_EQ(page.Control[3], page.ole_1);
    EXPECT_EQ(page.Control[4], page.rr_5);
    EXPECT_EQ(page.cb_8_openfolder->Text.get(), "Folder");
    EXPECT_EQ(page.cb_8_openfolder->Tag.get(), "Choose html file folder.");
    EXPECT_EQ(page.st_url->Text.get(), "Url:");
    EXPECT_TRUE(page.ddlb_url->AllowEdit);
    EXPECT_FALSE(page.ddlb_url->Sorted);
}

// A web address enters the history like any other, and the page says that
// it was not opened: nothing is fetched from the network.
TEST_F(HelpPage, AWebAddressShowsALocalNotice)
{
    open();
    window().tab_1->SelectTab(8);
    help().ddlb_url->Text = "https://example.org/covers";
    help().ddlb_url->TriggerEvent("modified");
    EXPECT_EQ(items(*help().ddlb_url), std::vector<std::string>{"https://example.org/covers"});
    auto* browser = help().ole_1->widget()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(rt::browser::invokeComponent(browser, "LocationName"), "Network address not opened");
    EXPECT_NE(browser->toPlainText().toStdString().find("https://example.org/covers was not opened"),
              std::string::npos);
}

} // namespace
