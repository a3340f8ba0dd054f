// The system-information object against the runtime's system stand-ins: the
// facts it answers, the registry answers it maps, and its failure answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include "core/text.h"
#include "dialogs/dialog_host.h"
#include "os/paths.h"
#include "os/registry.h"
#include "services/u_sysinfo.h"
#include "runtime/os/os_fixture.h"
#include "ui/ui.h"

using namespace rt;
using rt::dialogs::DialogKind;

namespace {

// The window holds one u_sysinfo at a fixed place, and the fixture reaches the object through
// uo_1.
struct w_info : Window {
    u_sysinfo* uo_1 = nullptr;
    w_info() : Window("w_info") {}
    void create() override { uo_1 = insert<u_sysinfo>(2258, 2024, 142, 116); }
};

// The pattern is wrapped in ^ and $, so it must match the whole text, not just part of it.
bool matches(const std::string& text, const char* pattern)
{
    return QRegularExpression(QString("^") + pattern + "$").match(QString::fromStdString(text)).hasMatch();
}

class SysInfoTest : public OsTest {
protected:
    // Each test gets the window already open and info pointing at its u_sysinfo, with dialogs
    // going to the scripted host.
    void SetUp() override
    {
        OsTest::SetUp();
        guard_ = new dialogs::ScopedDialogHost(dialog);
        Open(window_);
        info = window_->uo_1;
    }
    // Teardown runs in the reverse order of SetUp: the window is closed and posted work drained
    // before the dialog host guard is deleted.
    void TearDown() override
    {
        if (window_)
            Close(window_);
        PostedQueue::drain();
        delete guard_;
        OsTest::TearDown();
    }

    dialogs::ScriptedDialogHost dialog;
    u_sysinfo* info = nullptr;

private:
    dialogs::ScopedDialogHost* guard_ = nullptr;
    w_info* window_ = nullptr;
};

} // namespace

TEST_F(SysInfoTest, HidesItselfAndBuildsItsControls)
{
    EXPECT_FALSE(info->Visible);
    // The controls are expected in the order ole_2, ole_1, lb_1.
    ASSERT_EQ(info->Control.size(), 3u);
    EXPECT_EQ(info->Control[0], info->ole_2);
    EXPECT_EQ(info->Control[1], info->ole_1);
    EXPECT_EQ(info->Control[2], info->lb_1);
    // The list holds the drives.
    bool drive = false;
    // The list's indices run from 1 to TotalItems, and the C drive is shown as "[-c-]".
    for (Integer i = 1; i <= info->lb_1->TotalItems(); ++i)
        drive = drive || info->lb_1->Text(i) == "[-c-]";
    EXPECT_TRUE(drive);
}

TEST_F(SysInfoTest, PlainFactsOfThisMachine)
{
    EXPECT_NE(info->of_computername(), "Get Computer Failure");
    EXPECT_FALSE(info->of_computername().empty());
    // The uptime is formatted as hours, then minutes and seconds of one or two digits, e.g. "3 H 7
    // M 42 S".
    EXPECT_TRUE(matches(info->of_gettickcount(), R"(\d+ H \d{1,2} M \d{1,2} S)")) << info->of_gettickcount();
    EXPECT_GE(info->of_getwavedevice(), 0);
    EXPECT_EQ(info->of_getwindowmode(), "Normal Mode");
    EXPECT_EQ(info->of_getkeyboardtype(), 4);
    // No dynamic registry branch on this family: no processor load.
    EXPECT_EQ(info->of_getcpustatus(), 0);
    EXPECT_NE(info->of_getloginid(), "Error");
    EXPECT_TRUE(matches(info->of_getipaddress(), R"(\d+\.\d+\.\d+\.\d+)")) << info->of_getipaddress();

    const String windows = info->of_getwindowdir();
    EXPECT_TRUE(matches(windows, R"([A-Z]:\\.+)")) << windows;
    // The system folder is the Windows folder plus "\system32", in the same case.
    EXPECT_EQ(info->of_getsystemdir(), windows + "\\system32");
    const String temp = info->of_gettemppath();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    // The temp path ends in a backslash and carries no padding, so it compares equal to its own
    // trim.
    EXPECT_EQ(temp, Trim(temp));

    info->of_getsysteminfo();
    // of_getsysteminfo and of_getmemory fill fields on the object instead of returning values;
    // dlength is the record size 32.
    EXPECT_EQ(info->dwpagesize, 4096u);
    EXPECT_GE(info->dwnumberofprocessors, 1u);
    EXPECT_LT(info->lpminappaddress, info->lpmaxappaddress);

    info->of_getmemory();
    EXPECT_EQ(info->dlength, 32u);
    EXPECT_LE(info->dmemoryload, 100u);
    EXPECT_GT(info->dtotalphys, 0u);
    EXPECT_LE(info->davailphys, info->dtotalphys);
}

TEST_F(SysInfoTest, FoldersOfAnyLength)
{
    // A home deep enough that its TEMP folder passes 63 characters.
    const std::string deep = root + "/" + std::string(40, 'h') + "/" + std::string(40, 'o');
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(deep)));
    setenv("TAVREL_HOME", deep.c_str(), 1);
    const String temp = info->of_gettemppath();
    // Both answers must be longer than 64 characters, so neither may be cut off at that length.
    EXPECT_GT(temp.size(), 64u) << temp;
    EXPECT_EQ(temp.back(), '\\');
    EXPECT_GT(info->of_getwindowdir().size(), 64u);
}

