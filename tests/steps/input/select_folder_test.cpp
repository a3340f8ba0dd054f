// "Select Folder": the folder in use, the path box and the listing over the
// page's browsing actions; adding, removing and ordering the chosen entries;
// the track list that Next Step builds from them; and the chosen-file list's
// access key.
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include <functional>

#include "controls/splitbar_tooltip/pointer.h"
#include "core/numbers.h"
#include "input_fixture.h"
#include "support/shots.h"
#include "win32/user32.h"

namespace {

// Every test starts with the fixture's window and a small music tree. It holds a 3 MiB and an
// empty file in rock, a 1 KiB file in pop, and a hidden file and a file whose name starts with
// brackets in the music folder itself.
class SelectFolder : public InputSteps {
protected:
    void SetUp() override
    {
        InputSteps::SetUp();
        write("music/rock/a.mp3", std::string(3145728, 'a'));
        write("music/rock/b.wma", "");
        write("music/pop/c.mp3", std::string(1024, 'c'));
        write("music/.hidden", "h");
        write("music/[2004] live.mp3", "l");
    }
};

// How far apart the darkest and the lightest pixel are in the middle of a
// vertical bar's top arrow button, in grey levels: the arrow against its
// button.
int arrowContrast(QScrollBar* bar)
{
    // The bar's width serves as the side of its square top arrow button. The scan covers the
    // middle half of that square: for a side of 16, x and y run from 4 to 11.
    const QImage img = bar->grab().toImage();
    const int side = img.width();
    int darkest = 255, lightest = 0;
    for (int y = side / 4; y < side * 3 / 4; ++y)
        for (int x = side / 4; x < side * 3 / 4; ++x) {
            darkest = std::min(darkest, qGray(img.pixel(x, y)));
            lightest = std::max(lightest, qGray(img.pixel(x, y)));
        }
    // A flat button with no arrow gives 0, and a black arrow on white gives 255.
    return lightest - darkest;
}

} // namespace

// The lists show white text on grey; their scroll bars' arrows stand out
// from the bar as on a bar of the standard look.
TEST_F(SelectFolder, TheListsScrollBarArrowsShowAsOnAStandardBar)
{
    // A bar of the standard look with room to scroll, used as the measure for the lists' bars.
    QScrollBar standard(Qt::Vertical);
    standard.setRange(0, 100);
    for (rt::PictureListBox* l : {static_cast<rt::PictureListBox*>(p1->plb_file), p1->plb_subfile}) {
        SCOPED_TRACE(l->ClassName());
        // Sixty entries overflow the list, so its vertical scroll bar appears.
        for (int i = 0; i < 60; ++i)
            l->AddItem("entry " + std::to_string(i));
        uitest::settle();
        QScrollBar* bar = static_cast<QListWidget*>(l->widget())->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        // The standard bar takes the same size as the list's bar, so both measure the same square.
        standard.resize(bar->size());
        const int wanted = arrowContrast(&standard);
        // The reference must show a clear arrow, or the comparison below would prove nothing.
        ASSERT_GE(wanted, 80);
        // The list's arrow may be at most 10 grey levels fainter than the standard one.
        EXPECT_GE(arrowContrast(bar), wanted - 10);
    }
    // Saves a picture of the page for visual review.
    p1->widget()->grab().save(testsupport::shotPath("select_folder_lists.png"));
}

