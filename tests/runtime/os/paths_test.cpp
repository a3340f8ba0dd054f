#include "os_fixture.h"

#include "os/paths.h"

using namespace rt::os;

TEST_F(OsTest, WindowsPathsMapThroughTheDriveTable)
{
    mkdir("Music/Rock");
    ASSERT_TRUE(setCurrentFolder("D:\\Music"));
    struct Case {
        const char* windows;
        std::string host;
    };
    const Case cases[] = {
        {"D:\\Music\\a.mp3", root + "/Music/a.mp3"},
        {"d:/Music/a.mp3", root + "/Music/a.mp3"},          // "/" and a lower-case drive
        {"D:\\\\Music\\\\", root + "/Music"},                // doubled separators
        {"D:\\Music\\Rock\\..\\Pop", root + "/Music/Pop"},   // parent steps
        {"D:\\..\\..", root},                                // never above the drive
        {"Rock\\x", root + "/Music/Rock/x"},                 // relative to the current folder
        {".\\x", root + "/Music/x"},
        {"D:x", root + "/Music/x"},                          // drive-relative, current drive
        {"\\x", root + "/x"},                                // root of the current drive
        {"C:\\etc\\hosts", "/etc/hosts"},
        {"Q:\\x", ""},                                       // unknown drive
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toHostPath(c.windows), c.host) << c.windows;

    EXPECT_EQ(toWindowsPath(root), "D:\\");
    EXPECT_EQ(toWindowsPath(root + "/Music/a b.mp3"), "D:\\Music\\a b.mp3");
    EXPECT_EQ(toWindowsPath("/etc/hosts"), "C:\\etc\\hosts");
    EXPECT_EQ(toWindowsPath(root + "/odd\\name"), ""); // no Windows path can carry it
    EXPECT_EQ(currentFolder(), "D:\\Music");
    EXPECT_EQ(fullWindowsPath("d:/Music/Rock/.."), "D:\\Music");
}

TEST_F(OsTest, DriveTableIsKeptInTheHome)
{
    ASSERT_TRUE(setDrive('e', root + "/Music"));
    EXPECT_EQ(drives().at('E'), root + "/Music");
    // The longest drive folder wins when drives nest.
    EXPECT_EQ(toWindowsPath(root + "/Music/x"), "E:\\x");
    EXPECT_EQ(driveOfRoot(root + "/Music"), 'E');
    EXPECT_FALSE(setDrive('1', "/"));
    EXPECT_FALSE(setDrive('F', "relative"));
    ASSERT_TRUE(setDrive('E', ""));
    EXPECT_EQ(drives().count('E'), 0u);
    EXPECT_EQ(toHostPath("E:\\x"), "");
}

TEST_F(OsTest, NamesAreFoundWithoutRegardToCase)
{
    write("Ico/PrintSetup.ICO", "x");
    EXPECT_EQ(findExisting(root + "/ico/printsetup.ico"), root + "/Ico/PrintSetup.ICO");
    EXPECT_EQ(findExisting(root + "/Ico/PrintSetup.ICO"), root + "/Ico/PrintSetup.ICO");
    EXPECT_EQ(findExisting(root + "/ico/missing.ico"), std::nullopt);
    // A new file in an existing folder takes the folder's spelling.
    EXPECT_EQ(hostPathFor("D:\\ICO\\new.txt"), root + "/Ico/new.txt");
    EXPECT_FALSE(setCurrentFolder("D:\\Ico\\PrintSetup.ICO")); // a file, not a folder
    EXPECT_TRUE(setCurrentFolder("d:\\ico"));
    EXPECT_EQ(currentFolder(), "D:\\Ico");
}
