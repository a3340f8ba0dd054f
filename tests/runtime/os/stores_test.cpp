#include "os_fixture.h"

#include <filesystem>

#include "os/home.h"
#include "os/printers.h"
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

TEST_F(OsTest, RegistryStoreReadsCrLfAndIsNeverWrittenOverWhenItDoesNotRead)
{
    os::ensureHome();
    const std::string key = "HKEY_CURRENT_USER\\Software\\T";
    const QString host = QString::fromStdString(os::registryFileHost());
    auto put = [&](const std::string& bytes) {
        QFile f(host);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    auto stored = [&] {
        QFile f(host);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    };

    // Line ends written by a Windows editor read as any others.
    put("tavrel registry 1\r\nvalue\tHKEY_CURRENT_USER\\Software\\T\tOld\t1\tkept\r\n");
    String v;
    EXPECT_EQ(RegistryGet(key, "Old", v), 1);
    EXPECT_EQ(v, "kept");
    ASSERT_EQ(RegistrySet(key, "New", "1"), 1);
    EXPECT_EQ(RegistryGet(key, "Old", v), 1);
    EXPECT_EQ(v, "kept");

    // A file that is not a store reads as empty and is left as it is.
    for (const std::string& foreign : {"REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n"s, "\x00\x01\x02"s,
                                       "tavrel registry 2\nvalue\tHKEY_CURRENT_USER\\Software\\T\tOld\t1\tx\n"s}) {
        put(foreign);
        EXPECT_EQ(RegistryGet(key, "Old", v), -1);
        EXPECT_EQ(RegistrySet(key, "New", "2"), -1);
        EXPECT_FALSE(os::registry::createKey(key + "\\Sub"));
        EXPECT_EQ(stored(), foreign);
    }
}

TEST_F(OsTest, RegistrySubKeysOfNamesWhoseLowerCaseIsLonger)
{
    os::ensureHome();
    // "İ" lower-cases to two code points; an invalid byte to three bytes.
    for (const std::string& parent : {"HKEY_CURRENT_USER\\Software\\İİİİ"s, "HKEY_CURRENT_USER\\Software\\\xFF\xFE"s}) {
        ASSERT_TRUE(os::registry::createKey(parent + "\\Sub"));
        ASSERT_TRUE(os::registry::createKey(parent + "\\Sub\\Deeper"));
        EXPECT_EQ(os::registry::subKeys(parent), std::vector<std::string>{"Sub"});
    }
}

TEST_F(OsTest, OtherStoresAreNeverWrittenOverWhenTheyDoNotRead)
{
    // The printer settings.
    os::ensureHome();
    const QString printers = QString::fromStdString(os::homeFolder() + "/printers.json");
    {
        QFile f(printers);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"pdfFolder\": \"/x\", \"printers\": {");
    }
    EXPECT_FALSE(os::setPdfOutputFolder(root));
    QFile f(printers);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "{\"pdfFolder\": \"/x\", \"printers\": {");
    f.close();

    // The drive table of another home.
    const std::string other = root + "/.other-home";
    QDir().mkpath(QString::fromStdString(other));
    write(".other-home/drives.txt", "this is not a drive table\n");
    setenv("TAVREL_HOME", other.c_str(), 1);
    EXPECT_EQ(os::drives().at('C'), "/");
    EXPECT_FALSE(os::setDrive('E', root));
    setenv("TAVREL_HOME", (root + "/.home").c_str(), 1);
    EXPECT_EQ(read(".other-home/drives.txt"), "this is not a drive table\n");
}

TEST_F(OsTest, ProfileRefusesNamesThatWouldNotReadBack)
{
    write("n.ini", "[S]\r\nK=1\r\n");
    for (auto [section, key] : {std::pair{"S", ";K"}, {"S", "#K"}, {"S", "[K"}, {"S", " K"}, {"S", "K "},
                                {"S", "\tK"}, {" S", "K"}, {"S ", "K"}, {"S", "K\xFF"}, {"S\xC3", "K"},
                                // Each cut inside one character; together they would be UTF-8.
                                {"Sect\xEF\xBB", "\xBF\xEF\xBF\x88"}})
        EXPECT_EQ(SetProfileString("D:\\n.ini", section, key, "v"), -1) << '"' << section << "\" \"" << key << '"';
    EXPECT_EQ(read("n.ini"), "[S]\r\nK=1\r\n");
    // A name that is taken may be set again without a second line.
    ASSERT_EQ(SetProfileString("D:\\n.ini", "S", "K;#[", "a"), 1);
    ASSERT_EQ(SetProfileString("D:\\n.ini", "S", "K;#[", "b"), 1);
    EXPECT_EQ(ProfileString("D:\\n.ini", "S", "K;#[", ""), "b");
    EXPECT_EQ(read("n.ini"), "[S]\r\nK=1\r\nK;#[=b\r\n");
}