TEST_F(SelectFolder, FolderInUsePathBoxAndListingFollowEachAction)
{
    // One step of the walk. ss_path holds the path as it was built, ".." steps included; box holds
    // the path as shown. The message count is cumulative.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string ss_path, box;
        std::string listed; // an entry the folder list shows ("" for an empty list)
        int messages;       // message boxes shown so far
    };
    // The steps run in order, and each starts from the folder the previous one left. The ".."
    // entry appends "\\.." to ss_path while the box shows the resolved folder. Last Dir works from
    // the box and stops at "D:". A folder that cannot be listed adds one message and keeps the
    // previous state.
    const std::vector<Step> steps = {
        {"cancelled browser on a fresh page", [&] { browse(""); }, "", "", "", 0},
        {"last dir on an empty box", [&] { p1->cb_1_lastdir->clicked(); }, "", "", "", 0},
        {"browser", [&] { browse("D:\\music\\rock"); }, "D:\\music\\rock", "D:\\music\\rock", "a.mp3", 0},
        {"cancelled browser keeps the folder", [&] { browse(""); }, "D:\\music\\rock", "D:\\music\\rock", "a.mp3", 0},
        {"a folder that cannot be listed", [&] { browse("D:\\gone"); }, "D:\\music\\rock", "D:\\music\\rock", "a.mp3",
         1},
        {"last dir lists hidden files", [&] { p1->cb_1_lastdir->clicked(); }, "D:\\music", "D:\\music", ".hidden", 1},
        {"enter a folder", [&] { enter("[rock]"); }, "D:\\music\\rock", "D:\\music\\rock", "b.wma", 1},
        {"parent entry appends the step", [&] { enter("[..]"); }, "D:\\music\\rock\\..", "D:\\music", "[pop]", 1},
        {"folder after a parent step", [&] { enter("[pop]"); }, "D:\\music\\rock\\..\\pop", "D:\\music\\pop", "c.mp3",
         1},
        {"a file entry only refreshes the box", [&] { enter("c.mp3"); }, "D:\\music\\rock\\..\\pop", "D:\\music\\pop",
         "c.mp3", 1},
        {"last dir from the box", [&] { p1->cb_1_lastdir->clicked(); }, "D:\\music", "D:\\music", "[rock]", 1},
        {"last dir reaches the drive", [&] { p1->cb_1_lastdir->clicked(); }, "D:", "D:\\", "[music]", 1},
        {"last dir stops at the drive", [&] { p1->cb_1_lastdir->clicked(); }, "D:", "D:\\", "[music]", 1},
        {"enter from a bare drive", [&] { enter("[music]"); }, "D:\\music", "D:\\music", "[pop]", 1},
        {"parent entry up to the drive", [&] { enter("[..]"); }, "D:", "D:\\", "[music]", 1},
        {"browser on a drive root", [&] { browse("D:\\"); }, "D:\\", "D:\\", "[music]", 1},
        {"enter from a drive root", [&] { enter("[music]"); }, "D:\\music", "D:\\music", "[rock]", 1},
        {"a folder gone since the listing",
         [&] {
             // The folder is removed after it was listed, so its entry is still there to enter.
             QDir(QString::fromStdString(host("music/pop"))).removeRecursively();
             enter("[pop]");
         },
         "D:\\music", "D:\\music", "[rock]", 2},
        {"a file named like a folder entry", [&] { enter("[2004] live.mp3"); }, "D:\\music", "D:\\music",
         "[2004] live.mp3", 2},
        {"a folder whose name holds brackets",
         [&] {
             mkdir("music/[x] demo");
             browse("D:\\music");
             // Only the outer brackets mark the entry as a folder, so "[x] demo" keeps its own
             // brackets.
             enter("[[x] demo]");
         }, "D:\\music\\[x] demo",
         "D:\\music\\[x] demo", "[..]", 2},
        {"reset", [&] { p1->cb_reset->clicked(); }, "D:\\prog", "", "", 2},
    };
    // Each step is checked right after it runs, since the next one builds on its state.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(w_main_left::ss_path, s.ss_path) << s.what;
        EXPECT_EQ(box(), s.box) << s.what;
        if (s.listed.empty())
            EXPECT_EQ(p1->plb_file->TotalItems(), 0) << s.what;
        else
            EXPECT_GT(find(s.listed), 0) << s.what;
        EXPECT_EQ(int(messages().size()), s.messages) << s.what;
    }
    // The last message comes from entering the removed pop folder.
    EXPECT_EQ(messages().back(), "Warning|The folder \"D:\\music\\pop\" cannot be listed.");
}

TEST_F(SelectFolder, PathBoxShowsACurrentFolderOfAnyLength)
{
    // Two nested names of 60 characters each give a path well over 120 characters.
    const std::string deep = std::string(60, 'x') + "/" + std::string(60, 'y');
    mkdir("music/" + deep);
    browse("D:\\music");
    enter("[" + std::string(60, 'x') + "]");
    enter("[" + std::string(60, 'y') + "]");
    const std::string expected = "D:\\music\\" + std::string(60, 'x') + "\\" + std::string(60, 'y');
    EXPECT_EQ(box(), expected);
    EXPECT_EQ(w_main_left::ss_path, expected);
}

