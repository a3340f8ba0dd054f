#include "os_fixture.h"

#include <QFile>

#include "os/dirlist.h"

using namespace rt::os;
using Entries = std::vector<std::string>;

class DirListTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        mkdir("Music/rock");
        mkdir("Music/Pop");
        mkdir("Music/.cache");
        write("Music/b.mp3", "x");
        write("Music/A.MP3", "x");
        write("Music/notes.txt", "x");
        write("Music/.hidden", "x");
        write("Music/locked.mp3", "x");
        QFile::setPermissions(QString::fromStdString(host("Music/locked.mp3")), QFileDevice::ReadOwner);
    }
};

TEST_F(DirListTest, FlagsChooseTheKindsListed)
{
    struct Case {
        std::string pathMask;
        rt::ULong type;
        Entries entries;
    };
    const Case cases[] = {
        // Folders first ("[..]" leading), then files, each without regard to case.
        {"D:\\Music\\*", 16, {"[..]", "[Pop]", "[rock]", "A.MP3", "b.mp3", "locked.mp3", "notes.txt"}},
        {"D:\\Music\\*", 18,
         {"[..]", "[.cache]", "[Pop]", "[rock]", ".hidden", "A.MP3", "b.mp3", "locked.mp3", "notes.txt"}},
        {"D:\\Music\\*", 0, {"A.MP3", "b.mp3", "locked.mp3", "notes.txt"}},
        {"D:\\Music\\*.mp3", 16, {"[..]", "[Pop]", "[rock]", "A.MP3", "b.mp3", "locked.mp3"}},
        {"D:\\Music", 0, {"A.MP3", "b.mp3", "locked.mp3", "notes.txt"}}, // a folder alone
        // Exclusive: only the named kinds.
        {"D:\\Music\\*", 16 | 32768, {"[..]", "[Pop]", "[rock]"}},
        {"D:\\Music\\*", 2 | 32768, {".hidden"}},
        {"D:\\Music\\*", 1 | 32768, {"locked.mp3"}},
        {"D:\\Music\\*", 32 | 32768, {"A.MP3", "b.mp3", "notes.txt"}},
    };
    for (const Case& c : cases) {
        DirListResult r = dirList(c.pathMask, c.type);
        EXPECT_TRUE(r.ok) << c.pathMask << " " << c.type;
        EXPECT_EQ(r.entries, c.entries) << c.pathMask << " " << c.type;
        EXPECT_EQ(r.folder, "D:\\Music");
    }
}

TEST_F(DirListTest, ListingMakesTheFolderCurrent)
{
    DirListResult r = dirList("D:\\Music\\rock\\..\\*", 16);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.folder, "D:\\Music");
    EXPECT_EQ(currentFolder(), "D:\\Music");

    // Relative to the current folder; a drive root lists no "[..]".
    r = dirList("Pop\\*", 16);
    EXPECT_EQ(r.folder, "D:\\Music\\Pop");
    EXPECT_EQ(r.entries, Entries{"[..]"});
    r = dirList("\\*", 16); // the root of the current drive
    EXPECT_EQ(r.folder, "D:\\");
    EXPECT_EQ(r.entries, Entries{"[Music]"});
    r = dirList("D:\\\\*", 16); // a drive root with a doubled backslash
    EXPECT_EQ(r.entries, Entries{"[Music]"});

    // A folder that cannot be listed changes nothing.
    r = dirList("D:\\Nowhere\\*", 16);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.entries.empty());
    EXPECT_EQ(currentFolder(), "D:\\");
}

TEST_F(DirListTest, DrivesAreListedLast)
{
    DirListResult r = dirList("D:\\Music\\rock\\*", 16 | 16384);
    ASSERT_TRUE(r.ok);
    ASSERT_GE(r.entries.size(), 3u);
    EXPECT_EQ(r.entries[0], "[..]");
    EXPECT_EQ(r.entries[1], "[-c-]");
    EXPECT_EQ(r.entries[2], "[-d-]");

    r = dirList("Q:\\*", 16384 | 32768); // drives alone read no folder
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.entries, (Entries{"[-c-]", "[-d-]"}));
}

// Files sort as Qt's case folding orders them, ties in byte order, whether
// their names are plain ASCII or not.
TEST_F(DirListTest, FilesSortWithoutRegardToCaseAcrossScripts)
{
    const Entries names = {"_under", "Bach", "bach", "abc", "ABD", "a", "Zeta", "10.mp3", "9.mp3",
                           "Éclair", "eclair", "中文", "[x]", "~tilde", "Ärger", "arg"};
    for (const std::string& n : names)
        write("Sorted/" + n, "x");
    Entries expected = names;
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        int c = QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    DirListResult r = dirList("D:\\Sorted\\*", 0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.entries, expected);
}
