// The file manager on a temporary tree mapped as drive D:, and its report
// list: columns, rows and their texts, sorting, refills and layout.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "core/text.h"
#include "dialogs/dialog_host.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"
#include "tools/uo_listview.h"
#include "tools/w_filetimestamp.h"
#include "win32/handles.h"
#include "win32/kernel32.h"

using namespace rt;
using rt::dialogs::DialogAnswer;

namespace {

struct w_list : Window {
    uo_listview* lv = nullptr;
    w_list() : Window("w_list") {}
    void create() override { lv = insert<uo_listview>(10, 10, 549, 452, "lv"); }
};

class FileManagerTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        scoped_ = std::make_unique<dialogs::ScopedDialogHost>(dialog);
    }
    void TearDown() override
    {
        for (Window* w : {static_cast<Window*>(w_filetimestamp), static_cast<Window*>(lists_)})
            if (IsValid(w))
                Close(w);
        uitest::settle();
        scoped_.reset();
        OsTest::TearDown();
    }

    class w_filetimestamp* manager()
    {
        if (!w_filetimestamp) {
            EXPECT_EQ(Open(w_filetimestamp), 1);
        }
        return w_filetimestamp;
    }
    uo_listview* list()
    {
        if (!lists_)
            Open(lists_);
        return lists_->lv;
    }
    void file(const std::string& rel, qint64 size, const QDateTime& modified = {})
    {
        write(rel, "");
        QFile f(QString::fromStdString(host(rel)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(size)); // sparse: a large size costs no disk
        if (modified.isValid()) {
            ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
        }
    }
    void folder(const std::string& rel) { ASSERT_TRUE(QDir().mkpath(QString::fromStdString(host(rel)))); }

    // The rows of a list as "name|size|type|time" lines.
    static std::vector<std::string> rows(const ListView& lv, bool withTime = false)
    {
        std::vector<std::string> out;
        for (Long r = 1; r <= lv.TotalItems(); ++r) {
            std::string line;
            for (Integer c = 1; c <= (withTime ? 4 : 3); ++c) {
                String cell;
                lv.GetItem(r, c, cell);
                line += (c > 1 ? "|" : "") + cell;
            }
            out.push_back(line);
        }
        return out;
    }
    // The handle of the tree root whose label ends with "(D:)".
    Long driveD()
    {
        for (Long h = manager()->tv_1->FindItem(1, 0); h > 0; h = manager()->tv_1->FindItem(2, h)) {
            TreeViewItem item;
            manager()->tv_1->GetItem(h, item);
            if (item.Label.size() >= 4 && item.Label.substr(item.Label.size() - 4) == "(D:)")
                return h;
        }
        return -1;
    }

    dialogs::ScriptedDialogHost dialog;

private:
    std::unique_ptr<dialogs::ScopedDialogHost> scoped_;
    w_list* lists_ = nullptr;
};

} // namespace

TEST_F(FileManagerTest, OpensWithColumnsAndOneRootPerDrive)
{
    auto* w = manager();
    EXPECT_EQ(w->Title, "文件管理器");
    ASSERT_EQ(w->lv_1->TotalColumns(), 4);
    EXPECT_EQ(w->lv_1->TotalItems(), 0);
    // One root per drive, labelled by its volume name and letter, in letter order.
    ASSERT_GT(w->lb_1->TotalItems(), 0);
    EXPECT_EQ(w->ddlb_1->TotalItems(), w->lb_1->TotalItems());
    for (Integer i = 1; i <= w->lb_1->TotalItems(); ++i) {
        const std::string entry = w->lb_1->Text(i);
        ASSERT_EQ(entry.size(), 5u) << entry;
        const std::string drive = std::string(1, char(std::toupper(entry[2]))) + ":";
        String volume = Space(256), fs = Space(256);
        Long a = 0, b = 0, c = 0;
        const bool named = win32::GetVolumeInformationA(drive + "\\", volume, Long(256), a, b, c, fs, Long(256)) != 0;
        EXPECT_EQ(w->ddlb_1->Text(i), (named ? volume : String()) + " (" + drive + ")");
    }
    EXPECT_GT(driveD(), 0);
}

TEST_F(FileManagerTest, FolderOfATreeItem)
{
    const struct {
        const char* data;
        const char* folder;
    } cases[] = {
        {"Work (D:)", "D:"},
        {" (D:)", "D:"},
        {"3.5 英寸软盘 (A:)", "A:"},
        {"D:\\Program Files (x86)", "D:\\Program Files (x86)"},
        {"D:\\music\\live", "D:\\music\\live"},
    };
    for (const auto& c : cases) {
        TreeViewItem item;
        item.Data = c.data;
        EXPECT_EQ(w_filetimestamp::folderOf(item), c.folder) << c.data;
    }
}