TEST_F(SelectFolder, AddingKeepsEntriesUniqueWithoutRegardToCase)
{
    write("other/A.MP3", "x");
    write("other/a.mp3.bak", "x");
    browse("D:\\music");
    // Add with nothing selected in the folder list must leave the chosen list empty.
    p1->cb_1_sel->clicked(); // nothing selected: nothing added
    EXPECT_TRUE(entries(p1->plb_subfile).empty());

    // Add All takes every entry except "[..]", folders first.
    p1->cb_1_selectall->clicked();
    EXPECT_EQ(entries(p1->plb_subfile),
              (std::vector<std::string>{"[pop]", "[rock]", ".hidden", "[2004] live.mp3"}));
    // Every entry but the parent is now selected in the folder list.
    EXPECT_EQ(p1->plb_file->State(find("[..]")), 0);
    EXPECT_EQ(selected(p1->plb_file).size(), 4u);

    // The second chosen entry is selected, to show that a repeated Add All keeps both places and
    // selection.
    p1->plb_subfile->SetState(2, true);
    p1->cb_1_selectall->clicked(); // again: nothing new, places and selection kept
    EXPECT_EQ(entries(p1->plb_subfile).size(), 4u);
    EXPECT_EQ(selected(p1->plb_subfile), std::vector<int>{2});

    enter("[rock]");
    choose({"a.mp3"});
    browse("D:\\other");
    choose({"A.MP3", "a.mp3.bak"}); // A.MP3 is a.mp3 again; the backup is another name
    EXPECT_EQ(entries(p1->plb_subfile), (std::vector<std::string>{"[pop]", "[rock]", ".hidden", "[2004] live.mp3",
                                                                  "a.mp3", "a.mp3.bak"}));

    // Delete the selected entries, bottom up; the others keep order and selection.
    p1->plb_subfile->SelectItem(0);
    // Entries 2, 4 and 5 are selected and 4 is then cleared, so Delete removes "[rock]" and
    // "a.mp3". The remaining entries close up in their old order.
    for (int i : {2, 4, 5})
        p1->plb_subfile->SetState(i, true);
    p1->plb_subfile->SetState(4, false);
    p1->cb_1_unsel->clicked();
    EXPECT_EQ(entries(p1->plb_subfile), (std::vector<std::string>{"[pop]", ".hidden", "[2004] live.mp3", "a.mp3.bak"}));
    // A deleted name can be chosen again.
    browse("D:\\music\\rock");
    choose({"a.mp3"});
    EXPECT_EQ(entries(p1->plb_subfile).back(), "a.mp3");

    // Delete All empties the chosen list, and a name can be added again afterwards.
    p1->cb_1_unselall->clicked();
    EXPECT_TRUE(entries(p1->plb_subfile).empty());
    choose({"a.mp3"});
    EXPECT_EQ(entries(p1->plb_subfile), std::vector<std::string>{"a.mp3"});
}

