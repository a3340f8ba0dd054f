// n_fileprop: the recursive search on a tree with a symbolic-link loop,
// attributes, the folder icon, the shell's file operations and the drives.
#include <QFile>

#include <set>
#include <string>
#include <vector>

#include "os/files.h"
#include "os/profile.h"
#include "services/n_fileprop.h"
#include "services/services_fixture.h"
#include "win32/kernel32.h"

using namespace rt;
using namespace rt::dialogs;

namespace {

class Fileprop : public ServiceTest {
protected:
    // The labels of the list view's items, in order.
    std::vector<std::string> items()
    {
        std::vector<std::string> labels;
        for (Integer i = 1; i <= window()->lv_1->TotalItems(); ++i) {
            String label;
            window()->lv_1->GetItem(i, 1, label);
            labels.push_back(label);
        }
        return labels;
    }

    // A tree with files of every kind, folders that the pattern does not
    // match, names with brackets and a link back to the top.
    void makeTree()
    {
        write("tree/a.txt", "x");
        write("tree/b.txt", "x");
        write("tree/[br].txt", "x");
        write("tree/[zz]", "x");
        write("tree/skip.doc", "x");
        write("tree/sub1/c.txt", "x");
        write("tree/sub1/deep/d.txt", "x");
        write("tree/sub2/e.txt", "x");
        write("tree/we[ir]d/f.txt", "x");
        ASSERT_TRUE(QFile::link(QString::fromStdString(host("tree")), QString::fromStdString(host("tree/sub2/loop"))));
    }
};

} // namespace

TEST_F(Fileprop, SearchListsFilesDepthFirstWithoutFollowingLinks)
{
    makeTree();
    n_fileprop inv;
    w_services* w = window();
    ASSERT_EQ(inv.of_searchfile("D:\\tree", "*.txt", w->lv_1, w->lb_file, w->st_status), 1u);
    std::vector<std::string> found = items();
    ASSERT_EQ(found.size(), 7u);
    // The folder's own files first, then each subfolder's tree in turn.
    EXPECT_EQ(std::set<std::string>(found.begin(), found.begin() + 3),
              (std::set<std::string>{"D:\\tree\\a.txt", "D:\\tree\\b.txt", "D:\\tree\\[br].txt"}));
    EXPECT_EQ(std::vector<std::string>(found.begin() + 3, found.end()),
              (std::vector<std::string>{"D:\\tree\\sub1\\c.txt", "D:\\tree\\sub1\\deep\\d.txt",
                                        "D:\\tree\\sub2\\e.txt", "D:\\tree\\we[ir]d\\f.txt"}));
    EXPECT_EQ(String(w->st_status->Text), "D:\\tree\\we[ir]d\\");
    // The list box holds the listing of the last folder entered.
    EXPECT_EQ(w->lb_file->ItemText(w->lb_file->TotalItems()), "f.txt");

    // A final backslash gives the same items; a second search adds to the first.
    ASSERT_EQ(inv.of_searchfile("D:\\tree\\", "*.txt", w->lv_1, w->lb_file), 1u);
    std::vector<std::string> twice = items();
    ASSERT_EQ(twice.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(twice.begin() + 7, twice.end()), found);

    // Every file kind; a file named like a folder entry is a file.
    w->lv_1->DeleteItems();
    write("tree/sub1/.hidden", "x");
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(host("tree/sub1/c.txt")), QFileDevice::ReadOwner));
    inv.of_searchfile("D:\\tree\\sub1", "*", w->lv_1, w->lb_file);
    const std::vector<std::string> all = items();
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              (std::set<std::string>{"D:\\tree\\sub1\\.hidden", "D:\\tree\\sub1\\c.txt",
                                     "D:\\tree\\sub1\\deep\\d.txt"}));
    w->lv_1->DeleteItems();
    inv.of_searchfile("D:\\tree", "[zz]", w->lv_1, w->lb_file);
    EXPECT_EQ(items(), std::vector<std::string>{"D:\\tree\\[zz]"});

    // A folder that cannot be listed adds nothing.
    EXPECT_EQ(inv.of_searchfile("D:\\missing", "*", w->lv_1, w->lb_file), 1u);
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(Fileprop, AStopEndsTheSearchAndOnlyOneSearchRunsAtATime)
{
    makeTree();
    n_fileprop inv, other;
    w_services* w = window();

    // A stop that arrives while the search lets events run: nothing more is listed.
    PostedQueue::post([&] { other.of_stopfilesearch(); });
    EXPECT_EQ(inv.of_searchfile("D:\\tree", "*.txt", w->lv_1, w->lb_file), 0u);
    EXPECT_TRUE(items().empty());

    // The next search starts afresh; one started from inside it is refused.
    ULong nested = 99;
    PostedQueue::post([&] { nested = other.of_searchfile("D:\\tree", "*.txt", w->lv_1, w->lb_file); });
    EXPECT_EQ(inv.of_searchfile("D:\\tree", "*.txt", w->lv_1, w->lb_file), 1u);
    EXPECT_EQ(nested, 0u);
    EXPECT_EQ(items().size(), 7u);
}