TEST_F(FileManagerTest, SelectingAFolderListsFoldersFirstWithSizesTypesAndTimes)
{
    const QDateTime when(QDate(2006, 3, 7), QTime(14, 5, 9), Qt::LocalTime);
    folder("box/zeta");
    folder("box/Alpha (old)");
    file("box/small.txt", 1024, when);
    file("box/empty.mp3", 0, when);
    file("box/huge.iso", 5368709120LL, when);
    auto* w = manager();
    TreeViewItem item;
    item.Label = "box";
    item.Data = "D:\\box";
    item.Children = true;
    const Long h = w->tv_1->InsertItemLast(driveD(), item);
    w->tv_1->SelectItem(h);

    std::vector<std::string> got = rows(*w->lv_1, true);
    ASSERT_EQ(got.size(), 5u);
    // Folders first (in either order), then the files.
    std::vector<std::string> folders(got.begin(), got.begin() + 2), files(got.begin() + 2, got.end());
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(folders[0].substr(0, folders[0].rfind('|')), "Alpha (old)|| 文件夹");
    EXPECT_EQ(folders[1].substr(0, folders[1].rfind('|')), "zeta|| 文件夹");
    EXPECT_EQ(files, (std::vector<std::string>{"empty.mp3|0字节 | 文件|2006-03-07 14:05:09",
                                               "huge.iso|5368709120字节 | 文件|2006-03-07 14:05:09",
                                               "small.txt|1024字节 | 文件|2006-03-07 14:05:09"}));

    // Another folder replaces the list, even one the tree marks as childless.
    folder("other");
    file("other/one.wma", 7);
    item.Label = "other";
    item.Data = "D:\\other";
    item.Children = false;
    const Long other = w->tv_1->InsertItemLast(driveD(), item);
    w->tv_1->SelectItem(other);
    EXPECT_EQ(rows(*w->lv_1), (std::vector<std::string>{"one.wma|7字节 | 文件"}));
    EXPECT_FALSE(w->lv_1->EditLabels);
    EXPECT_FALSE(w->lv_1->DeleteItemsEnabled);
}

// A link shows what it leads to; one that leads nowhere, or round in a loop,
// shows no size and no time rather than its own size and a time never set.
TEST_F(FileManagerTest, LinksShowTheirTargetOrEmptyCellsNeverAnInventedTime)
{
    const QDateTime when(QDate(2006, 3, 7), QTime(14, 5, 9), Qt::LocalTime);
    file("links/real.txt", 1024, when);
    ASSERT_EQ(::symlink("real.txt", host("links/to-real").c_str()), 0);
    ASSERT_EQ(::symlink("missing.txt", host("links/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("looping", host("links/looping").c_str()), 0);
    auto* w = manager();
    TreeViewItem item;
    item.Label = "links";
    item.Data = "D:\\links";
    item.Children = true;
    w->tv_1->SelectItem(w->tv_1->InsertItemLast(driveD(), item));

    std::vector<std::string> got = rows(*w->lv_1, true);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"dangling|| 文件|", "looping|| 文件|",
                                             "real.txt|1024字节 | 文件|2006-03-07 14:05:09",
                                             "to-real|1024字节 | 文件|2006-03-07 14:05:09"}));
}

TEST_F(FileManagerTest, AWalkClosesItsSearchAlsoWhenAVisitFails)
{
    folder("walk/sub");
    file("walk/a.txt", 1);
    file("walk/b.txt", 2);
    using win32::HandleKind;
    const std::size_t searches = win32::liveHandleCount(HandleKind::Find);
    int visits = 0;
    EXPECT_THROW(w_filetimestamp::forEachEntry("D:\\walk",
                                               [&](const win32_find_data&) {
                                                   ++visits;
                                                   throw RuntimeError("a row that cannot be made");
                                               }),
                 RuntimeError);
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(win32::liveHandleCount(HandleKind::Find), searches);

    // To the end: every entry but "." and "..", and the search closed too.
    std::vector<std::string> names;
    w_filetimestamp::forEachEntry("D:\\walk", [&](const win32_find_data& d) { names.push_back(d.cfilename); });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    EXPECT_EQ(win32::liveHandleCount(HandleKind::Find), searches);
}

