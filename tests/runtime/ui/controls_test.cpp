/*
 * Tests the rt UI controls against the Qt widgets behind them, using a window, w_controls, that
 * holds one control of each kind. Controls whose handlers a test needs are subclassed so that each
 * raised event appends a string to the shared `events` log. Each test opens the window through
 * rt::Open in SetUp, which then clears the log, and closes it in TearDown before calling
 * uitest::settle. A test acts either through the rt API or directly on the Qt widget, through
 * clicks, keys, input method commits, clipboard pastes or slider actions. It then checks return
 * codes, read-back properties, widget state and the exact order of logged events.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeWidget>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "os/paths.h"
#include "support/heap_use.h"
#include "support/shots.h"
#include "ui/ui.h"
#include "ui_support.h"

namespace {

// Shared event log that the handlers append to. Tests compare whole sequences, so both the order
// and the count of entries matter, and SetUp empties it for each test.
std::vector<std::string> events;

struct page_t : rt::UserObject {
    explicit page_t(const char* name) : rt::UserObject(name) {}
};

// Tab with three pages whose SelectedTab is 1-based. With SelectedTab 2, the second page inserted
// (tabpage_1) is the one shown first. Both selection handlers log whether the new page is already
// visible, which shows whether the event ran before or after the switch.
struct tab_1_t : rt::Tab {
    page_t* tabpage_9 = nullptr;
    page_t* tabpage_1 = nullptr;
    page_t* tabpage_2 = nullptr;
    tab_1_t() : rt::Tab("tab_1")
    {
        TabPosition = rt::TabsOnLeft;
        PerpendicularText = true;
        FixedWidth = true;
        BoldSelectedText = true;
        TabTips = true;
        SelectedTab = 2;
    }
    void create() override
    {
        // Insertion order fixes the tab indices: 1 is tabpage_9, 2 is tabpage_1 and 3 is
        // tabpage_2. Page 1 is disabled, so selecting it fails.
        tabpage_9 = insert<page_t>(567, 16, 2309, 1704, "tabpage_9");
        tabpage_9->Text = "none";
        tabpage_9->Enabled = false;
        tabpage_1 = insert<page_t>(567, 16, 2309, 1704, "tabpage_1");
        tabpage_1->Text = "Select Folder";
        tabpage_1->TabTipText = "Select files from the folder.";
        tabpage_2 = insert<page_t>(567, 16, 2309, 1704, "tabpage_2");
        tabpage_2->Text = "Description";
    }
    rt::Long selectionchanging(rt::Integer o, rt::Integer n) override
    {
        // Control is indexed from zero while n counts from one. For "changing 2>3", Control[2] is
        // tabpage_2, the page about to be shown.
        events.push_back("changing " + std::to_string(o) + ">" + std::to_string(n) + " shown "
                         + std::to_string(Control[n - 1]->widget()->isVisible()));
        return 0;
    }
    rt::Long selectionchanged(rt::Integer o, rt::Integer n) override
    {
        events.push_back("changed " + std::to_string(o) + ">" + std::to_string(n) + " shown "
                         + std::to_string(Control[n - 1]->widget()->isVisible()));
        return 0;
    }
};

struct vsb_zoom_t : rt::VScrollBar {
    bool answer = false;
    vsb_zoom_t() : rt::VScrollBar("vsb_zoom") {}
    // Logs the position before any change. The bar moves down one step only when `answer` is set,
    // so with the default the position stays where it was.
    rt::Long lineup() override
    {
        events.push_back("lineup at " + std::to_string(Position()));
        if (answer)
            Position = rt::Integer(Position - 1);
        return 0;
    }
};

struct ddlb_t : rt::DropDownListBox {
    ddlb_t() : rt::DropDownListBox("ddlb_url") {}
    rt::Long modified() override { events.push_back("modified " + Text()); return 0; }
    rt::Long selectionchanged(rt::Integer i) override { events.push_back("selectionchanged " + std::to_string(i)); return 0; }
};

struct tv_t : rt::TreeView {
    tv_t() : rt::TreeView("tv_1") {}
    // Adds a single child labelled "child" under the expanding item, so the test can count how
    // many times population is requested.
    rt::Long itempopulate(rt::Long h) override
    {
        events.push_back("populate " + std::to_string(h));
        InsertItemLast(h, "child", 1);
        return 0;
    }
    rt::Long selectionchanged(rt::Long o, rt::Long n) override
    {
        events.push_back("tv changed " + std::to_string(o) + ">" + std::to_string(n));
        return 0;
    }
};

struct lv_t : rt::ListView {
    // Report view is set in the constructor so that the list has columns and a clickable header.
    lv_t() : rt::ListView("lv_1") { View = rt::ListViewReport; }
    rt::Long columnclick(rt::Integer c) override { events.push_back("columnclick " + std::to_string(c)); return 0; }
};

struct w_controls : rt::Window {
    tab_1_t* tab_1 = nullptr;
    rt::PictureListBox* plb_subfile = nullptr;
    rt::MultiLineEdit* mle_1 = nullptr;
    vsb_zoom_t* vsb_zoom = nullptr;
    ddlb_t* ddlb_url = nullptr;
    ddlb_t* ddlb_type = nullptr;
    tv_t* tv_1 = nullptr;
    lv_t* lv_1 = nullptr;
    rt::ListBox* lb_dir = nullptr;
    rt::StaticText* st_path = nullptr;
    w_controls() : rt::Window("w_controls")
    {
        Width = 2926;
        Height = 2236;
    }
    void create() override
    {
        // The tab fills most of the window, and the other controls sit in a row below it, mostly
        // at y 1900.
        tab_1 = insert<tab_1_t>(0, 96, 2894, 1736);
        plb_subfile = insert<rt::PictureListBox>(100, 1900, 600, 300);
        plb_subfile->Sorted = false;
        plb_subfile->ExtendedSelect = true;
        mle_1 = insert<rt::MultiLineEdit>(800, 1900, 600, 300);
        vsb_zoom = insert<vsb_zoom_t>(1500, 1900, 50, 300);
        // Range 50 to 500 starting at 100, so the scroll bar test can see that 100 is kept unless
        // the handler moves it.
        vsb_zoom->MinPosition = 50;
        vsb_zoom->MaxPosition = 500;
        vsb_zoom->Position = 100;
        ddlb_url = insert<ddlb_t>(1600, 1900, 600, 300);
        // ddlb_url is editable and so has a line edit for typing. ddlb_type stays list-only.
        ddlb_url->AllowEdit = true;
        ddlb_url->Sorted = false;
        ddlb_type = insert<ddlb_t>(1600, 2000, 600, 300);
        ddlb_type->Sorted = false;
        tv_1 = insert<tv_t>(2200, 1900, 300, 300);
        lv_1 = insert<lv_t>(2500, 1900, 400, 300);
        // lb_dir does not set Sorted, and the list box tests expect its entries to be kept in
        // sorted order.
        lb_dir = insert<rt::ListBox>(32, 736, 485, 68, "lb_dir");
        st_path = insert<rt::StaticText>(32, 816, 1426, 68, "st_path");
    }
};
// Global pointer handed to rt::Open. SetUp copies it into the fixture's `w`.
w_controls* w_controls_var = nullptr;

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Events are cleared after opening, so that anything raised while the window is built
        // never reaches a test's assertions.
        rt::Open(w_controls_var);
        w = w_controls_var;
        events.clear();
    }
    void TearDown() override
    {
        // The window is closed before uitest::settle runs, so the settle also covers whatever the
        // close leaves pending.
        rt::Close(w);
        uitest::settle();
    }
    w_controls* w = nullptr;
};

TEST_F(Controls, TabRaisesChangingBeforeThePageShowsAndChangedAfterForClicksAndSelectTab)
{
    tab_1_t& tab = *w->tab_1;
    // Three pages were inserted, so three controls are expected.
    ASSERT_EQ(tab.Control.size(), 3u);
    EXPECT_EQ(tab.tabpage_1->GetParent(), &tab);
    EXPECT_EQ(rt::Integer(tab.SelectedTab), 2);
    EXPECT_TRUE(tab.tabpage_1->widget()->isVisible());
    EXPECT_FALSE(tab.tabpage_2->widget()->isVisible());

    // SelectTab returns 1 on success and logs "changing 2>3" while page 3 is still hidden, then
    // "changed" once it shows.
    EXPECT_EQ(tab.SelectTab(3), 1);
    // One box per page, in insertion order, so boxes[1] is tabpage_1 (tab 2) and boxes[0] is the
    // disabled tabpage_9.
    auto boxes = tab.layoutTabs();
    ASSERT_EQ(boxes.size(), 3u);
    QWidget* strip = tab.widget()->childAt(boxes[1].rect.center());
    ASSERT_NE(strip, nullptr);
    // A click on tab 2 switches back from 3 and logs the "3>2" pair.
    uitest::click(strip, boxes[1].rect.center());
    // The disabled placeholder refuses both ways, without events.
    uitest::click(strip, boxes[0].rect.center());
    // Selecting the disabled page and an index past the three pages both return -1 and log
    // nothing.
    EXPECT_EQ(tab.SelectTab(1), -1);
    EXPECT_EQ(tab.SelectTab(9), -1);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 2>3 shown 0", "changed 2>3 shown 1",
                                                "changing 3>2 shown 0", "changed 3>2 shown 1"}));
    // TabTips is on in the constructor, so the tip at tabpage_1's tab is its TabTipText.
    EXPECT_EQ(tab.tipAt(boxes[1].rect.center()).toStdString(), "Select files from the folder.");
}

TEST_F(Controls, PictureListBoxKeepsEverySelectionAcrossInsertAndDelete)
{
    rt::PictureListBox& plb = *w->plb_subfile;
    plb.AddPicture("folder1.ico");
    for (const char* s : {"a", "b", "c", "d"})
        plb.AddItem(s, 2);
    // Trace: items a, b, c and d sit at 1 to 4, and b (2) and d (4) are selected.
    plb.SetState(2, true);
    plb.SetState(4, true);
    // "new" goes in at 1, so b moves to 3 and d to 5, each keeping its selection.
    EXPECT_EQ(plb.InsertItem("new", 1, 1), 1);
    EXPECT_EQ(plb.State(1), 0); // a new entry is unselected
    EXPECT_EQ(plb.Text(3), "b");
    EXPECT_EQ(plb.State(3), 1);
    EXPECT_EQ(plb.State(5), 1);
    // DeleteItem returns the remaining count. Deleting item 2 leaves new, b, c, d, with b (2) and
    // d (4) still selected and c (3) not.
    EXPECT_EQ(plb.DeleteItem(2), 4); // "a" goes
    EXPECT_EQ(plb.Text(2), "b");
    EXPECT_EQ(plb.State(2), 1);
    EXPECT_EQ(plb.State(3), 0);
    EXPECT_EQ(plb.State(4), 1);
    EXPECT_EQ(plb.TotalItems(), 4);
    // An out-of-range index gives -1 for State and an empty string for Text.
    EXPECT_EQ(plb.State(9), -1);
    EXPECT_EQ(plb.Text(9), "");
    plb.Reset();
    EXPECT_EQ(plb.TotalItems(), 0);

    // A sorted list box puts every entry in its place.
    rt::ListBox& lb = *w->lb_dir;
    // Added out of order, these read back as [a], [b], B.txt, c.txt.
    for (const char* s : {"[b]", "c.txt", "[a]", "B.txt"})
        lb.AddItem(s);
    EXPECT_EQ(lb.Text(1), "[a]");
    EXPECT_EQ(lb.Text(2), "[b]");
    EXPECT_EQ(lb.Text(3), "B.txt");
    // The search starts after index 0, and the first entry beginning with "c" is c.txt at 4.
    EXPECT_EQ(lb.FindItem("c", 0), 4);
}

TEST_F(Controls, DirListFillsAPictureListBoxAndItsLabelAndMakesTheFolderCurrent)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath("Sub"));
    // .hidden is created but must not appear in the listing below.
    for (const char* name : {"b.mp3", "A.wma", ".hidden"}) {
        QFile f(tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // DirList makes the listed folder current, so the old current folder is saved here and
    // restored at the end.
    const QString before = QDir::currentPath();
    // DirList takes a backslash pattern, so the temporary path is converted first.
    const std::string folder = rt::os::toWindowsPath(tmp.path().toStdString());
    rt::PictureListBox& plb = *w->plb_subfile;
    // A stale entry that the listing must replace rather than append to.
    plb.AddItem("stale");

    ASSERT_TRUE(plb.DirList(folder + "\\*", 16, w->st_path));
    std::vector<std::string> shown;
    for (int i = 1; i <= plb.TotalItems(); ++i)
        shown.push_back(plb.Text(i));
    // The parent entry comes first, then the bracketed folder, then the files in case-insensitive
    // order (A.wma before b.mp3).
    EXPECT_EQ(shown, (std::vector<std::string>{"[..]", "[Sub]", "A.wma", "b.mp3"}));
    auto* list = plb.widget()->findChild<QListWidget*>();
    // Finds the QListWidget either as a child of the control's widget or as that widget itself.
    if (!list)
        list = qobject_cast<QListWidget*>(plb.widget());
    ASSERT_NE(list, nullptr);
    // The item's picture index is read from this role. Row 1 (0-based) is [Sub] and row 2 is
    // A.wma.
    const int pictureRole = Qt::UserRole + 1;
    EXPECT_EQ(list->item(1)->data(pictureRole).toInt(), 1); // folders show the first picture
    EXPECT_EQ(list->item(2)->data(pictureRole).toInt(), 2); // files the second
    EXPECT_EQ(std::string(w->st_path->Text), folder);
    EXPECT_EQ(rt::os::currentFolder(), folder);

    // A folder that cannot be listed leaves the list as it was.
    EXPECT_FALSE(plb.DirList(folder + "\\missing\\*", 16));
    EXPECT_EQ(plb.TotalItems(), 4);
    QDir::setCurrent(before);
}

TEST_F(Controls, SortedListsOrderWithoutRegardToCaseAndKeepTheArrivalOfEquals)
{
    auto texts = [](rt::ListBox& lb) {
        std::vector<std::string> out;
        for (int i = 1; i <= lb.TotalItems(); ++i)
            out.push_back(lb.Text(i));
        return out;
    };
    rt::ListBox& lb = *w->lb_dir;
    lb.Reset();
    for (const char* s : {"b", "A", "m", "a", "C", "B", "z", "M", "a"})
        lb.AddItem(s);
    // Trace: case is ignored and equal keys keep their arrival order. "A" came before both "a"s,
    // "b" before "B" and "m" before "M".
    EXPECT_EQ(texts(lb), (std::vector<std::string>{"A", "a", "a", "b", "B", "C", "m", "M", "z"}));

    // Turned sorted after unsorted entries: the same order, selections kept.
    rt::PictureListBox& plb = *w->plb_subfile;
    plb.Reset();
    for (const char* s : {"b", "B", "a", "A"})
        plb.AddItem(s);
    // Index 2 is "B".
    plb.SetState(2, true);
    // Turning sorting on reorders b, B, a, A into a, A, b, B. B moves to index 4 and stays
    // selected.
    plb.Sorted = true;
    EXPECT_EQ(texts(plb), (std::vector<std::string>{"a", "A", "b", "B"}));
    EXPECT_EQ(plb.State(4), 1);
    // "Ab" sorts after a and A and before b, so it lands at index 3.
    EXPECT_EQ(plb.AddItem("Ab"), 3);

    // A listing into a sorted picture list box: the list's order, each
    // entry with its picture.
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath("zeta"));
    for (const char* name : {"b.mp3", "A.wma", "a.mp3", "[x].mp3"}) {
        QFile f(tmp.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(plb.DirList(rt::os::toWindowsPath(tmp.path().toStdString()) + "\\*", 16));
    // Folders and files are not grouped here. "[x].mp3" sorts before "[zeta]" because both begin
    // with "[" and x comes before z.
    EXPECT_EQ(texts(plb), (std::vector<std::string>{"[..]", "[x].mp3", "[zeta]", "a.mp3", "A.wma", "b.mp3"}));
    auto* list = qobject_cast<QListWidget*>(plb.widget());
    ASSERT_NE(list, nullptr);
    std::vector<int> pictures;
    for (int r = 0; r < list->count(); ++r)
        pictures.push_back(list->item(r)->data(Qt::UserRole + 1).toInt());
    // In row order: [..] and [zeta] are folders and get picture 1, while every file gets 2.
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 1, 2, 2, 2}));
    QDir::setCurrent(before);
    // The control is set back to unsorted, as the window creates it.
    plb.Sorted = false;
}

TEST_F(Controls, MultiLineEditTextCrossesWithCrLf)
{
    rt::MultiLineEdit& mle = *w->mle_1;
    // The empty third line makes four blocks.
    mle.Text = "Title\r\nTrack 1\r\n\r\nend";
    auto* edit = static_cast<QPlainTextEdit*>(mle.widget());
    EXPECT_EQ(edit->document()->blockCount(), 4);
    EXPECT_EQ(mle.Text(), "Title\r\nTrack 1\r\n\r\nend");
    // What the user types comes back with CR LF line ends.
    edit->setPlainText("one\ntwo");
    EXPECT_EQ(mle.Text(), "one\r\ntwo");
}

TEST_F(Controls, MultiLineEditTakesALargeTextWithoutLayingOutEveryLine)
{
    // Heap measurements are only meaningful when testsupport::kHeapMeasured is set, so the test is
    // skipped otherwise.
    if (!testsupport::kHeapMeasured)
        GTEST_SKIP() << "the heap is the sanitizer's";
    rt::MultiLineEdit& mle = *w->mle_1;
    mle.AutoHScroll = true;
    mle.HScrollBar = true;
    mle.VScrollBar = true;
    std::string text;
    // Each of the 100,000 lines ends in CR LF, so the document has 100,001 blocks, the last one
    // empty.
    for (int i = 1; i <= 100000; ++i)
        text += std::to_string(i) + ". a song from a long list of songs\r\n";
    // Settles before measuring so that pending work from earlier steps does not count against the
    // budget.
    uitest::settle();
    const std::size_t before = testsupport::heapInUse();
    mle.Text = text;
    uitest::settle();
    // The document holds the text (twice its bytes as UTF-16) and a little
    // for each line, the property the text once more; a layout made for
    // every line costs half as much again as all of that.
    EXPECT_LT(testsupport::heapInUse() - before, 10 * text.size());
    auto* edit = static_cast<QPlainTextEdit*>(mle.widget());
    EXPECT_EQ(edit->document()->blockCount(), 100001);
    EXPECT_EQ(mle.Text(), text);

    // Typing is taken from the widget when the program reads the text.
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
    // A keystroke at the end marks the property stale. Reading Text then pulls the widget's text
    // and clears the stale flag.
    uitest::key(edit, Qt::Key_X, "x");
    EXPECT_TRUE(mle.Text.stale());
    EXPECT_EQ(mle.Text(), text + "x");
    EXPECT_FALSE(mle.Text.stale());
    // A shorter text replaces the whole document, leaving two blocks.
    mle.Text = "short\r\nagain";
    EXPECT_EQ(edit->document()->blockCount(), 2);
    EXPECT_EQ(mle.Text(), "short\r\nagain");
}

TEST_F(Controls, MultiLineEditKeepsToThirtyCombiningMarksInARowHoweverTheTextComes)
{
    rt::MultiLineEdit& mle = *w->mle_1;
    auto* edit = static_cast<QPlainTextEdit*>(mle.widget());
    // U+0301, the combining acute accent, repeated n times.
    const auto acutes = [](int n) { return QString(QChar(0x0301)).repeated(n); };
    const auto utf8 = [](const QString& s) { return s.toStdString(); };
    // Puts the cursor `at` characters into the text.
    const auto cursorAt = [edit](int at) {
        QTextCursor c(edit->document());
        c.setPosition(at);
        edit->setTextCursor(c);
    };
    const auto typed = [edit](const QString& text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    };
    struct Case {
        const char* what;
        QString text;                     // in the box before
        int at;                           // where the cursor stands
        std::function<void()> act;        // what the user does there
        QString expected;
    };
    // Each case sets the text, places the cursor, acts there and checks that no run of marks
    // exceeds thirty. Examples: 20 plus an input method commit of 15 keeps 30; 10 plus a paste of
    // 40 inside the run keeps 30.
    const Case cases[] = {
        {"a key after thirty", "e" + acutes(30), 31, [edit] { uitest::key(edit, 0, QString(QChar(0x0301))); },
         "e" + acutes(30)},
        {"a key after twenty-nine", "e" + acutes(29), 30, [edit] { uitest::key(edit, 0, QString(QChar(0x0301))); },
         "e" + acutes(30)},
        {"an input method's text", "e" + acutes(20), 21, [&] { typed(acutes(15)); }, "e" + acutes(30)},
        {"a paste into the middle of a run", "a" + acutes(10) + "b", 6,
         [&] {
             QGuiApplication::clipboard()->setText(acutes(40));
             edit->paste();
         },
         "a" + acutes(30) + "b"},
        {"a paste of separate runs", "x", 1,
         [&] {
             // The limit applies per run. A base character or a line end starts a new count, so
             // y's 31 marks become 30 while z's 2 are kept.
             QGuiApplication::clipboard()->setText("y" + acutes(31) + "\nz" + acutes(2));
             edit->paste();
         },
         "xy" + acutes(30) + "\nz" + acutes(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mle.Text = utf8(c.text);
        cursorAt(c.at);
        c.act();
        EXPECT_EQ(edit->toPlainText(), c.expected);
    }
    // The program's own texts reach the box bounded the same way.
    mle.Text = utf8("e" + acutes(32767) + "\r\nx" + acutes(31));
    EXPECT_TRUE(mle.Text() == utf8("e" + acutes(30) + "\r\nx" + acutes(30)));
    edit->grab().save(testsupport::shotPath("ui_marks_bounded.png"));
}

TEST_F(Controls, MultiLineEditKeepsToAThousandAndTwentyFourEmojiALineHoweverTheTextComes)
{
    rt::MultiLineEdit& mle = *w->mle_1;
    auto* edit = static_cast<QPlainTextEdit*>(mle.widget());
    // U+1F468 lies outside the BMP, so each man takes two UTF-16 units. That is why cursor
    // positions below count 2 per emoji.
    const QString man = QString::fromUcs4(U"\U0001F468");
    // U+200D, the zero-width joiner.
    const QString joiner(QChar(0x200D));
    const auto men = [&](int n) { return man.repeated(n); };
    const auto utf8 = [](const QString& s) { return s.toStdString(); };
    const auto cursorAt = [edit](int at) {
        QTextCursor c(edit->document());
        c.setPosition(at);
        edit->setTextCursor(c);
    };
    struct Case {
        const char* what;
        QString text;              // in the box before
        int at;                    // where the cursor stands, in UTF-16 units
        std::function<void()> act; // what the user does there
        QString expected;
    };
    // 2049 lies just past a full line's 2,048 units and its LF, so the key lands on the new line,
    // which is not full. For the middle paste, the line holds 1,000 men, so only 24 more fit. All
    // 40 joiners are kept: 24 follow their men and 16 stand alone.
    const Case cases[] = {
        {"a key on a full line", "a" + men(1024), 1, [&] { uitest::key(edit, 0, man); }, "a" + men(1024)},
        {"a key on the line below", men(1024) + "\n", 2049, [&] { uitest::key(edit, 0, man); },
         men(1024) + "\n" + man},
        {"a key one short of full", men(1023), 0, [&] { uitest::key(edit, 0, man); }, men(1024)},
        {"a paste into the middle of a line", "a" + men(1000) + "b", 1 + 2 * 500,
         [&] {
             QGuiApplication::clipboard()->setText((man + joiner).repeated(40));
             edit->paste();
         },
         "a" + men(500) + (man + joiner).repeated(24) + joiner.repeated(16) + men(500) + "b"},
        {"a paste of several lines", "x", 1,
         [&] {
             QGuiApplication::clipboard()->setText(men(1100) + "\n" + men(5));
             edit->paste();
         },
         "x" + men(1024) + "\n" + men(5)},
        // Line separators end lines as LF does: 200 lines of 1,024 emoji
        // stay whole, each laid out on its own, and one of 1,030 keeps 1,024.
        {"a paste of lines joined by line separators", "", 0,
         [&] {
             QStringList full(200, men(1024));
             full[7] = men(1030);
             QGuiApplication::clipboard()->setText(full.join(QChar::LineSeparator));
             edit->paste();
         },
         QStringList(200, men(1024)).join(u'\n')},
        {"Shift+Enter on a full line", men(1024), 2048,
         [&] {
             uitest::key(edit, Qt::Key_Return, "\r", Qt::ShiftModifier);
             uitest::key(edit, 0, man);
         },
         men(1024) + "\n" + man},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mle.Text = utf8(c.text);
        cursorAt(c.at);
        c.act();
        EXPECT_TRUE(edit->toPlainText() == c.expected)
            << edit->toPlainText().size() << " UTF-16 units against " << c.expected.size();
        // Every line the box reads back is a line of the document.
        EXPECT_EQ(edit->document()->blockCount(), c.expected.count(u'\n') + 1);
    }
    // The program's own texts reach the box bounded the same way: 32 lines
    // of 32,768 characters of families keep 1,024 men a line.
    QString families;
    // Each group is four men and three joiners, seven code points. 4,681 groups plus one trailing
    // man make 32,768 code points a line.
    for (int i = 0; i < 4681; ++i)
        families += man + joiner + man + joiner + man + joiner + man;
    QString lines;
    for (int i = 0; i < 32; ++i)
        lines += families + man + "\r\n";
    mle.Text = utf8(lines);
    EXPECT_EQ(edit->document()->blockCount(), 33);
    // Trace: the first 256 groups reach 1,024 men. The other 4,425 groups keep only their three
    // joiners, and the trailing man is dropped.
    QString kept = (man + joiner + man + joiner + man + joiner + man).repeated(256) +
                   (joiner + joiner + joiner).repeated(4681 - 256);
    kept = kept + "\r\n";
    EXPECT_TRUE(mle.Text() == utf8(kept.repeated(32)));
    edit->grab().save(testsupport::shotPath("ui_emoji_bounded.png"));
    // Line separators in them end their lines.
    mle.Text = utf8(men(1030) + QChar::LineSeparator + men(3));
    EXPECT_EQ(edit->document()->blockCount(), 2);
    EXPECT_TRUE(mle.Text() == utf8(men(1024) + "\r\n" + men(3)));
}

TEST_F(Controls, ScrollBarRaisesLineupAndMovesOnlyWhenTheHandlerSetsPosition)
{
    auto* bar = static_cast<QScrollBar*>(w->vsb_zoom->widget());
    // Raises lineup while `answer` is false, so neither the property nor the slider moves from
    // 100.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(rt::Integer(w->vsb_zoom->Position), 100);
    EXPECT_EQ(bar->value(), 100);
    // vsb_zoom_t has no handler for this action, and the bar still stays at 100.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd); // no handler: nothing
    EXPECT_EQ(bar->value(), 100);
    w->vsb_zoom->answer = true;
    // With `answer` set, the handler lowers the position itself to 99. Both log entries say 100
    // because the handler logs before it moves.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 99);
    EXPECT_EQ(events, (std::vector<std::string>{"lineup at 100", "lineup at 100"}));
}

// Notes the objects made with a text box as their parent: a drag of its text
// is one (a QDrag), made when the drag starts.
class ChildLog : public QObject {
public:
    // Every child added while the filter is installed, held through QPointer so that an entry
    // turns null if its object is destroyed.
    std::vector<QPointer<QObject>> made;
    bool dragMade() const
    {
        for (const QPointer<QObject>& o : made)
            if (qobject_cast<QDrag*>(o.data()))
                return true;
        return false;
    }

protected:
    // Records ChildAdded events and then defers to QObject's handling, so the watched widget still
    // receives every event.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded)
            made.emplace_back(static_cast<QChildEvent*>(e)->child());
        return QObject::eventFilter(watched, e);
    }
};

TEST_F(Controls, APressOnSelectedTextSelectsFromThereAndNeverDragsIt)
{
    const QString text = QStringLiteral("Track one, track two, track three");
    // Each box: the widget that takes the mouse, the point of a character
    // there, the selection as (anchor, position), and selecting all.
    struct Box {
        const char* name;
        QWidget* mouse;
        std::function<QPoint(int)> pointOf;
        std::function<std::pair<int, int>()> selection;
        std::function<void()> selectAll;
        // How far below the line the move goes: out of the multi-line box.
        int below;
    };
    auto* mle = static_cast<QPlainTextEdit*>(w->mle_1->widget());
    w->mle_1->Text = text.toStdString();
    // The editable drop-down's line edit is what takes the mouse for ddlb_url.
    auto* line = static_cast<QComboBox*>(w->ddlb_url->widget())->lineEdit();
    ASSERT_NE(line, nullptr);
    line->setText(text);
    const std::vector<Box> boxes = {
        {"multi-line edit", mle->viewport(),
         [mle](int n) {
             QTextCursor c(mle->document());
             c.setPosition(n);
             return mle->cursorRect(c).center();
         },
         [mle] { return std::make_pair(mle->textCursor().anchor(), mle->textCursor().position()); },
         [mle] { mle->selectAll(); }, 40},
        {"editable drop-down", line,
         [line](int n) {
             line->setCursorPosition(n);
             return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
         },
         [line] {
             const int start = line->selectionStart(), end = line->selectionEnd();
             const int at = line->cursorPosition();
             return start < 0 ? std::make_pair(at, at) : std::make_pair(at == start ? end : start, at);
         },
         [line] { line->selectAll(); }, 0},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        ChildLog children;
        // The filter goes on both the mouse widget and its parent, so a drag object parented to
        // either one is noted.
        box.mouse->installEventFilter(&children);
        box.mouse->parentWidget()->installEventFilter(&children);
        // Both points are taken before the presses, because pointOf moves the line edit's cursor
        // as a side effect.
        const QPoint from = box.pointOf(6), to = box.pointOf(20);
        // A press and a release on the selection place the caret there.
        box.selectAll();
        uitest::click(box.mouse, from);
        EXPECT_EQ(box.selection(), std::make_pair(6, 6));
        // A press on the selection and a move far beyond the drag distance
        // select from the press, with no drag started.
        box.selectAll();
        uitest::mouse(box.mouse, QEvent::MouseButtonPress, from);
        uitest::mouse(box.mouse, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        uitest::mouse(box.mouse, QEvent::MouseMove, to + QPoint(0, box.below), Qt::NoButton, Qt::LeftButton);
        EXPECT_FALSE(children.dragMade());
        // The anchor stays at the press point (6) and the selection grows at least to character
        // 20, showing the move selected text rather than dragging it.
        EXPECT_EQ(box.selection().first, 6);
        EXPECT_GE(box.selection().second, 20);
        uitest::mouse(box.mouse, QEvent::MouseButtonRelease, to + QPoint(0, box.below), Qt::LeftButton,
                      Qt::NoButton);
        uitest::settle();
        EXPECT_FALSE(children.dragMade());
        // Shift with the press still extends the selection.
        box.selectAll();
        {
            // Built by hand because the uitest::mouse calls used here pass no keyboard modifier,
            // and this press needs Shift.
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(from), QPointF(box.mouse->mapToGlobal(from)),
                          Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(box.mouse, &e);
            uitest::mouse(box.mouse, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
        }
        // selectAll anchors at 0, and Shift moves only the cursor end to 6.
        EXPECT_EQ(box.selection(), std::make_pair(0, 6));
        box.mouse->removeEventFilter(&children);
        box.mouse->parentWidget()->removeEventFilter(&children);
    }
}

TEST_F(Controls, DropDownRaisesModifiedOnlyForConfirmedUserInput)
{
    ddlb_t& url = *w->ddlb_url;
    url.AddItem("C:\\help\\index.htm");
    // Setting Text and selecting an item from the program log nothing, as the empty `events` check
    // confirms.
    url.Text = "";                 // program assignments raise nothing
    url.SelectItem(1);
    EXPECT_EQ(url.Text(), "C:\\help\\index.htm");
    EXPECT_TRUE(events.empty());

    auto* combo = static_cast<QComboBox*>(url.widget());
    QLineEdit* edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    // The key replaces the selected text with "x". No event yet, because typing alone does not
    // confirm a change.
    uitest::key(edit, Qt::Key_X, "x");
    EXPECT_TRUE(events.empty());   // typing alone is not a confirmed change
    // Return confirms the typed text and logs "modified x". A second Return with nothing changed
    // adds no entry.
    uitest::key(edit, Qt::Key_Return);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "modified x");
    size_t count = events.size();
    uitest::key(edit, Qt::Key_Return); // nothing new to confirm
    EXPECT_EQ(events.size(), count);

    // A list-only drop-down: a choice with the keyboard is a user choice.
    events.clear();
    ddlb_t& type = *w->ddlb_type;
    type.AddItem("1.data");
    type.AddItem("2.music");
    type.SelectItem(1);
    EXPECT_TRUE(events.empty());
    // FindItem finds "2.music" at index 2.
    EXPECT_EQ(type.FindItem("2", 0), 2);
    // Down moves the list-only drop-down from item 1 to 2 and logs selectionchanged before
    // modified.
    uitest::key(type.widget(), Qt::Key_Down);
    EXPECT_EQ(events, (std::vector<std::string>{"selectionchanged 2", "modified 2.music"}));
}

TEST_F(Controls, TreeViewPopulatesAnItemOnceAtItsFirstExpansion)
{
    rt::TreeView& tv = *w->tv_1;
    rt::TreeViewItem drive;
    drive.Label = "C:";
    drive.Data = "C:";
    drive.Children = true;
    // Parent 0 inserts at the top level and returns a positive handle. Children = true makes the
    // item expandable before it has any child.
    rt::Long root = tv.InsertItemLast(0, drive);
    ASSERT_GT(root, 0);
    tv.ExpandItem(root);
    tv.CollapseItem(root);
    // Two expansions around a collapse must request population only once.
    tv.ExpandItem(root);
    EXPECT_EQ(events, (std::vector<std::string>{"populate " + std::to_string(root)}));
    // The lookup gives the handle of the child that itempopulate added.
    rt::Long child = tv.FindItem(4, root);
    rt::TreeViewItem got;
    ASSERT_EQ(tv.GetItem(child, got), 1);
    EXPECT_EQ(got.Label, "child");
    // The child sits one level below a top-level item, so its Level is 2.
    EXPECT_EQ(got.Level, 2);
    events.clear();
    tv.SelectItem(child);
    // Old handle 0 means nothing was selected before.
    EXPECT_EQ(events, (std::vector<std::string>{"tv changed 0>" + std::to_string(child)}));
    // An unknown handle returns -1.
    EXPECT_EQ(tv.GetItem(999, got), -1);
}

TEST_F(Controls, ListViewSortsByColumnTextAndReportsHeaderClicks)
{
    rt::ListView& lv = *w->lv_1;
    lv.AddColumn("name", rt::AlignLeft, 137);
    lv.AddColumn("size", rt::AlignCenter, 137);
    for (auto [n, s] : {std::pair{"b", "9"}, std::pair{"a", "10"}, std::pair{"c", "100"}}) {
        rt::Integer row = lv.AddItem(n, 1);
        lv.SetItem(row, 2, s);
    }
    // Sorts by column 2 ascending as text: "10" < "100" < "9".
    lv.Sort(rt::Ascending, 2);
    std::string label;
    std::string order;
    for (rt::Integer i = 1; i <= lv.TotalItems(); ++i) {
        lv.GetItem(i, 2, label);
        order += label + " ";
    }
    EXPECT_EQ(order, "10 100 9 "); // text order, not number order
    auto* table = static_cast<QTreeWidget*>(lv.widget());
    // Header sections count from 0, so clicking section 1 reports column 2.
    emit table->header()->sectionClicked(1);
    EXPECT_EQ(events, (std::vector<std::string>{"columnclick 2"}));
    lv.DeleteColumns();
    lv.DeleteItems();
    EXPECT_EQ(lv.TotalColumns(), 0);
    EXPECT_EQ(lv.TotalItems(), 0);
}

// Rows are numbered with longs: the last rows of a list longer than a 16-bit
// count are added, read, written, sorted and deleted like the first.
TEST_F(Controls, ListViewRowsPastThe16BitCount)
{
    rt::ListView& lv = *w->lv_1;
    lv.AddColumn("name", rt::AlignLeft, 137);
    lv.AddColumn("rank", rt::AlignLeft, 137);
    // The counts straddle 32,767, the largest signed 16-bit value, so the last rows lie past it.
    for (rt::Long count : {32767L, 32768L, 40000L}) {
        SCOPED_TRACE(count);
        // Clears the rows from the previous count before refilling.
        lv.DeleteItems();
        rt::Long last = 0;
        for (rt::Long i = 1; i <= count; ++i) {
            last = lv.AddItem("r" + std::to_string(i), 1);
            lv.SetItem(last, 2, std::to_string(count - i));
        }
        EXPECT_EQ(last, count);
        EXPECT_EQ(lv.TotalItems(), count);
        std::string cell;
        ASSERT_EQ(lv.GetItem(count, 1, cell), 1);
        EXPECT_EQ(cell, "r" + std::to_string(count));
        // Reading or writing one row past the end returns -1.
        EXPECT_EQ(lv.GetItem(count + 1, 1, cell), -1);
        EXPECT_EQ(lv.SetItem(count + 1, 1, "x"), -1);

        // The rank column in reverse order of value turns the rows round.
        lv.Sort(rt::Ascending, 2,
                [](const std::string& a, const std::string& b) { return std::stol(a) < std::stol(b); });
        ASSERT_EQ(lv.GetItem(1, 1, cell), 1);
        EXPECT_EQ(cell, "r" + std::to_string(count));
        ASSERT_EQ(lv.GetItem(count, 1, cell), 1);
        EXPECT_EQ(cell, "r1");

        // Deleting the last row returns 1 and leaves count − 1 rows.
        EXPECT_EQ(lv.DeleteItem(count), 1);
        EXPECT_EQ(lv.TotalItems(), count - 1);
    }
}

} // namespace

namespace {
TEST_F(Controls, TabStripShowsTheSelectedTabInItsColours)
{
    tab_1_t& tab = *w->tab_1;
    tab.tabpage_1->TabBackColor = 0x00C08080; // RGB(128,128,192)
    tab.tabpage_2->TabBackColor = 0x00E6E6E6;
    tab.tabpage_1->BackColor = 0x00C08080;
    // The whole window is grabbed, so tab points must be mapped from tab coordinates into window
    // coordinates.
    QImage shot = w->widget()->grab().toImage();
    shot.save(testsupport::shotPath("ui_controls.png"));
    auto boxes = tab.layoutTabs();
    // The tab widget's top-left corner in the window, added to each tab box point below.
    QPoint origin = tab.widget()->mapTo(w->widget(), QPoint(0, 0));
    // The right end of the selected tab and of the other one (text-free).
    QPoint sel = origin + QPoint(boxes[1].rect.right() - 3, boxes[1].rect.center().y());
    // boxes[1] is tabpage_1, which is selected, and boxes[2] is tabpage_2. 0x00E6E6E6 has 0xE6
    // (230) in each channel.
    QPoint other = origin + QPoint(boxes[2].rect.right() - 3, boxes[2].rect.center().y());
    EXPECT_EQ(shot.pixelColor(sel), QColor(128, 128, 192));
    EXPECT_EQ(shot.pixelColor(other), QColor(230, 230, 230));
}
} // namespace
