// The music-tag test of the main window's disc-type drop-down, answered
// through the scripted dialog host.
#include <gtest/gtest.h>

#include <QComboBox>

#include "app/globals.h"
#include "core/numbers.h"
#include "db/transaction.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"

namespace {

using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;

// Splits on CRLF and always keeps the piece after the last break, so "a\r\nb" gives {"a", "b"},
// "a\r\n" gives {"a", ""} and text without a break gives one element.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0, at;
    while ((at = text.find("\r\n", start)) != std::string::npos) {
        out.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    out.push_back(text.substr(start));
    return out;
}

// Fills text with spaces up to width, so text must be no longer than width: "Live" padded to 30 is
// 4 letters and 26 spaces.
std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The scripted dialog host is installed before the window opens and is released only after the
// window closes and the transaction is deleted.
class MainWindowTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        scoped_ = std::make_unique<rt::dialogs::ScopedDialogHost>(dialogs);
        gs_path = "D:\\prog";
        sqlca = new rt::Transaction();
        ASSERT_EQ(rt::Open(w_main_left), 1);
    }
    void TearDown() override
    {
        if (rt::IsValid(w_main_left))
            rt::Close(w_main_left);
        uitest::settle();
        delete sqlca;
        sqlca = nullptr;
        scoped_.reset();
        // The drop-down's handler writes these globals, so each is emptied here and the next test
        // starts without the last one's file or tag.
        for (rt::String* g : {&gs_path, &gs_mp3pathname, &gs_mp3filename, &gs_mp3title, &gs_mp3artist, &gs_album,
                              &gs_genre, &gs_1, &gs_2, &gs_3})
            *g = "";
        OsTest::TearDown();
    }

    // The user picks item `index` (1-based) of the drop-down.
    void choose(int index)
    {
        // setCurrentIndex alone does not emit activated, which is the signal of a user's pick, so
        // both are sent; choose(2) selects row 1.
        auto* combo = static_cast<QComboBox*>(w_main_left->ddlb_type->widget());
        combo->setCurrentIndex(index - 1);
        Q_EMIT combo->activated(index - 1);
    }

    rt::dialogs::ScriptedDialogHost dialogs;

private:
    std::unique_ptr<rt::dialogs::ScopedDialogHost> scoped_;
};

TEST_F(MainWindowTest, HoldsTheDiscTypeDropDown)
{
    ASSERT_EQ(w_main_left->Control.size(), 13u);
    EXPECT_EQ(w_main_left->Control[5], w_main_left->ddlb_type);
    EXPECT_EQ(w_main_left->ddlb_type->TotalItems(), 2);
    EXPECT_EQ(w_main_left->ddlb_type->ItemText(1), "1.数据光盘");
    EXPECT_EQ(w_main_left->ddlb_type->ItemText(2), "2.音乐光盘");
}

TEST_F(MainWindowTest, TheDataDiscItemAndACancelledDialogShowNothing)
{
    choose(1);
    EXPECT_TRUE(dialogs.requests().empty());

    // Answers are queued before the pick; the file dialog is still recorded as a request though it
    // is cancelled.
    dialogs.push(DialogAnswer::cancelled());
    choose(2);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const auto& open = dialogs.requests()[0];
    EXPECT_EQ(open.kind, DialogKind::FileOpen);
    EXPECT_EQ(open.title, "Select File");
    EXPECT_EQ(open.defaultExtension, "mp3");
    ASSERT_EQ(open.filters.size(), 3u);
    EXPECT_EQ(open.filters[0].description, "mp3 Files (*.mp3)");
    EXPECT_EQ(open.filters[1].pattern, "*.RM");
    EXPECT_EQ(open.filters[2].description, "WMA Files (*.WMA)");
    EXPECT_EQ(gs_mp3pathname, "");
}

TEST_F(MainWindowTest, AFileWithoutATagShowsNothing)
{
    // 2000 bytes with no trailing tag: the path is stored, but the file dialog stays the only
    // request.
    write("plain.mp3", std::string(2000, 'x'));
    dialogs.push(DialogAnswer::chosen({"D:\\plain.mp3"}));
    choose(2);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(gs_mp3pathname, "D:\\plain.mp3"); // read, but no tag: no box
}

TEST_F(MainWindowTest, AFileWithATagShowsTheTagFieldsLineByLine)
{
    // The 128-byte block at the end of the file, laid out as in ID3v1: "TAG", title, artist and
    // album of 30 bytes each, a 4-byte year, a 30-byte comment and one genre byte.
    std::string tag = "TAG" + padded("Blue Water", 30) + padded("The Players", 30) + padded("Live", 30) + "1999" +
                      padded("fine", 30) + std::string(1, '\x11');
    write("music/song.mp3", std::string(32000, 'x') + tag);
    dialogs.push(DialogAnswer::chosen({"D:\\music\\song.mp3"}));
    choose(2);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    const auto& box = dialogs.requests()[1];
    EXPECT_EQ(box.kind, DialogKind::MessageBox);
    EXPECT_EQ(box.title, "");
    std::vector<std::string> shown = lines(box.text);
    ASSERT_EQ(shown.size(), 10u) << box.text;
    // The box shows the program folder, the full path and the file name, then the tag fields; the
    // genre and the last two lines are checked against the globals the handler set.
    EXPECT_EQ(shown[0], "D:\\prog");
    EXPECT_EQ(shown[1], "D:\\music\\song.mp3");
    EXPECT_EQ(shown[2], "song.mp3");
    EXPECT_EQ(shown[3], "Blue Water");
    EXPECT_EQ(shown[4], "The Players");
    EXPECT_EQ(shown[5], "Live");
    EXPECT_EQ(shown[6], gs_genre);
    EXPECT_EQ(shown[7], "00:00:02");
    EXPECT_EQ(shown[8], gs_2);
    EXPECT_EQ(shown[9], gs_3);
}

} // namespace
