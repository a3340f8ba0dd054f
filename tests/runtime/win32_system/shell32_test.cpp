/*
 * Tests the shell32-style file operations, folder browser, ShellExecute calls and about box of
 * rt::win32 without a desktop. The fixture swaps the URL opener for one that records each address
 * in opened, and installs a ScriptedDialogHost whose queued answers act for the user and whose
 * requests() log each dialog shown. Files live in the OsTest scratch folder seen as drive D:, and
 * fileOp fills an SHFILEOPSTRUCTA in program memory before each call. A dialog with no queued
 * answer counts as closed, which the calls treat as No or Cancel, so answers must be pushed before
 * the call that shows the dialog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_host.h"
#include "runtime/os/os_fixture.h"
#include "win32/memory.h"
#include "os/url_handler.h"
#include "support/file_size_limit.h"
#include "win32/kernel32.h"
#include "win32/shell32.h"

using namespace rt;
using namespace rt::win32;
using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;
using rt::dialogs::ScopedDialogHost;
using rt::dialogs::ScriptedDialogHost;

namespace {

class Shell32 : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        // The opener reports success without launching anything, so ShellExecuteA sees success and
        // the test reads the exact address from opened; the opener it replaces is kept for
        // TearDown.
        previous_ = os::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Restoring the previous opener before OsTest::TearDown keeps later tests from reaching
        // this fixture's vector after it is gone.
        os::setUrlOpener(previous_);
        OsTest::TearDown();
    }

    // SHFileOperationA with a record filled as the program fills it: each
    // name list one path and two NULs.
    ULong fileOp(ULong func, const std::string& from, const std::string& to, ULong flags, Long* aborted = nullptr)
    {
        auto pFrom = memory::ScopedBlock::text(from + std::string(1, '\0'));
        // An empty target leaves the block empty and pTo is set to 0 below, as the delete calls
        // need.
        auto pTo = memory::ScopedBlock::text(to.empty() ? std::string() : to + std::string(1, '\0'));
        SHFILEOPSTRUCTA op;
        op.wFunc = func;
        op.pFrom = pFrom.address();
        op.pTo = to.empty() ? 0 : pTo.address();
        op.fFlags = flags;
        ULong rc = SHFileOperationA(op);
        // fAnyOperationsAborted is read after the call, so a caller can tell a skipped replacement
        // from a failure.
        if (aborted)
            *aborted = op.fAnyOperationsAborted;
        return rc;
    }

    bool exists(const std::string& rel) const { return QFileInfo::exists(QString::fromStdString(host(rel))); }

    std::vector<std::string> opened;
    ScriptedDialogHost dialogs;
    // guard is declared after dialogs, so it is built after the host it installs and destroyed
    // before it.
    ScopedDialogHost guard{dialogs};

private:
    os::UrlOpener previous_;
};

constexpr ULong kCopyFlags = 0x188, kRenameFlags = 0x180, kDeleteFlags = 0x1AA, kRecycleFlags = 0xEA;

} // namespace

TEST_F(Shell32, CopyMoveAndRenameOnATree)
{
    write("src/a.txt", "A");
    write("src/b.txt", "B");
    mkdir("src/folder.txt");
    write("dst/a.txt", "old");

    // A copy that meets a name arrives under another one.
    EXPECT_EQ(fileOp(FO_COPY, "D:\\src\\a.txt", "D:\\dst", kCopyFlags), 0u);
    EXPECT_EQ(read("dst/a.txt"), "old");
    // The old a.txt stays and the copy arrives as "a (2).txt".
    EXPECT_EQ(read("dst/a (2).txt"), "A");
    // Naming the target file itself collides too, and the next free number, 3, is used.
    EXPECT_EQ(fileOp(FO_COPY, "D:\\src\\a.txt", "D:\\dst\\a.txt", kCopyFlags), 0u);
    EXPECT_EQ(read("dst/a (3).txt"), "A");

    // A mask with FOF_FILESONLY takes the matching files, not folders.
    EXPECT_EQ(fileOp(FO_COPY, "D:\\src\\*.TXT", "D:\\many", kCopyFlags), 0u);
    EXPECT_EQ(read("many/a.txt"), "A");
    EXPECT_EQ(read("many/b.txt"), "B");
    // folder.txt matches the mask but is a folder, so it is left out.
    EXPECT_FALSE(exists("many/folder.txt"));

    EXPECT_EQ(fileOp(FO_MOVE, "D:\\src\\b.txt", "D:\\dst\\moved.txt", kCopyFlags), 0u);
    EXPECT_FALSE(exists("src/b.txt"));
    EXPECT_EQ(read("dst/moved.txt"), "B");

    EXPECT_EQ(fileOp(FO_RENAME, "D:\\dst\\moved.txt", "D:\\dst\\renamed.txt", kRenameFlags), 0u);
    EXPECT_EQ(read("dst/renamed.txt"), "B");
    // A bare target name renames within the source's folder; a taken name there gives
    // ERROR_ALREADY_EXISTS, and a target in another folder gives DE_DIFFDIR.
    EXPECT_EQ(fileOp(FO_RENAME, "D:\\dst\\renamed.txt", "again.txt", kRenameFlags), 0u);
    EXPECT_EQ(read("dst/again.txt"), "B");
    EXPECT_EQ(fileOp(FO_RENAME, "D:\\dst\\again.txt", "a.txt", kRenameFlags), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(fileOp(FO_RENAME, "D:\\dst\\again.txt", "D:\\src\\x.txt", kRenameFlags), DE_DIFFDIR);
    EXPECT_EQ(fileOp(FO_COPY, "D:\\src\\none.txt", "D:\\dst", kCopyFlags), ERROR_FILE_NOT_FOUND);
    // Copying a folder into its own subfolder is refused with DE_DESTSUBTREE.
    EXPECT_EQ(fileOp(FO_COPY, "D:\\src", "D:\\src\\inner", 0), DE_DESTSUBTREE);
    EXPECT_TRUE(dialogs.requests().empty()); // nothing was replaced, nothing asked

    // Without FOF_RENAMEONCOLLISION a replacement is asked for; "No" skips it.
    Long aborted = 0;
    // No answer is queued, so the prompt closes as No: the call still returns 0 and reports the
    // skip through fAnyOperationsAborted.
    EXPECT_EQ(fileOp(FO_COPY, "D:\\src\\a.txt", "D:\\dst", 0, &aborted), 0u);
    EXPECT_EQ(read("dst/a.txt"), "old");
    EXPECT_EQ(aborted, 1);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].title, "Confirm File Replace");
    // Pressing button 1 accepts, and the same copy now replaces dst/a.txt.
    dialogs.push(DialogAnswer::pressed(1));
    EXPECT_EQ(fileOp(FO_COPY, "D:\\src\\a.txt", "D:\\dst", 0), 0u);
    EXPECT_EQ(read("dst/a.txt"), "A");
}

TEST_F(Shell32, CopiesOntoAFullDiskFailAndKeepWhatTheyWouldReplace)
{
    struct Case {
        const char* what;
        std::function<bool()> copy; // true when the copy says it succeeded
    };
    const Case cases[] = {
        {"CopyFileA", [] { return CopyFileA("D:\\src\\a.bin", "D:\\dst\\a.bin", 0) == 1; }},
        {"a file replaced by the shell",
         [this] { return fileOp(FO_COPY, "D:\\src\\a.bin", "D:\\dst", FOF_NOCONFIRMATION) == 0; }},
        {"a folder replaced by the shell",
         [this] { return fileOp(FO_COPY, "D:\\src\\box", "D:\\dst", FOF_NOCONFIRMATION) == 0; }},
    };
    // A 2 KiB and a 64 KiB source are both run under runWithFileSizeLimit(100), so failure is
    // checked for a small and a larger copy.
    for (std::size_t size : {std::size_t(2 * 1024), std::size_t(64 * 1024)}) {
        write("src/a.bin", std::string(size, 'n'));
        write("src/box/inner.bin", std::string(size, 'n'));
        write("dst/a.bin", std::string(size, 'o'));
        write("dst/box/inner.bin", std::string(size, 'o'));
        // The listing of dst is taken before any case, so a temporary or partial file left by a
        // failed copy shows as a difference.
        const std::vector<std::string> names = testsupport::folderNames(host("dst"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size) + " bytes");
            testsupport::LimitedRun run = testsupport::runWithFileSizeLimit(100, [&] {
                return std::string(c.copy() ? "copied" : "failed");
            });
            ASSERT_TRUE(run.completed);
            // The run must finish and its copy say it failed, while the old contents stay byte for
            // byte and no other name appears in dst or dst/box.
            EXPECT_EQ(run.report, "failed");
            EXPECT_TRUE(read("dst/a.bin") == std::string(size, 'o'));
            EXPECT_TRUE(read("dst/box/inner.bin") == std::string(size, 'o'));
            EXPECT_EQ(testsupport::folderNames(host("dst")), names);
            EXPECT_EQ(testsupport::folderNames(host("dst/box")), std::vector<std::string>{"inner.bin"});
        }
    }
    // With room on the disk the same copies replace the old files.
    for (const Case& c : cases)
        EXPECT_TRUE(c.copy()) << c.what;
    // The last sources written were the 64 KiB ones, so those contents must be found, and dst
    // holds only a.bin and box.
    EXPECT_EQ(read("dst/a.bin"), std::string(64 * 1024, 'n'));
    EXPECT_EQ(read("dst/box/inner.bin"), std::string(64 * 1024, 'n'));
    EXPECT_EQ(testsupport::folderNames(host("dst")), (std::vector<std::string>{"a.bin", "box"}));
}

TEST_F(Shell32, DeletesAskFirstAndTheTrashKeepsWhatItTakes)
{
    write("gone.txt", "x");
    write("kept.txt", "x");
    write("trash.txt", "x");
    // XDG_DATA_HOME is pointed into the scratch tree so the trash lands where the test can look
    // and the user's own trash stays untouched.
    const std::string data = root + "/xdg-data";
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer getenv returned need not stay valid once setenv
    // changes the variable.
    const std::string savedData = saved ? saved : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);

    // No answer (the box closed) is No: nothing happens.
    Long aborted = 0;
    // No answer is queued, so the delete prompt counts as No: ERROR_CANCELLED, aborted set to 1
    // and the file kept.
    EXPECT_EQ(fileOp(FO_DELETE, "D:\\kept.txt", "", kDeleteFlags, &aborted), ERROR_CANCELLED);
    EXPECT_EQ(aborted, 1);
    EXPECT_TRUE(exists("kept.txt"));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].title, "Confirm File Delete");
    // The prompt names the file alone in single quotes, not its D: path.
    EXPECT_NE(dialogs.requests()[0].text.find("'kept.txt'"), std::string::npos);

    dialogs.push(DialogAnswer::pressed(1));
    // Button 1 confirms, the file goes and aborted returns to 0.
    EXPECT_EQ(fileOp(FO_DELETE, "D:\\gone.txt", "", kDeleteFlags, &aborted), 0u);
    EXPECT_EQ(aborted, 0);
    EXPECT_FALSE(exists("gone.txt"));

    dialogs.push(DialogAnswer::pressed(1));
    EXPECT_EQ(fileOp(FO_DELETE, "D:\\trash.txt", "", kRecycleFlags), 0u);
    EXPECT_FALSE(exists("trash.txt"));
    EXPECT_NE(dialogs.requests().back().text.find("trash"), std::string::npos);
    // With the recycle flags the prompt mentions the trash and the file moves to Trash/files under
    // XDG_DATA_HOME, the freedesktop trash layout.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(data + "/Trash/files/trash.txt")));

    // Without confirmations nothing is asked.
    const std::size_t asked = dialogs.requests().size();
    // FOF_NOCONFIRMATION alone deletes outright and the request count does not grow.
    EXPECT_EQ(fileOp(FO_DELETE, "D:\\kept.txt", "", FOF_NOCONFIRMATION), 0u);
    EXPECT_FALSE(exists("kept.txt"));
    EXPECT_EQ(dialogs.requests().size(), asked);

    // No trash can be made (its folder would lie under a file): the file
    // stays where it was and the delete fails.
    write("blocker", "");
    write("stays.txt", "x");
    ASSERT_TRUE(os::setCurrentFolder("D:\\"));
    setenv("XDG_DATA_HOME", (root + "/blocker/data").c_str(), 1);
    // Instead of deleting without a trash, the call returns ERROR_ACCESS_DENIED.
    EXPECT_EQ(fileOp(FO_DELETE, "D:\\stays.txt", "", kRecycleFlags | FOF_NOCONFIRMATION), ERROR_ACCESS_DENIED);
    EXPECT_EQ(read("stays.txt"), "x");

    // Restores XDG_DATA_HOME, or removes it if it was unset, so later tests see the original trash
    // location.
    if (saved)
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(Shell32, FolderBrowserGivesThePathOrNothing)
{
    mkdir("Music");
    auto title = memory::ScopedBlock::text("Select Folder");
    memory::ScopedBlock display(260);
    BROWSEINFOA bi;
    bi.lpszTitle = title.address();
    bi.pszDisplayName = display.address();
    bi.ulFlags = 1;

    // Cancelled: no item list, and the path is "" (not a buffer of blanks).
    ULong pidl = SHBrowseForFolderA(bi);
    // No answer is queued, so the browser is cancelled and returns a null item list.
    EXPECT_EQ(pidl, 0u);
    String path(260, ' ');
    EXPECT_EQ(SHGetPathFromIDListA(pidl, path), 0u);
    EXPECT_EQ(path, "");
    CoTaskMemFree(pidl);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].kind, DialogKind::Folder);
    EXPECT_EQ(dialogs.requests()[0].title, "Select Folder");

    DialogAnswer chosen = DialogAnswer::chosen({"D:\\Music"});
    chosen.folder = "D:\\Music";
    dialogs.push(chosen);
    pidl = SHBrowseForFolderA(bi);
    ASSERT_NE(pidl, 0u);
    path.assign(260, ' ');
    EXPECT_EQ(SHGetPathFromIDListA(pidl, path), 1u);
    EXPECT_EQ(path, "D:\\Music");
    // The display buffer receives only the last part of the chosen path.
    EXPECT_EQ(memory::textAt(display.address()), "Music");
    CoTaskMemFree(pidl);
    path.assign(260, ' ');
    EXPECT_EQ(SHGetPathFromIDListA(pidl, path), 0u); // freed
    EXPECT_EQ(path, "");
}

TEST_F(Shell32, ShellExecuteHandsOverDocumentsAndAddressesOnly)
{
    write("doc.txt", "x");
    write("tool.sh", "#!/bin/sh\n");
    QFile::setPermissions(QString::fromStdString(host("tool.sh")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // An address with shell characters is one encoded argument.
    EXPECT_GT(ShellExecuteA(0, "open", "mailto:me@example.com?subject=a b;rm -rf ~|`x`", "", "", SW_HIDE), 32);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("mailto:me@example.com?subject=a%20b;rm%20-rf%20~%7C%60x%60", 0), 0u) << opened[0];
    // An empty verb is taken as open; results above 32 mean success, as in Win32.
    EXPECT_GT(ShellExecuteA(0, "", "https://example.com/a?b=c", "", "", 1), 32);
    EXPECT_GT(ShellExecuteA(0, "open", "doc.txt", "", "D:\\", 1), 32);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], "file://" + root + "/doc.txt");

    struct Refused {
        const char* verb;
        const char* file;
        Long result;
    } refused[] = {
        {"open", "mailto:a@b.c\r\nBcc: x@y.z", Long(SE_ERR_FNF)},
        {"open", "file:///etc/passwd", Long(SE_ERR_NOASSOC)},
        {"open", "D:\\tool.sh", Long(SE_ERR_NOASSOC)},
        {"print", "D:\\doc.txt", Long(SE_ERR_NOASSOC)},
        {"open", "D:\\missing.txt", Long(SE_ERR_FNF)},
        {"open", "D:\\nowhere\\missing.txt", Long(SE_ERR_PNF)},
        {"open", "", Long(SE_ERR_FNF)},
    };
    // An address with a line break is not found; file URLs, executable scripts and the print verb
    // have no association; missing files and folders give SE_ERR_FNF and SE_ERR_PNF.
    for (const Refused& r : refused)
        EXPECT_EQ(ShellExecuteA(0, r.verb, r.file, "", "", 1), r.result) << r.file;
    // The count is still 3, so nothing in the refused list was handed over.
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(Shell32, PropertiesAndAboutBoxesGoThroughTheDialogHost)
{
    write("song.mp3", "12345");
    auto verb = memory::ScopedBlock::text("properties");
    auto file = memory::ScopedBlock::text("D:\\song.mp3");
    SHELLEXECUTEINFOA info;
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = verb.address();
    info.lpFile = file.address();
    // The properties verb shows a dialog through the host, titled with the file name plus "
    // Properties" and giving the size in bytes and the folder.
    EXPECT_EQ(ShellExecuteExA(info), 1u);
    EXPECT_GT(info.hInstApp, 32u);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].title, "song.mp3 Properties");
    EXPECT_NE(dialogs.requests()[0].text.find("Size: 5 bytes"), std::string::npos);
    EXPECT_NE(dialogs.requests()[0].text.find("Location: D:\\"), std::string::npos);

    auto missing = memory::ScopedBlock::text("D:\\none.mp3");
    info.lpFile = missing.address();
    // For a missing file the call returns 0, hInstApp holds a code of 32 or less, and no dialog is
    // added.
    EXPECT_EQ(ShellExecuteExA(info), 0u);
    EXPECT_LE(info.hInstApp, 32u);
    EXPECT_EQ(dialogs.requests().size(), 1u);

    // The text before '#' becomes the dialog title; the text after it starts the body, followed by
    // the extra text.
    EXPECT_EQ(ShellAboutA(0, "Covers#Cover maker", "Made here", 1), 1u);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].title, "Covers");
    EXPECT_EQ(dialogs.requests()[1].text.rfind("Cover maker", 0), 0u);
    EXPECT_NE(dialogs.requests()[1].text.find("Made here"), std::string::npos);
}