TEST_F(OsTest, ProfileKeepsTheEncodingOfALegacyFile)
{
    // "中文" and "你" in GBK; a byte that is no GBK at all stays as it was.
    const std::string file = "; \x81\r\n[S]\r\nname=\xD6\xD0\xCE\xC4\r\nother=\xC4\xE3\r\n";
    write("gbk.ini", file);
    EXPECT_EQ(ProfileString("D:\\gbk.ini", "S", "name", ""), "中文");
    ASSERT_EQ(SetProfileString("D:\\gbk.ini", "S", "name", "文"), 1);
    ASSERT_EQ(SetProfileString("D:\\gbk.ini", "S", "好", "1"), 1);
    EXPECT_EQ(read("gbk.ini"), "; \x81\r\n[S]\r\nname=\xCE\xC4\r\nother=\xC4\xE3\r\n\xBA\xC3=1\r\n");
    EXPECT_EQ(ProfileString("D:\\gbk.ini", "S", "好", ""), "1");
}

TEST_F(OsTest, ProfileNamesInALegacyFileReadBackWhateverTheirBytes)
{
    // "猫" is C3 A8 in GBK, bytes that UTF-8 would read as "è". A file that
    // is not UTF-8 as a whole is GB18030 in every line.
    write("gbk.ini", "; \x81\r\n[\xC3\xA8]\r\nk=old\r\n");
    EXPECT_EQ(ProfileString("D:\\gbk.ini", "猫", "k", "dflt"), "old");
    EXPECT_EQ(ProfileString("D:\\gbk.ini", "è", "k", "dflt"), "dflt");
    ASSERT_EQ(SetProfileString("D:\\gbk.ini", "猫", "k", "new"), 1);
    ASSERT_EQ(SetProfileString("D:\\gbk.ini", "狗猫", "k", "v"), 1);
    EXPECT_EQ(ProfileString("D:\\gbk.ini", "猫", "k", ""), "new");
    EXPECT_EQ(ProfileString("D:\\gbk.ini", "狗猫", "k", ""), "v");
    const std::string written = read("gbk.ini");
    EXPECT_EQ(written.substr(0, 19), "; \x81\r\n[\xC3\xA8]\r\nk=new\r\n[");
    EXPECT_EQ(SetProfileString("D:\\gbk.ini", "狗猫", "k", "v2"), 1); // set again: no second section
    EXPECT_EQ(read("gbk.ini").size(), written.size() + 1);

    // A set that would leave the file valid UTF-8 would make "猫" read as
    // "è": it is refused, and the file keeps every byte.
    const std::string flips = "[\xC3\xA8]\r\nk=\xC4\xE3\r\n";
    write("flip.ini", flips);
    EXPECT_EQ(ProfileString("D:\\flip.ini", "猫", "k", ""), "你");
    EXPECT_EQ(SetProfileString("D:\\flip.ini", "猫", "k", "x"), -1);
    EXPECT_EQ(read("flip.ini"), flips);
}

TEST_F(OsTest, ProfileLinesEndInCrLfLfOrCrAndKeepTheirEnds)
{
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(eol == "\r" ? "CR" : eol == "\n" ? "LF" : "CR LF");
        write("e.ini", "[A]" + eol + "k=1" + eol + "[B]" + eol + "k=2" + eol);
        EXPECT_EQ(ProfileString("D:\\e.ini", "B", "k", ""), "2");
        ASSERT_EQ(SetProfileString("D:\\e.ini", "A", "j", "3"), 1);
        EXPECT_EQ(read("e.ini"), "[A]" + eol + "k=1" + eol + "j=3" + eol + "[B]" + eol + "k=2" + eol);
    }
}