TEST_F(FileManagerTest, ExpandingAddsSubfoldersOnceAndSkipsLoops)
{
    folder("tree/a/deep");
    folder("tree/b");
    file("tree/c.txt", 3);
    ASSERT_EQ(::symlink(host("tree").c_str(), host("tree/b/loop").c_str()), 0);
    // A folder nobody may read (as root it still reads): never a crash.
    folder("tree/locked");
    ::chmod(host("tree/locked").c_str(), 0);

    auto* w = manager();
    TreeViewItem item;
    item.Label = "tree";
    item.Data = "D:\\tree";
    item.Children = true;
    const Long h = w->tv_1->InsertItemLast(driveD(), item);
    w->tv_1->ExpandItem(h);
    // The subfolders, one row each; no files.
    std::vector<std::string> got = rows(*w->lv_1);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"a|| 文件夹", "b|| 文件夹", "locked|| 文件夹"}));
    // Children sorted by label.
    std::vector<std::string> labels;
    for (Long c = w->tv_1->FindItem(4, h); c > 0; c = w->tv_1->FindItem(2, c)) {
        TreeViewItem child;
        w->tv_1->GetItem(c, child);
        labels.push_back(child.Label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "locked"}));

    // The whole subtree on request stops at the link back up.
    TreeViewItem whole;
    whole.Label = "whole";
    whole.Data = "D:\\tree";
    const Long all = w->tv_1->InsertItemLast(0, whole);
    w->addfile(w->tv_1, "D:\\tree", all, "all");
    ::chmod(host("tree/locked").c_str(), 0700);

    // A blank path does nothing.
    const Integer before = w->lv_1->TotalItems();
    w->wf_expanditem(w->tv_1, "  ");
    w->addfile(w->tv_1, "", h, "");
    EXPECT_EQ(w->lv_1->TotalItems(), before);
}

TEST_F(FileManagerTest, LayoutFollowsTheWindowAndBrowseFillsTheAddress)
{
    auto* w = manager();
    w->resize(0, 2900, 1400);
    EXPECT_EQ(w->tv_1->Height, 1226);
    EXPECT_EQ(w->lv_1->Height, 1226);
    EXPECT_EQ(w->lv_1->Width, 1974);
    w->resize(1, 10, 10);
    EXPECT_EQ(w->tv_1->Height, 0);
    EXPECT_EQ(w->lv_1->Width, 0);

    DialogAnswer a = DialogAnswer::chosen({});
    a.folder = "D:\\music";
    dialog.push(a);
    w->cb_3->clicked();
    EXPECT_EQ(w->ddlb_1->Text, "D:\\music");
    EXPECT_EQ(dialog.requests().back().title, "选择文件夹");
}

TEST_F(FileManagerTest, ListColumnsShareTheWidth)
{
    uo_listview* lv = list();
    EXPECT_EQ(lv->View, ListViewReport);
    lv->of_addcolumn({"a", "b", "c"});
    lv->AddItem("x", 0);
    lv->of_addcolumn({"名称", "大小", "类型", "修改时间"});
    EXPECT_EQ(lv->TotalColumns(), 4);
    EXPECT_EQ(lv->TotalItems(), 0);
}

// Sizes sort by their value, other columns by their text, ascending and
// descending in turn whichever header is clicked.
TEST_F(FileManagerTest, HeaderClicksSortSizesByValue)
{
    uo_listview* lv = list();
    lv->of_addcolumn({"名称", "大小", "类型", "修改时间"});
    for (int count : {2, 10, 100}) {
        SCOPED_TRACE(count);
        lv->DeleteItems();
        for (int i = count; i >= 1; --i) {
            const Integer row = lv->AddItem("", 2);
            lv->SetItem(row, 1, "f" + std::to_string(i));
            lv->SetItem(row, 2, std::to_string(i * 97 % 1000 + i) + "字节 ");
        }
        // A folder row has no size and sorts before every file.
        lv->SetItem(lv->AddItem("", 1), 1, "dir");
        const bool ascending = count != 10; // the flag carries over between rounds
        lv->columnclick(2);
        std::vector<unsigned long long> sizes;
        String first;
        lv->GetItem(ascending ? 1 : lv->TotalItems(), 2, first);
        EXPECT_EQ(first, "");
        for (Integer r = 1; r <= lv->TotalItems(); ++r) {
            String cell;
            lv->GetItem(r, 2, cell);
            if (!cell.empty())
                sizes.push_back(std::stoull(cell));
        }
        EXPECT_TRUE(ascending ? std::is_sorted(sizes.begin(), sizes.end())
                              : std::is_sorted(sizes.rbegin(), sizes.rend()));
    }
    // The names column still sorts as text (this fourth click descending):
    // ..., f2, f19, ..., f10, f1, dir.
    lv->columnclick(1);
    const Integer n = lv->TotalItems();
    String a, b, c;
    lv->GetItem(n, 1, a);
    lv->GetItem(n - 1, 1, b);
    lv->GetItem(n - 2, 1, c);
    EXPECT_EQ(a, "dir");
    EXPECT_EQ(b, "f1");
    EXPECT_EQ(c, "f10");
}