TEST_F(SelectFolder, OrderingMovesTheLowestSelectedEntry)
{
    // "Lowest" means the selected entry nearest the bottom of the list. With 2 and 3 selected, Up
    // moves c, not b. Up and Down keep the moved entry selected. With 2 and 4 selected, Top moves
    // d to the front and drops its selection, while b shifts to 3 and stays selected.
    struct Case {
        std::vector<int> selection;
        const char* button;
        std::string order;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {{}, "top", "abcde", {}},
        {{}, "up", "abcde", {}},
        {{}, "down", "abcde", {}},
        {{}, "bottom", "abcde", {}},
        {{1}, "top", "abcde", {1}},
        {{1}, "up", "abcde", {1}},
        {{1}, "down", "bacde", {2}},
        {{1}, "bottom", "bcdea", {}},
        {{5}, "down", "abcde", {5}},
        {{5}, "bottom", "abcde", {}},
        {{5}, "top", "eabcd", {}},
        {{5}, "up", "abced", {4}},
        {{2, 3}, "up", "acbde", {2}},
        {{2, 3}, "down", "abdce", {2, 4}},
        {{2, 4}, "top", "dabce", {3}},
        {{2, 4}, "bottom", "abced", {2}},
    };
    write("order/a", "1");
    write("order/b", "1");
    write("order/c", "1");
    write("order/d", "1");
    write("order/e", "1");
    browse("D:\\order");
    std::map<std::string, rt::CommandButton*> buttons = {
        {"top", p1->cb_1_top}, {"up", p1->cb_1_up}, {"down", p1->cb_1_down}, {"bottom", p1->cb_1_bottom}};
    for (const Case& c : cases) {
        // Every case starts from a, b, c, d, e with nothing selected: the list is cleared and all
        // five are added again.
        p1->cb_1_unselall->clicked();
        p1->cb_1_selectall->clicked();
        for (int i : c.selection)
            p1->plb_subfile->SetState(i, true);
        buttons[c.button]->clicked();
        std::string order;
        for (const std::string& e : entries(p1->plb_subfile))
            order += e;
        EXPECT_EQ(order, c.order) << c.button;
        EXPECT_EQ(selected(p1->plb_subfile), c.after) << c.button << " " << c.order;
    }

    // Repeated Up walks the lowest selected entry to the top, then stops.
    p1->cb_1_unselall->clicked();
    p1->cb_1_selectall->clicked();
    // Only d is selected. Three presses of Up take it to the top, and the last two presses change
    // nothing.
    p1->plb_subfile->SetState(4, true);
    for (int i = 0; i < 5; ++i)
        p1->cb_1_up->clicked();
    EXPECT_EQ(entries(p1->plb_subfile), (std::vector<std::string>{"d", "a", "b", "c", "e"}));
    EXPECT_EQ(selected(p1->plb_subfile), std::vector<int>{1});
}

