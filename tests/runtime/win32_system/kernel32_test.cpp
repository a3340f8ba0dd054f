/*
 * Exercises the kernel32-style calls of rt::win32 (current, temp and system folders, file
 * attributes, copies, directory searches, drives, volumes and system facts) against the OsTest
 * scratch folder, which the calls see as drive D:. Each test makes its entries on the host through
 * the fixture's write, mkdir and host helpers, then calls the Win32-style functions on D: paths.
 * It checks the results both through those functions and directly with Qt's file classes.
 * Attributes are read back from host permissions, names and flags stored beside them, so tests
 * that change flags also check the host mode. Searches follow the Win32 order FindFirstFileA,
 * FindNextFileA, FindClose.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <string>
#include <vector>

#include "os/home.h"
#include "os/paths.h"
#include "os/sysfacts.h"
#include "runtime/os/os_fixture.h"
#include "win32/kernel32.h"
#include "win32/sysmisc.h"

using namespace rt;
using namespace rt::win32;

namespace {

// The tests rely on OsTest alone for the scratch folder and its helpers.
class Kernel32 : public OsTest {};

// Qt's file classes take QString while the fixture's host() gives std::string, so this converts
// between them.
QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TEST_F(Kernel32, FolderBuffersTooSmallStayUnchangedAndTellTheSizeNeeded)
{
    // setCurrentFolder takes the Windows spelling, and the host folder it names has to exist
    // first.
    mkdir("work");
    ASSERT_TRUE(os::setCurrentFolder("D:\\work"));
    const std::string current = os::currentFolder();
    String small = "abc";
    // The claimed size of 3 is too small, so the call returns the length plus one for the
    // terminating NUL and leaves the String as it was; a 7-character folder would give 8.
    EXPECT_EQ(GetCurrentDirectoryA(3, small), current.size() + 1);
    EXPECT_EQ(small, "abc");
    // The buffer's own length limits as much as the size the caller claims.
    String shortBuffer(4, ' ');
    // The claimed 100 is ample but the 4-character buffer is not, so the result is again the size
    // needed and the blanks stay.
    EXPECT_EQ(GetCurrentDirectoryA(100, shortBuffer), current.size() + 1);
    EXPECT_EQ(shortBuffer, "    ");
    String buffer(100, ' ');
    // When the text fits, the result leaves out the NUL and the String is cut to the folder
    // itself, not padded with the remaining blanks.
    EXPECT_EQ(GetCurrentDirectoryA(100, buffer), current.size());
    EXPECT_EQ(buffer, current);

    String temp(260, ' ');
    // GetTempPathA returns the length it wrote, so n equals the String's new size; unlike the
    // Windows folder, this path ends with a backslash.
    ULong n = GetTempPathA(260, temp);
    EXPECT_EQ(n, temp.size());
    EXPECT_EQ(temp, os::toWindowsPath(os::tempFolderHost()) + "\\");
    String windows(260, ' '), system(260, ' ');
    GetWindowsDirectoryA(windows, 260);
    EXPECT_EQ(windows, os::windowsFolder());
    GetSystemDirectoryA(system, 260);
    // The system folder is the Windows folder plus \system32, and it must exist on the host under
    // its mapped path.
    EXPECT_EQ(system, windows + "\\system32");
    EXPECT_TRUE(QFileInfo(qs(os::hostPathFor(system))).isDir());
}

// Attributes come from host permissions (no owner write gives READONLY), a leading dot in the name
// (HIDDEN) and flags set through SetFileAttributesA.
TEST_F(Kernel32, AttributesComeFromPermissionsNamesAndWhatWasSet)
{
    write("plain.txt", "x");
    write("locked.txt", "x");
    QFile::setPermissions(qs(host("locked.txt")), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    write(".hidden", "x");
    mkdir("folder");
    EXPECT_EQ(GetFileAttributesA("D:\\plain.txt"), FILE_ATTRIBUTE_ARCHIVE);
    // Lookup ignores case, so LOCKED.TXT finds locked.txt; its read-only permission adds READONLY
    // to the ARCHIVE that plain.txt shows.
    EXPECT_EQ(GetFileAttributesA("D:\\LOCKED.TXT"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(GetFileAttributesA("D:\\.hidden"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(GetFileAttributesA("D:\\folder"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("D:\\missing.txt"), INVALID_FILE_ATTRIBUTES);
    // A missing file gives INVALID_FILE_ATTRIBUTES on read and 0 on set.
    EXPECT_EQ(SetFileAttributesA("D:\\missing.txt", 0), 0u);

    // Cleared: NORMAL alone, and the file writable again.
    ASSERT_EQ(SetFileAttributesA("D:\\locked.txt", 0), 1u);
    EXPECT_EQ(GetFileAttributesA("D:\\locked.txt"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(QFileInfo(qs(host("locked.txt"))).permissions() & QFileDevice::WriteOwner);
    // Archive and read-only (33): the write permission goes.
    ASSERT_EQ(SetFileAttributesA("D:\\plain.txt", 33), 1u);
    EXPECT_EQ(GetFileAttributesA("D:\\plain.txt"), 33u);
    EXPECT_FALSE(QFileInfo(qs(host("plain.txt"))).permissions() & QFileDevice::WriteOwner);
    // Setting SYSTEM alone drops both flags of the earlier 33, READONLY included, so set flags
    // replace the stored ones rather than adding to them.
    ASSERT_EQ(SetFileAttributesA("D:\\plain.txt", FILE_ATTRIBUTE_SYSTEM), 1u);
    EXPECT_EQ(GetFileAttributesA("D:\\plain.txt"), FILE_ATTRIBUTE_SYSTEM);
    // A folder's read-only mark does not stop files being made in it.
    ASSERT_EQ(SetFileAttributesA("D:\\folder", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 1u);
    EXPECT_EQ(GetFileAttributesA("D:\\folder"),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(QFileInfo(qs(host("folder"))).permissions() & QFileDevice::WriteOwner);

    // Copies keep the attributes; an existing target is replaced only when asked.
    write("other.txt", "old");
    // A third argument of 1 refuses an existing target: the call returns 0 and other.txt keeps
    // "old".
    EXPECT_EQ(CopyFileA("D:\\plain.txt", "D:\\other.txt", 1), 0u);
    EXPECT_EQ(read("other.txt"), "old");
    EXPECT_EQ(CopyFileA("D:\\plain.txt", "D:\\other.txt", 0), 1u);
    EXPECT_EQ(read("other.txt"), "x");
    // The copy carries the source's stored SYSTEM flag over to the target.
    EXPECT_EQ(GetFileAttributesA("D:\\other.txt"), FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(CopyFileA("D:\\missing.txt", "D:\\x.txt", 0), 0u);

    // Symbolic links are reparse points with the kind of what they name.
    ASSERT_TRUE(QFile::link(qs(host("folder")), qs(host("folder-link"))));
    ASSERT_TRUE(QFile::link(qs(host("other.txt")), qs(host("file-link"))));
    // A link to a folder shows DIRECTORY and REPARSE_POINT, a link to a file REPARSE_POINT without
    // DIRECTORY, and the folder itself no REPARSE_POINT.
    EXPECT_EQ(GetFileAttributesA("D:\\folder-link") & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA("D:\\file-link") & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA("D:\\folder") & FILE_ATTRIBUTE_REPARSE_POINT, 0u);

    EXPECT_EQ(CreateDirectoryA("D:\\made", 0), 1u);
    EXPECT_TRUE(QFileInfo(qs(host("made"))).isDir());
    // Making a folder that already exists, or one whose parent is missing, returns 0.
    EXPECT_EQ(CreateDirectoryA("D:\\made", 0), 0u);
    EXPECT_EQ(CreateDirectoryA("D:\\nowhere\\made", 0), 0u);
}

// The flags kept beside the permissions change on read-only files and
// folders too (a user other than root may write them only on an entry it may
// write), and each entry ends with the permissions the flags ask for.
TEST_F(Kernel32, AttributesChangeOnReadOnlyFilesAndFolders)
{
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    // The shut folder keeps its execute bits so it can still be entered while it has no write bit.
    const auto shut = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    // The mode bits alone: what the current user may do depends on who runs.
    const auto mode = [&](const std::string& rel) {
        const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        // Masking ReadUser, WriteUser and ExeUser leaves the Owner, Group and Other bits, so the
        // expected values below hold for any account.
        return QFileInfo(qs(host(rel))).permissions() & ~user;
    };
    write("locked.txt", "x");
    mkdir("shut");
    ASSERT_TRUE(QFile::setPermissions(qs(host("locked.txt")), readOnly));
    ASSERT_TRUE(QFile::setPermissions(qs(host("shut")), shut));

    ASSERT_EQ(SetFileAttributesA("D:\\locked.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 1u);
    EXPECT_EQ(GetFileAttributesA("D:\\locked.txt"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    // The file started read-only and is asked to stay READONLY, so its mode is ReadOwner alone;
    // HIDDEN is reported although the name has no leading dot.
    EXPECT_EQ(mode("locked.txt"), QFileDevice::ReadOwner);

    ASSERT_EQ(SetFileAttributesA("D:\\shut", FILE_ATTRIBUTE_HIDDEN), 1u);
    // Only HIDDEN was set, yet READONLY is reported because the folder still lacks owner write;
    // its mode stays ReadOwner plus ExeOwner.
    EXPECT_EQ(GetFileAttributesA("D:\\shut"),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(mode("shut"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // Clearing every flag gives the file its write permission and the stored
    // flags go with it.
    ASSERT_EQ(SetFileAttributesA("D:\\locked.txt", 0), 1u);
    EXPECT_EQ(GetFileAttributesA("D:\\locked.txt"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(QFileInfo(qs(host("locked.txt"))).permissions() & QFileDevice::WriteOwner);
    // Gives the folder its write permission back so the test does not leave a shut folder in the
    // scratch tree.
    QFile::setPermissions(qs(host("shut")), shut | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

TEST_F(Kernel32, FindFirstFileListsAFolderWithAttributesSizesAndTimes)
{
    mkdir("dir/Sub");
    write("dir/b.txt", "hello");
    write("dir/A.TXT", "");
    write("dir/.hid", "1");
    write("dir/Sub/deep.txt", "x");
    const QDateTime when(QDate(2020, 2, 29), QTime(12, 34, 56), QTimeZone::utc());
    {
        QFile f(qs(host("dir/b.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    // Collects one entry per call until FindNextFileA returns 0, then checks that the handle
    // closes once and a second FindClose on it returns 0; an invalid first handle yields an empty
    // list.
    auto list = [](const std::string& spec) {
        std::vector<WIN32_FIND_DATAA> found;
        WIN32_FIND_DATAA data;
        ULong h = FindFirstFileA(spec, data);
        if (h == INVALID_HANDLE_VALUE)
            return found;
        do
            found.push_back(data);
        while (FindNextFileA(h, data));
        EXPECT_EQ(FindClose(h), 1u);
        EXPECT_EQ(FindClose(h), 0u);
        return found;
    };

    auto all = list("D:\\dir\\*.*");
    std::vector<std::string> names;
    for (const auto& d : all)
        names.push_back(d.cFileName);
    // Entries come as ".", ".." and then the names in case-insensitive order; plain byte order
    // would put "Sub" before "b.txt".
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".hid", "A.TXT", "b.txt", "Sub"}));
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(all[2].dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    // Index 4 is b.txt, whose 5 bytes fit in the low word of the size; index 5 is Sub, a folder of
    // size 0.
    EXPECT_EQ(all[4].nFileSizeLow, 5u);
    EXPECT_EQ(all[4].nFileSizeHigh, 0u);
    EXPECT_EQ(all[5].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(all[5].nFileSizeLow, 0u);

    // The last-write time as FILETIME, and its conversions.
    const FILETIME& written = all[4].ftLastWriteTime;
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(written, st));
    // 29 February 2020 was a Saturday, so wDayOfWeek, counted from Sunday as 0, is 6; the UTC
    // fields match the time set on the host file.
    EXPECT_EQ(std::vector<int>({st.wYear, st.wMonth, st.wDay, st.wDayOfWeek, st.wHour, st.wMinute, st.wSecond}),
              std::vector<int>({2020, 2, 29, 6, 12, 34, 56}));
    FILETIME local;
    ASSERT_TRUE(FileTimeToLocalFileTime(written, local));
    ASSERT_TRUE(FileTimeToSystemTime(local, st));
    // The local conversion is compared with Qt's own local time of the same moment, so the check
    // holds in any time zone.
    QDateTime shown = when.toLocalTime();
    EXPECT_EQ(std::vector<int>({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute}),
              std::vector<int>({shown.date().year(), shown.date().month(), shown.date().day(), shown.time().hour(),
                                shown.time().minute()}));
    // A FILETIME whose high word has its top bit set is refused.
    EXPECT_FALSE(FileTimeToSystemTime(FILETIME{0, 0x80000000u}, st));
    // of_GetFileTime gives the local time as yyyy-MM-dd hh:mm:ss, and an empty string for a
    // missing file.
    EXPECT_EQ(of_GetFileTime("D:\\dir\\b.txt"), shown.toString("yyyy-MM-dd hh:mm:ss").toStdString());
    EXPECT_EQ(of_GetFileTime("D:\\dir\\none.txt"), "");

    // Masks ignore case; a single name is found by itself; a drive root has no dots.
    auto txt = list("D:\\dir\\*.TXT");
    // The mask matches A.TXT and b.txt in the same order as the full listing; the folder Sub does
    // not match.
    ASSERT_EQ(txt.size(), 2u);
    EXPECT_STREQ(txt[0].cFileName, "A.TXT");
    EXPECT_STREQ(txt[1].cFileName, "b.txt");
    // A name without wildcards returns just that entry, spelled as stored although asked for in
    // other case.
    auto one = list("D:\\DIR\\sub");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_STREQ(one[0].cFileName, "Sub");
    auto root = list("D:\\*");
    ASSERT_FALSE(root.empty());
    // At a drive root the first entry is a real name, as no "." or ".." is listed there.
    EXPECT_STRNE(root[0].cFileName, ".");
    WIN32_FIND_DATAA data;
    // Handle 0 never came from FindFirstFileA, so FindNextFileA fails on it.
    EXPECT_EQ(FindNextFileA(0, data), 0u);

    // A search that finds nothing says why: a folder read without a match
    // differs from a folder that cannot be read.
    const struct {
        const char* spec;
        ULong error;
    } failures[] = {
        {"D:\\dir\\*.mp3", ERROR_FILE_NOT_FOUND},
        {"D:\\dir\\none.txt", ERROR_FILE_NOT_FOUND},
        {"D:\\nowhere\\*.*", ERROR_PATH_NOT_FOUND},
        {"D:\\dir\\b.txt\\*.*", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& f : failures) {
        // Clearing the last error first keeps a stale code from passing the check below.
        SetLastError(ERROR_SUCCESS);
        // A missing folder, or a file used as a folder, gives ERROR_PATH_NOT_FOUND; a readable
        // folder with no match gives ERROR_FILE_NOT_FOUND.
        EXPECT_EQ(FindFirstFileA(f.spec, data), INVALID_HANDLE_VALUE) << f.spec;
        EXPECT_EQ(GetLastError(), f.error) << f.spec;
    }
    const ULong h = FindFirstFileA("D:\\dir\\b.txt", data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // A single-file search yields one entry; asking for another fails with ERROR_NO_MORE_FILES,
    // not a not-found code.
    EXPECT_EQ(FindNextFileA(h, data), 0u);
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    FindClose(h);
}

TEST_F(Kernel32, DrivesVolumesAndSpace)
{
    // Q: has no mapping, and D:\dir is a folder rather than a root, so both give
    // DRIVE_NO_ROOT_DIR.
    EXPECT_EQ(GetDriveTypeA("Q:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeA("D:\\dir"), DRIVE_NO_ROOT_DIR);
    // A root may be written without the backslash or in lower case with a forward slash; the kind
    // depends on the host, so only its range is checked.
    for (const char* root : {"D:", "D:\\", "d:/"}) {
        ULong kind = GetDriveTypeA(root);
        EXPECT_GE(kind, DRIVE_REMOVABLE) << root;
        EXPECT_LE(kind, DRIVE_RAMDISK) << root;
    }

    String label(64, ' '), fs(64, ' ');
    ULong serial = 0, longest = 0, flags = 0;
    ASSERT_EQ(GetVolumeInformationA("D:\\", label, 64, serial, longest, flags, fs, 64), 1u);
    // The file system name is the one of the host volume that holds the fixture's root folder.
    EXPECT_EQ(fs, os::volumeFacts(root).fileSystem);
    EXPECT_GT(longest, 0u);
    // A name that does not fit its buffer: nothing written.
    String tiny = "a", tinyFs = "b";
    ULong s2 = 7;
    // The file system buffer is claimed as 1 byte, too small for a name, so the call returns 0 and
    // writes nothing: neither tinyFs nor the serial number changes.
    EXPECT_EQ(GetVolumeInformationA("D:\\", tiny, 64, s2, longest, flags, tinyFs, 1), 0u);
    EXPECT_EQ(tinyFs, "b");
    EXPECT_EQ(s2, 7u);
    EXPECT_EQ(GetVolumeInformationA("Q:\\", label, 64, serial, longest, flags, fs, 64), 0u);

    ULong spc = 0, bps = 0, freeClusters = 0, total = 0;
    ASSERT_EQ(GetDiskFreeSpaceA("D:\\", spc, bps, freeClusters, total), 1u);
    EXPECT_EQ(bps, 512u);
    EXPECT_GE(spc, 1u);
    EXPECT_GT(total, 0u);
    EXPECT_LE(freeClusters, total);
    os::DiskFacts disk = os::diskFacts(root);
    // The total is rebuilt as clusters times sectors per cluster times bytes per sector and must
    // lie within one cluster plus 1 MB of the host total; with 8 sectors of 512 bytes that
    // tolerance is about 1.004 MB.
    double totalMb = double(spc) * bps * total / 1048576.0;
    EXPECT_NEAR(totalMb, double(disk.totalBytes) / 1048576.0, double(spc) * bps / 1048576.0 + 1);
    EXPECT_EQ(GetDiskFreeSpaceA("Q:\\", spc, bps, freeClusters, total), 0u);
}

// Checks the system-information calls give plausible values and agree with the os facts helpers,
// with no scratch folder needed.
TEST(SystemFacts, ArePlausibleNumbers)
{
    SYSTEM_INFO si;
    GetSystemInfo(si);
    EXPECT_GE(si.dwNumberOfProcessors, 1u);
    EXPECT_GE(si.dwPageSize, 4096u);
    EXPECT_NE(si.dwActiveProcessorMask & 1u, 0u);
    EXPECT_EQ(si.dwAllocationGranularity, 65536u);
    EXPECT_LT(si.lpMinimumApplicationAddress, si.lpMaximumApplicationAddress);

    MEMORYSTATUS ms;
    GlobalMemoryStatus(ms);
    EXPECT_EQ(ms.dwLength, 32u);
    EXPECT_LE(ms.dwMemoryLoad, 100u);
    EXPECT_GT(ms.dwTotalPhys, 0u);
    EXPECT_LE(ms.dwAvailPhys, ms.dwTotalPhys);
    EXPECT_GE(ms.dwTotalPageFile, ms.dwTotalPhys);
    EXPECT_LE(ms.dwAvailVirtual, ms.dwTotalVirtual);
    // The reported physical memory equals the host total passed through os::saturate32.
    EXPECT_EQ(ms.dwTotalPhys, os::saturate32(os::memoryFacts().totalPhys));

    EXPECT_GT(GetTickCount(), 0u);
    EXPECT_EQ(GetMHZ(), os::processorFacts().mhz);
    EXPECT_EQ(GetKeyboardType(0), 4u);
    EXPECT_EQ(GetKeyboardType(2), 12u);
    EXPECT_EQ(waveOutGetNumDevs(), ULong(os::audioOutputDevices()));

    String name(256, ' ');
    ULong size = 256;
    ASSERT_EQ(GetComputerNameA(name, size), 1u);
    // On success size becomes the name's length without the NUL; the name is upper-case and no
    // longer than MAX_COMPUTERNAME_LENGTH.
    EXPECT_EQ(size, name.size());
    EXPECT_LE(name.size(), MAX_COMPUTERNAME_LENGTH);
    EXPECT_EQ(QString::fromStdString(name).toUpper().toStdString(), name);
    String small(1, ' ');
    ULong smallSize = 1;
    // With room for one character the call fails and smallSize becomes the length plus one for the
    // NUL.
    EXPECT_EQ(GetComputerNameA(small, smallSize), 0u);
    EXPECT_EQ(smallSize, name.size() + 1);

    String user(64, ' ');
    ULong length = 64;
    ASSERT_EQ(WNetGetUserA("", user, length), ERROR_SUCCESS);
    EXPECT_EQ(user, os::userName());
    String cramped(0, ' ');
    length = 1;
    // An empty String claimed as length 1 gets ERROR_MORE_DATA, and length becomes the name's size
    // plus one.
    EXPECT_EQ(WNetGetUserA("", cramped, length), ERROR_MORE_DATA);
    EXPECT_EQ(length, os::userName().size() + 1);
}
