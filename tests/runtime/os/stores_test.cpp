#include "os_fixture.h"

#include <filesystem>

#include "os/home.h"
#include "os/profile.h"
#include "os/registry.h"

using namespace rt;
using namespace std::string_literals;

TEST_F(OsTest, HomeIsSeededAndRegistryValuesRoundTrip)
{
    os::ensureHome();
    const std::string nt = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";
    String root = "before";
    ASSERT_EQ(RegistryGet(nt, "SystemRoot", root), 1);
    EXPECT_EQ(root, os::windowsFolder());
    EXPECT_EQ(os::toHostPath(root), os::windowsFolderHost());
    String product;
    EXPECT_EQ(RegistryGet("hkey_local_machine\\SOFTWARE\\microsoft\\windows nt\\currentversion", "productname", product), 1);
    EXPECT_FALSE(product.empty());
    auto temp = std::filesystem::status(os::tempFolderHost());
    EXPECT_EQ(temp.type(), std::filesystem::file_type::directory);
    EXPECT_EQ(temp.permissions(), std::filesystem::perms::owner_all);

    const std::string key = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    ASSERT_EQ(RegistrySet(key, "Device", "PDF,winspool,Ne00:"), 1);
    String device;
    EXPECT_EQ(RegistryGet("HKEY_CURRENT_USER\\software\\microsoft\\windows nt\\currentversion\\windows", "DEVICE", device), 1);
    EXPECT_EQ(device, "PDF,winspool,Ne00:");
    // Line breaks, tabs and escapes survive the store.
    ASSERT_EQ(RegistrySet(key, "Odd", "a\tb\r\nc%41"), 1);
    String odd;
    EXPECT_EQ(RegistryGet(key, "odd", odd), 1);
    EXPECT_EQ(odd, "a\tb\r\nc%41");

    // A failed read leaves the target as it was.
    String kept = "kept";
    EXPECT_EQ(RegistryGet(key, "Missing", kept), -1);
    EXPECT_EQ(RegistryGet("HKEY_LOCAL_MACHINE\\No\\Such\\Key", "x", kept), -1);
    EXPECT_EQ(RegistryGet("HKEY_DYN_DATA\\PerfStats", "x", kept), -1);
    EXPECT_EQ(RegistrySet("HKEY_NOWHERE\\x", "y", "z"), -1);
    EXPECT_EQ(RegistrySet("HKEY_LOCAL_MACHINE", "y", "z"), -1);
    EXPECT_EQ(kept, "kept");

    // The C++ side the Windows stand-ins use: types and lists.
    ASSERT_TRUE(os::registry::setValue(key, "Count", {os::registry::DWord, "\x05\x00\x00\x00"s}));
    auto count = os::registry::getValue(key, "COUNT");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->type, os::registry::DWord);
    EXPECT_EQ(count->data, "\x05\x00\x00\x00"s);
    EXPECT_EQ(RegistryGet(key, "Count", kept), -1); // not a string value
    EXPECT_TRUE(os::registry::keyExists("HKEY_CURRENT_USER\\Software\\Microsoft"));
    EXPECT_EQ(os::registry::subKeys("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion"),
              std::vector<std::string>{"Windows"});
    EXPECT_EQ(os::registry::valueNames(key), (std::vector<std::string>{"Count", "Device", "Odd"}));
    EXPECT_EQ(os::registry::rootKeyName(0x80000002u), "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(os::registry::rootKeyName(0x80000006u), "");
}

TEST_F(OsTest, RegistrySeedsDoNotOverwrite)
{
    const std::string key = "HKEY_LOCAL_MACHINE\\Software\\Test\\Seeds";
    EXPECT_TRUE(os::seedRegistryValue(key, "Value", "first"));
    EXPECT_TRUE(os::seedRegistryValue(key, "value", "second"));
    String v;
    RegistryGet(key, "Value", v);
    EXPECT_EQ(v, "first");
}