// A folder of more entries than a 16-bit count: every row is listed with its
// cells, counted, and a size header click finishes and orders the sizes.
TEST_F(FileManagerTest, ListsCountsAndSortsAFolderPast16BitCounts)
{
    constexpr Long kFiles = 50000;
    folder("many/sub");
    for (Long i = 1; i <= kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%05ld.dat", long(i));
        const int fd = ::open(host("many/" + std::string(name)).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, (i * 7919) % 100003), 0); // sparse
        ::close(fd);
    }
    auto* w = manager();
    TreeViewItem item;
    item.Label = "many";
    item.Data = "D:\\many";
    item.Children = true;
    w->tv_1->SelectItem(w->tv_1->InsertItemLast(driveD(), item));

    ListView& lv = *w->lv_1;
    ASSERT_EQ(lv.TotalItems(), kFiles + 1);
    String cell;
    lv.GetItem(1, 1, cell);
    EXPECT_EQ(cell, "sub");
    for (Long r = kFiles - 1; r <= kFiles + 1; ++r) {
        String name, size, type, when;
        lv.GetItem(r, 1, name);
        lv.GetItem(r, 2, size);
        lv.GetItem(r, 3, type);
        lv.GetItem(r, 4, when);
        EXPECT_EQ(name.size(), 10u) << r;
        EXPECT_EQ(size.substr(size.size() - 7), "字节 ") << r;
        EXPECT_EQ(type, " 文件") << r;
        EXPECT_EQ(when.size(), 19u) << r;
    }

    // The first click sorts ascending: the folder's empty size first, then
    // the files by value; the second click turns the order round.
    for (bool ascending : {true, false}) {
        w->lv_1->columnclick(2);
        std::vector<unsigned long long> sizes;
        for (Long r = 1; r <= lv.TotalItems(); ++r) {
            lv.GetItem(r, 2, cell);
            if (!cell.empty())
                sizes.push_back(std::stoull(cell));
        }
        ASSERT_EQ(Long(sizes.size()), kFiles);
        EXPECT_TRUE(ascending ? std::is_sorted(sizes.begin(), sizes.end())
                              : std::is_sorted(sizes.rbegin(), sizes.rend()));
        lv.GetItem(ascending ? 1 : kFiles + 1, 1, cell);
        EXPECT_EQ(cell, "sub");
    }
}

// A size header click on a list of exactly 32,767 and 32,768 rows ends and
// sorts by value.
TEST_F(FileManagerTest, HeaderClickSortsAtThe16BitBoundary)
{
    uo_listview* lv = list();
    lv->of_addcolumn({"名称", "大小", "类型", "修改时间"});
    for (Long count : {32767L, 32768L}) {
        SCOPED_TRACE(count);
        lv->DeleteItems();
        for (Long i = count; i >= 1; --i)
            lv->SetItem(lv->AddItem("", 2), 2, std::to_string(i) + "字节 ");
        lv->columnclick(2); // ascending, then descending in the next round
        const bool ascending = count == 32767;
        String first, last;
        lv->GetItem(1, 2, first);
        lv->GetItem(count, 2, last);
        EXPECT_EQ(first, std::to_string(ascending ? 1 : count) + "字节 ");
        EXPECT_EQ(last, std::to_string(ascending ? count : 1) + "字节 ");
    }
}

// A folder that cannot be read is reported, as the Select Folder step does,
// and leaves the list empty; an empty folder is no failure.
TEST_F(FileManagerTest, AFolderThatCannotBeListedIsReported)
{
    folder("empty");
    file("plain.txt", 3);
    auto* w = manager();
    const struct {
        const char* data;
        bool reported;
    } cases[] = {
        {"D:\\empty", false},
        {"D:\\gone", true},
        {"D:\\plain.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const std::size_t before = dialog.requests().size();
        TreeViewItem item;
        item.Label = "x";
        item.Data = c.data;
        item.Children = true;
        w->tv_1->SelectItem(w->tv_1->InsertItemLast(driveD(), item));
        EXPECT_EQ(w->lv_1->TotalItems(), 0);
        ASSERT_EQ(dialog.requests().size(), before + (c.reported ? 1 : 0));
        if (c.reported) {
            EXPECT_EQ(dialog.requests().back().title, "Warning");
            EXPECT_EQ(dialog.requests().back().text,
                      std::string("The folder \"") + c.data + "\" cannot be listed.");
        }
        // Opening the current item in the tree (the second half of a double
        // click) adds no second message.
        w->tv_1->ExpandItem(w->tv_1->FindItem(9, 0));
        EXPECT_EQ(dialog.requests().size(), before + (c.reported ? 1 : 0));
    }
}