TEST_F(Fileprop, AttributesAreReadBitByBitAndFailureIsReported)
{
    write("plain.txt", "x");
    write("flags.txt", "x");
    mkdir("folder");
    ASSERT_TRUE(QFile::link(QString::fromStdString(host("plain.txt")), QString::fromStdString(host("link.txt"))));
    n_fileprop inv;
    Boolean archive, readonly, hidden, system, directory;
    auto read = [&](const std::string& name) {
        ULong rc = inv.of_getfileattribute("D:\\" + name, archive, readonly, hidden, system, directory);
        return std::make_pair(rc, std::vector<bool>{archive, readonly, hidden, system, directory});
    };
    using Flags = std::vector<bool>;
    EXPECT_EQ(read("folder"), std::make_pair(1u, Flags{false, false, false, false, true}));
    EXPECT_EQ(read("missing.txt"), std::make_pair(0xFFFFFFFFu, Flags{false, false, false, false, false}));
    // A link is a reparse point: that bit reads as no flag at all.
    EXPECT_EQ(read("link.txt"), std::make_pair(1u, Flags{true, false, false, false, false}));

    struct Case {
        bool archive, readonly, hidden, system;
        ULong stored;
        std::pair<ULong, Flags> read;
    };
    const std::vector<Case> cases = {
        {true, true, false, false, 33, {1, {true, true, false, false, false}}},
        {false, false, true, false, 2, {1, {false, false, true, false, false}}},
        {false, true, false, false, 1, {1, {false, true, false, false, false}}},
        {false, false, false, true, 4, {1, {false, false, false, true, false}}},
        {false, false, false, false, 128, {128, {false, false, false, false, false}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(inv.of_setfileattribute("D:\\flags.txt", c.archive, c.readonly, c.hidden, c.system), 1u);
        EXPECT_EQ(win32::GetFileAttributesA("D:\\flags.txt"), c.stored);
        EXPECT_EQ(read("flags.txt"), c.read);
    }
    // A null flag counts as false.
    EXPECT_EQ(inv.of_setfileattribute("D:\\flags.txt", true, Null, Null, Null), 1u);
    EXPECT_EQ(win32::GetFileAttributesA("D:\\flags.txt"), 32u);
    EXPECT_EQ(inv.of_setfileattribute("D:\\missing.txt", true, false, false, false), 0u);
}

TEST_F(Fileprop, FolderIconWritesOnlyItsKeyAndReportsFailures)
{
    mkdir("music");
    mkdir("plain");
    write("mine/desktop.ini", "[.ShellClassInfo]\r\nInfoTip=My songs\r\nIconIndex=0\r\n[Other]\r\nx=1\r\n");
    n_fileprop inv;

    dialog.push(DialogAnswer::cancelled());
    EXPECT_EQ(inv.of_setfoldericon("D:\\music", true), 0);
    EXPECT_EQ(dialog.requests().back().title, "Select File");
    ASSERT_EQ(dialog.requests().back().filters.size(), 2u);
    EXPECT_EQ(dialog.requests().back().filters[1].pattern, "*.exe");
    EXPECT_FALSE(FileExists("D:\\music\\desktop.ini"));

    // A folder without desktop.ini gets one, as a system file (a null flag sets).
    dialog.push(DialogAnswer::chosen({"D:\\icons\\disc.ico"}));
    EXPECT_EQ(inv.of_setfoldericon("D:\\music", Null), 1);
    EXPECT_EQ(ProfileString("D:\\music\\desktop.ini", ".ShellClassInfo", "IconFile", ""), "D:\\icons\\disc.ico");
    EXPECT_NE(win32::GetFileAttributesA("D:\\music\\desktop.ini") & win32::FILE_ATTRIBUTE_SYSTEM, 0u);

    // One that exists keeps every other setting.
    dialog.push(DialogAnswer::chosen({"D:\\icons\\disc.ico"}));
    EXPECT_EQ(inv.of_setfoldericon("D:\\mine", true), 1);
    const std::string ini = read("mine/desktop.ini");
    EXPECT_NE(ini.find("InfoTip=My songs"), std::string::npos);
    EXPECT_NE(ini.find("IconIndex=0"), std::string::npos);
    EXPECT_NE(ini.find("[Other]"), std::string::npos);
    EXPECT_NE(ini.find("IconFile=D:\\icons\\disc.ico"), std::string::npos);

    // A folder that does not exist: nothing is made.
    dialog.push(DialogAnswer::chosen({"D:\\icons\\disc.ico"}));
    EXPECT_EQ(inv.of_setfoldericon("D:\\nowhere", true), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(host("nowhere"))));

    // Taking the icon away removes desktop.ini and clears the folder's attributes.
    win32::SetFileAttributesA("D:\\music", win32::FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(inv.of_setfoldericon("D:\\music", false), 1);
    EXPECT_FALSE(FileExists("D:\\music\\desktop.ini"));
    EXPECT_EQ(win32::GetFileAttributesA("D:\\music"), win32::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(inv.of_setfoldericon("D:\\plain", false), 1);
    EXPECT_EQ(inv.of_setfoldericon("D:\\nowhere", false), 0);
}

TEST_F(Fileprop, ShellOperationsFoldersAndDrives)
{
    write("songs/a.txt", "new");
    write("backup/a.txt", "old");
    n_fileprop inv;
    // A copy onto an existing name arrives under another name.
    EXPECT_EQ(inv.of_filecopy(0, "D:\\songs\\a.txt", "D:\\backup"), 0u);
    EXPECT_EQ(read("backup/a.txt"), "old");
    EXPECT_EQ(read("backup/a (2).txt"), "new");
    EXPECT_EQ(inv.of_renamefile(0, "D:\\backup\\a (2).txt", "D:\\backup\\b.txt"), 0u);
    EXPECT_EQ(read("backup/b.txt"), "new");
    EXPECT_EQ(inv.of_movefile(0, "D:\\backup\\b.txt", "D:\\songs"), 0u);
    EXPECT_EQ(read("songs/b.txt"), "new");
    // The delete asks first.
    dialog.push(DialogAnswer::pressed(1));
    EXPECT_EQ(inv.of_deletefile(0, "D:\\songs\\b.txt"), 0u);
    EXPECT_EQ(dialog.requests().back().kind, DialogKind::MessageBox);
    EXPECT_FALSE(FileExists("D:\\songs\\b.txt"));

    EXPECT_NE(inv.of_createfolder("D:\\made"), 0u);
    EXPECT_EQ(inv.of_createfolder("D:\\made"), 0u);

    unbounded_array<String> drives;
    drives[26] = "kept";
    Integer n = inv.of_getdriver(drives);
    ASSERT_GE(n, 2);
    std::set<std::string> listed;
    for (Integer i = 1; i <= n; ++i)
        listed.insert(drives[i]);
    EXPECT_TRUE(listed.count("C:") && listed.count("D:"));
    EXPECT_EQ(drives[26], "kept");

    EXPECT_LE(inv.of_showproperties("D:\\none.mp3", 0), 32u);
    EXPECT_GT(inv.of_showproperties("D:\\songs\\a.txt", 0), 32u);
}