TEST_F(SysInfoTest, ProductTypesAndProcessorNames)
{
    const String options = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\ProductOptions";
    const struct {
        const char* type;
        const char* answer;
    } cases[] = {
        {"WinNT", "Windows NT WorkStation"},
        {"ServerNT", "Windows NT Server"},
        {"LanmanNT", "Windows NT Domain Controler"},
        {"winnt", "Unknown OS"},
        {"", "Unknown OS"},
        {"Embedded", "Unknown OS"},
    };
    // ProductType is matched exactly and case-sensitively, so "winnt", an empty value and any
    // unknown type all give "Unknown OS".
    for (const auto& c : cases) {
        ASSERT_EQ(RegistrySet(options, "ProductType", c.type), 1);
        EXPECT_EQ(info->of_getosversion(), c.answer) << c.type;
    }

    const std::string cpuKey = "HKEY_LOCAL_MACHINE\\Hardware\\Description\\System\\CentralProcessor\\0";
    ASSERT_EQ(RegistrySet(cpuKey, "Identifier", "x86 Family 6"), 1);
    ASSERT_EQ(RegistrySet(cpuKey, "VendorIdentifier", "Vendor"), 1);
    info->of_getcpuinfo();
    EXPECT_EQ(info->cpuid, "x86 Family 6");
    EXPECT_EQ(info->cpuprovider, "Vendor");

    // A missing vendor is no vendor, not the identifier read before it.
    ASSERT_TRUE(os::registry::setValue(os::registry::canonicalKey(cpuKey), "VendorIdentifier",
                                       os::registry::Value{os::registry::Binary, "\x01"}));
    info->of_getcpuinfo();
    EXPECT_EQ(info->cpuid, "x86 Family 6");
    EXPECT_EQ(info->cpuprovider, "");

    const String current = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    // A missing CSDVersion gives "ERROR", while an empty one gives an empty string.
    EXPECT_EQ(info->of_getservicepack(), "ERROR");
    ASSERT_EQ(RegistrySet(current, "CSDVersion", ""), 1);
    EXPECT_EQ(info->of_getservicepack(), "");
    ASSERT_EQ(RegistrySet(current, "CSDVersion", "Service Pack 2"), 1);
    EXPECT_EQ(info->of_getservicepack(), "Service Pack 2");

    // The card title is read from the NetworkCards\1 subkey under CurrentVersion.
    ASSERT_EQ(RegistrySet(current + "\\NetworkCards\\1", "Title", "eth0"), 1);
    EXPECT_EQ(info->of_getnetcard(), "eth0");
}

TEST_F(SysInfoTest, DrivesVolumesAndSpace)
{
    EXPECT_EQ(info->of_getdrivetype("C:\\"), "HardDisk driver");
    EXPECT_EQ(info->of_getdrivetype("Q:\\"), "Drive Does Not exist");

    info->of_getvolumeinfo("C:\\");
    EXPECT_FALSE(info->filesystem.empty());
    EXPECT_EQ(info->filesystem, Trim(info->filesystem));
    EXPECT_GT(info->maxcomponentlength, 0u);

    // A drive that does not exist: no names (never the buffers' blanks), no numbers.
    info->of_getvolumeinfo("Q:\\");
    EXPECT_EQ(info->filesystem, "");
    EXPECT_EQ(info->volumename, "");
    EXPECT_EQ(info->volumeserialnumber, 0u);
    EXPECT_EQ(info->maxcomponentlength, 0u);
    EXPECT_EQ(info->filesystemflags, 0u);

    info->of_getdiskvolume("C:\\");
    // Bytes per cluster is sectors per cluster times bytes per sector; 8 × 512 = 4096, and 256
    // such clusters give 1048576 bytes, so mbtotal 1, with fractions cut off by ULong.
    const double cluster = double(info->sectorspercluster) * info->bytespersector;
    ASSERT_GT(cluster, 0);
    EXPECT_EQ(info->mbtotal, ULong(cluster * info->totalnumberofclusters / 1048576));
    EXPECT_EQ(info->mbfree, ULong(cluster * info->numberoffreeclusters / 1048576));
    EXPECT_LE(info->mbfree, info->mbtotal);

    info->of_getdiskvolume("Q:\\");
    EXPECT_EQ(info->mbtotal, 0u);
    EXPECT_EQ(info->mbfree, 0u);
}

TEST_F(SysInfoTest, ClockWithoutItsLibraryFile)
{
    // The current folder is the test root, so the clock library cannot be loaded there: of_getmhz
    // returns 0 after raising one message box.
    QDir::setCurrent(QString::fromStdString(root));
    EXPECT_EQ(info->of_getmhz(), 0u);
    ASSERT_EQ(dialog.requests().size(), 1u);
    EXPECT_EQ(dialog.requests()[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(dialog.requests()[0].title, "错误");
    EXPECT_EQ(dialog.requests()[0].text, "无法找到 MyDll.dll !!!");
}