TEST_F(OsTest, ProfileStringsReadAndWriteWithoutRegardToCase)
{
    write("db.ini", "; connection\r\n[Database]\r\nDBMS = ODBC \r\n\r\n[Other]\r\nx=1\r\n");
    EXPECT_EQ(ProfileString("D:\\db.ini", "database", "dbms", "none"), "ODBC");
    EXPECT_EQ(ProfileString("D:\\db.ini", "Database", "userid", "none"), "none");
    EXPECT_EQ(ProfileString("D:\\db.ini", "Missing", "dbms", "none"), "none");
    EXPECT_EQ(ProfileString("D:\\missing.ini", "Database", "dbms", "none"), "none");

    ASSERT_EQ(SetProfileString("D:\\db.ini", "DATABASE", "dbms", "SQLite"), 1);
    ASSERT_EQ(SetProfileString("D:\\db.ini", "Database", "UserId", ""), 1);
    ASSERT_EQ(SetProfileString("D:\\db.ini", "New", "k", "v"), 1);
    EXPECT_EQ(read("db.ini"),
              "; connection\r\n[Database]\r\nDBMS =SQLite\r\nUserId=\r\n\r\n[Other]\r\nx=1\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(ProfileString("D:\\db.ini", "Database", "UserId", "none"), "");

    // A file that did not exist is created; a bare name is in the current folder.
    ASSERT_TRUE(os::setCurrentFolder("D:\\"));
    ASSERT_EQ(SetProfileString("fresh.ini", "S", "K", "V"), 1);
    EXPECT_EQ(read("fresh.ini"), "[S]\r\nK=V\r\n");
}

TEST_F(OsTest, ProfileRefusesWhatWouldBreakTheFile)
{
    const std::string binary = "\x7F" "ELF\0\0[S]\nK=V\n"s;
    write("bin.ini", binary);
    EXPECT_EQ(ProfileString("D:\\bin.ini", "S", "K", "dflt"), "dflt");
    EXPECT_EQ(SetProfileString("D:\\bin.ini", "S", "K", "x"), -1);
    EXPECT_EQ(read("bin.ini"), binary);

    write("odd.ini", "garbage line\n[unclosed\n=novalue\n[S]\nK\n");
    EXPECT_EQ(ProfileString("D:\\odd.ini", "S", "K", "dflt"), "dflt");
    ASSERT_EQ(SetProfileString("D:\\odd.ini", "S", "K", "v"), 1);
    EXPECT_EQ(read("odd.ini"), "garbage line\n[unclosed\n=novalue\n[S]\nK\nK=v\n");

    for (auto [section, key, value] : {std::tuple{"S", "K", "a\r\n[Evil]"}, {"S", "K=x", "v"}, {"S]", "K", "v"},
                                        {"S\n", "K", "v"}, {"S", "", "v"}})
        EXPECT_EQ(SetProfileString("D:\\odd.ini", section, key, value), -1) << section << key << value;
    EXPECT_EQ(SetProfileString("", "S", "K", "v"), -1);
    mkdir("dir.ini");
    EXPECT_EQ(SetProfileString("D:\\dir.ini", "S", "K", "v"), -1);
}

TEST_F(OsTest, WinIniIsTheWindowsFoldersFile)
{
    ASSERT_EQ(SetProfileString("win.ini", "windows", "device", "P1,winspool,LPT1:"), 1);
    // The same file through the Windows folder, as GetWindowsDirectory + "\WIN.INI" names it.
    EXPECT_EQ(ProfileString(os::windowsFolder() + "\\WIN.INI", "Windows", "Device", ""), "P1,winspool,LPT1:");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(os::winIniHost())));
}

TEST_F(OsTest, DamagedRegistryLinesAreSkipped)
{
    os::ensureHome();
    const std::string key = "HKEY_CURRENT_USER\\Software\\T";
    ASSERT_EQ(RegistrySet(key, "Good", "yes"), 1);
    QFile store(QString::fromStdString(os::registryFileHost()));
    ASSERT_TRUE(store.open(QIODevice::Append));
    store.write("value\tHKEY_CURRENT_USER\\Software\\T\tBad\t1\tcut%4\n"
                "value\tHKEY_CURRENT_USER\\Software\\T\tHuge\t99999999999999\tx\n"
                "value\tHKEY_NOWHERE\\T\tRoot\t1\tx\n"
                "nonsense\n");
    store.close();
    String v;
    EXPECT_EQ(RegistryGet(key, "Good", v), 1);
    EXPECT_EQ(v, "yes");
    for (const char* name : {"Bad", "Huge"})
        EXPECT_EQ(RegistryGet(key, name, v), -1) << name;
    ASSERT_EQ(RegistrySet(key, "Next", "1"), 1); // the store is still usable
    EXPECT_EQ(os::registry::valueNames(key), (std::vector<std::string>{"Good", "Next"}));
}