TEST_F(SelectFolder, NextStepBuildsOneRowPerEntryInTheFolderItWasChosenIn)
{
    write("music/rock/notes.txt", std::string(5000000, 'n'));
    mkdir("music/rock/sub");
    browse("D:\\music\\rock");
    // Files are added in the listing's order, so "[sub]" is the first row even though it was named
    // last.
    choose({"a.mp3", "b.wma", "notes.txt", "[sub]"}); // taken in list order
    browse("D:\\music\\pop");
    choose({"c.mp3"});
    // A chosen file gone before the press: no length, no estimate.
    write("music/rock/gone.mp3", "g");
    browse("D:\\music\\rock");
    choose({"gone.mp3"});
    QFile::remove(QString::fromStdString(host("music/rock/gone.mp3")));
    // At the press, the rows must use the folder each entry was chosen in, not the folder that is
    // listed.
    browse("D:\\music"); // another folder is listed at the press

    p1->cb_1_nextstep->clicked();
    EXPECT_EQ(w_main_left->tab_1->SelectedTab, 3);
    rt::ReportControl* dw_2 = p2->dw_2;
    rt::ReportControl* dw_3 = p2->dw_3;
    struct Row {
        const char* name;
        const char* path;
        const char* length;
        const char* mask;
    };
    // The length is bytes divided by 1.024. For example, 3,145,728 bytes give 3072000 and 1,024
    // bytes give 1000. The empty file and the removed file have no length. "[sub]" gets neither a
    // length nor a mask.
    const std::vector<Row> rows = {
        {"[sub]", "D:\\music\\rock", "", ""},
        {"a.mp3", "D:\\music\\rock", "3072000", "00:03:16"},
        {"b.wma", "D:\\music\\rock", "", "00:00:01"},
        {"notes.txt", "D:\\music\\rock", "4882812.5", ""},
        {"c.mp3", "D:\\music\\pop", "1000", "00:00:04"},
        {"gone.mp3", "D:\\music\\rock", "", ""},
    };
    ASSERT_EQ(dw_2->RowCount(), rt::Long(rows.size()));
    ASSERT_EQ(dw_3->RowCount(), rt::Long(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        rt::Long r = rt::Long(i + 1);
        EXPECT_EQ(cell(dw_2, r, "filename"), rows[i].name);
        EXPECT_EQ(cell(dw_2, r, "filepath"), rows[i].path) << rows[i].name;
        EXPECT_EQ(cell(dw_2, r, "filelen"), rows[i].length) << rows[i].name;
        EXPECT_EQ(cell(dw_2, r, "filetype"), "");
        EXPECT_EQ(cell(dw_3, r, "filemask_filename"), rows[i].name);
        EXPECT_EQ(cell(dw_3, r, "filemask_mask"), rows[i].mask) << rows[i].name;
    }
    const rt::ReportView& view = dw_2->view();
    const auto& objects = view.definition().objects;
    // compute_1 counts the six rows. compute_2 sums the lengths: 3,072,000 + 4,882,812.5 + 1,000 =
    // 7,955,812.5.
    EXPECT_EQ(view.computeValue(objects[size_t(view.definition().findObject("compute_1"))]), "6");
    EXPECT_EQ(view.computeValue(objects[size_t(view.definition().findObject("compute_2"))]), "7955812.5");

    // A second press appends the same rows again; the chosen list stays.
    w_main_left->tab_1->SelectTab(2);
    p1->cb_1_nextstep->clicked();
    EXPECT_EQ(dw_2->RowCount(), 12);
    EXPECT_EQ(dw_3->RowCount(), 12);
    // The second batch starts at row 7, so c.mp3, fifth in the batch, is row 11.
    EXPECT_EQ(cell(dw_3, 11, "filemask_filename"), "c.mp3");
    EXPECT_EQ(entries(p1->plb_subfile).size(), 6u);
}

TEST_F(SelectFolder, TheIconColumnFollowsTheFolderListWhenTheBarIsDragged)
{
    QWidget* bar = p1->sp_1->widget();
    QWidget* top = w_main_left->widget();
    const rt::Long width = p1->plb_file->Width, right = p1->plb_subfile->X + p1->plb_subfile->Width;
    // Presses at the middle of the split bar and moves 70 pixels right before release.
    pointer::moveTo(bar, bar->rect().center());
    pointer::press(top);
    pointer::moveTo(bar, bar->rect().center() + QPoint(70, 0));
    EXPECT_EQ(p1->sp_1->BackColor.get(), rt::RGB(128, 128, 192)); // also while dragging
    pointer::release(top);
    uitest::settle();

    // The folder list widens by more than 250 in Width. The chosen list keeps its right edge and
    // so narrows.
    EXPECT_GT(p1->plb_file->Width, width + 250);
    EXPECT_EQ(p1->plb_subfile->X + p1->plb_subfile->Width, right);
    EXPECT_EQ(p1->sp_1->BackColor.get(), rt::RGB(128, 128, 192));
    // Each button of the column sits 13 to the right of the folder list's new right edge. Their Y
    // stays at 680.
    for (rt::CommandButton* b : std::initializer_list<rt::CommandButton*>{
             p1->cb_1_selectall, p1->cb_1_sel, p1->cb_1_unsel, p1->cb_1_unselall, p1->cb_1_top, p1->cb_1_up,
             p1->cb_1_down, p1->cb_1_bottom})
        EXPECT_EQ(b->X, p1->plb_file->X + p1->plb_file->Width + 13) << b->ClassName();
    EXPECT_EQ(p1->cb_1_top->Y, 680);
}

TEST_F(SelectFolder, AltOneMovesTheFocusToTheChosenFileList)
{
    // 49 is the character code of "1".
    EXPECT_EQ(p1->plb_subfile->Accelerator.get(), 49);
    // The window must be active, or the Alt key would not reach the page.
    QApplication::setActiveWindow(w_main_left->widget());
    p1->plb_file->SetFocus();
    // Focus starts on the folder list, so the move to the chosen list comes from the key alone.
    ASSERT_EQ(rt::win32::GetFocus(), p1->plb_file->Handle());
    uitest::key(QApplication::focusWidget(), Qt::Key_1, {}, Qt::AltModifier);
    EXPECT_EQ(rt::win32::GetFocus(), p1->plb_subfile->Handle());
}
