// The music tag reader on small generated files, and the play-time texts.
#include <gtest/gtest.h>

#include <QFile>

#include "app/f_getlinemodetime.h"
#include "app/f_getmusicname.h"
#include "app/globals.h"
#include "os/files.h"
#include "runtime/os/os_fixture.h"

using rt::Null;
using rt::Nullable;
using rt::String;

namespace {

// Pads text up to the field width; for example, field("Song", 30, '\0') gives "Song" followed by
// 26 NULs.
String field(const String& text, std::size_t width, char pad) { return text + String(width - text.size(), pad); }

// An ID3v1 tag: "TAG", title, artist, album (30 each), year (4), comment
// (30), genre (1); fields padded with `pad`.
String id3(const String& title, const String& artist, const String& album, const String& year,
           const String& comment, unsigned char genre, char pad)
{
    // 3 + 3 × 30 + 4 + 30 + 1 makes the 128 bytes that are checked below.
    String tag = "TAG" + field(title, 30, pad) + field(artist, 30, pad) + field(album, 30, pad) +
                 field(year, 4, pad) + field(comment, 30, pad) + String(1, static_cast<char>(genre));
    EXPECT_EQ(tag.size(), 128u);
    return tag;
}

// These are the nine globals f_getmusicname writes, in the order that globals() reports them.
std::vector<String*> musicGlobals()
{
    return {&gs_mp3pathname, &gs_mp3filename, &gs_mp3title, &gs_mp3artist, &gs_album,
            &gs_genre,       &gs_1,           &gs_2,        &gs_3};
}

class MusicTest : public OsTest {
protected:
    void TearDown() override
    {
        // The globals are cleared after each test so values read in one test cannot carry into the
        // next.
        for (String* g : musicGlobals())
            *g = "";
        OsTest::TearDown();
    }

    // A file of `size` bytes (sparse where nothing is written) ending in `tail`.
    void sized(const std::string& rel, qint64 size, const String& tail)
    {
        QFile f(QString::fromStdString(host(rel)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize leaves the file sparse, and seeking to size minus the tail's length makes the
        // tail end exactly at size.
        ASSERT_TRUE(f.resize(size));
        ASSERT_TRUE(f.seek(size - static_cast<qint64>(tail.size())));
        f.write(tail.data(), static_cast<qint64>(tail.size()));
    }

    std::vector<String> globals() const
    {
        std::vector<String> values;
        for (String* g : musicGlobals())
            values.push_back(*g);
        return values;
    }
};

} // namespace

TEST_F(MusicTest, ReadsTheFixedFieldsOfATag)
{
    const struct {
        const char* name;
        String tag;
        // The expected order differs from the tag's own order: the genre is listed before the year
        // and the comment.
        std::vector<String> expected; // title, artist, album, genre, year, comment
    } cases[] = {
        {"nul.mp3", id3("Song", "Artist", "Album", "2006", "Nice", 17, '\0'),
         {"Song", "Artist", "Album", "17", "2006", "Nice"}},
        {"blank.mp3", id3("  Song  ", "The Artist", "Album", "1999", "", 255, ' '),
         {"Song", "The Artist", "Album", "", "1999", ""}},
        // A NUL-padded title does not hide the fields behind it; a track
        // number after the comment's NUL is not part of the comment.
        {"track.mp3", id3("T", "", "B", "", String("c\0\x05", 3), 0, '\0'), {"T", "", "B", "0", "", "c"}},
        {"中文.mp3", id3("歌", "人", "集", "2006", "", 12, '\0'), {"歌", "人", "集", "12", "2006", ""}},
    };
    for (const auto& c : cases) {
        // The tag is preceded by 4000 0xFF bytes, a CRLF and a NUL, so it is found only as the
        // last 128 bytes, whatever comes before it.
        write(std::string("music/") + c.name, String(4000, '\xff') + "\r\n\0" + c.tag);
        const String path = std::string("D:\\music\\") + c.name;
        ASSERT_TRUE(f_getmusicname(path)) << c.name;
        EXPECT_EQ(gs_mp3pathname, path);
        EXPECT_EQ(gs_mp3filename, c.name);
        EXPECT_EQ((std::vector<String>{gs_mp3title, gs_mp3artist, gs_album, gs_genre, gs_2, gs_3}), c.expected)
            << c.name;
        // The files here are about 4.1 KB, under the 16000 bytes that make one second, so the play
        // time is zero.
        EXPECT_EQ(gs_1, "00:00:00") << c.name;
    }
    // A file that is nothing but a tag.
    write("music/only.mp3", id3("Only", "", "", "", "", 0, '\0'));
    EXPECT_TRUE(f_getmusicname("D:\\music\\only.mp3"));
    EXPECT_EQ(gs_mp3title, "Only");
}

TEST_F(MusicTest, FilesWithoutATagGiveTheFileNameAsTitle)
{
    write("music/notag.mp3", String(500, 'x'));
    // A lower-case "tag" is not a marker; short.mp3 is shorter than 128 bytes; early.mp3 starts
    // with "TAG", but its last 128 bytes are not a tag.
    write("music/lower.mp3", String(10, 'x') + id3("Song", "A", "B", "2006", "", 1, '\0').replace(0, 3, "tag"));
    write("music/short.mp3", "TAGSong"); // shorter than a tag
    write("music/early.mp3", "TAG" + String(125, 'y') + String(400, 'x'));
    for (const char* name : {"notag.mp3", "lower.mp3", "short.mp3", "early.mp3"}) {
        gs_mp3artist = gs_album = gs_genre = gs_1 = gs_2 = gs_3 = "old";
        const String path = std::string("D:\\music\\") + name;
        EXPECT_FALSE(f_getmusicname(path)) << name;
        // When no tag is found, the path and name are still set, the title becomes the file name,
        // and the six older values are cleared.
        EXPECT_EQ(globals(), (std::vector<String>{path, name, name, "", "", "", "", "", ""})) << name;
    }
}

TEST_F(MusicTest, AFileTooLargeToMeasureIsNamedNotPassedOver)
{
    write("music/huge.mp3", "");
    QFile huge(QString::fromStdString(host("music/huge.mp3")));
    // A 3 GiB sparse file needs no real disk space; the test is skipped if the file system refuses
    // it.
    if (!huge.resize(qint64(3) << 30)) // sparse: no disk space is taken
        GTEST_SKIP() << "this file system takes no 3 GiB file";
    gs_mp3artist = gs_album = gs_genre = gs_1 = gs_2 = gs_3 = "old";
    // FileLength gives -1 for a length past its range, and FileTooLarge tells that case apart from
    // a missing file.
    EXPECT_EQ(rt::FileLength("D:\\music\\huge.mp3"), -1);
    EXPECT_TRUE(rt::FileTooLarge("D:\\music\\huge.mp3"));
    EXPECT_FALSE(rt::FileTooLarge("D:\\music\\missing.mp3"));
    EXPECT_FALSE(f_getmusicname("D:\\music\\huge.mp3"));
    EXPECT_EQ(globals(), (std::vector<String>{"D:\\music\\huge.mp3", "huge.mp3", "huge.mp3", "", "", "", "", "", ""}));
    huge.remove();
}

TEST_F(MusicTest, NothingToReadLeavesTheGlobalsAlone)
{
    write("music/empty.mp3", "");
    for (String* g : musicGlobals())
        *g = "kept";
    const std::vector<String> before = globals();
    // A null or empty path, a missing file, an empty file and a folder all return false and leave
    // every global as it was.
    for (const Nullable<String>& path : {Nullable<String>(Null), Nullable<String>(String("")),
                                         Nullable<String>(String("D:\\music\\missing.mp3")),
                                         Nullable<String>(String("D:\\music\\empty.mp3")),
                                         Nullable<String>(String("D:\\music"))}) {
        EXPECT_FALSE(f_getmusicname(path));
        EXPECT_EQ(globals(), before);
    }
}

TEST_F(MusicTest, PlayTimeCountsSixteenThousandBytesASecondWithoutOverflow)
{
    const String tag = id3("Long", "", "", "", "", 0, '\0');
    // The whole file length, tag included, is divided by 16000 and truncated. 4,000,000 bytes make
    // 250 s, which is 00:04:10. 524,272,001 bytes make 32767 s, or 09:06:07; subtracting the tag
    // would give 32766 s. 2,000,000,000 bytes make 125000 s, which is 34:43:20.
    const struct { qint64 size; const char* expected; } cases[] = {
        {4'000'000, "00:04:10"},
        {524'272'001, "09:06:07"},
        {524'288'000, "09:06:08"},
        {2'000'000'000, "34:43:20"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file at a new size with the same tag at its end.
        sized("big.mp3", c.size, tag);
        ASSERT_TRUE(f_getmusicname("D:\\big.mp3")) << c.size;
        EXPECT_EQ(gs_1, c.expected) << c.size;
        EXPECT_EQ(gs_mp3title, "Long");
    }
}

TEST(PlayTime, LineModeTimeIsHoursMinutesSeconds)
{
    // Unlike gs_1, the hours here are not padded. Null gives null, and a negative count gives
    // zero. For example, 976,000 / 16000 = 61 s, which is 0:01:01, and 2,147,483,647 bytes
    // truncate to 134217 s, which is 37:16:57.
    const struct { Nullable<rt::Long> bytes; Nullable<String> expected; } cases[] = {
        {Null, Null},
        {0, String("0:00:00")},
        {15'999, String("0:00:00")},
        {960'000, String("0:01:00")},
        {976'000, String("0:01:01")},
        {2'000'000, String("0:02:05")},
        {57'600'000, String("1:00:00")},
        {59'600'000, String("1:02:05")},
        {524'288'000, String("9:06:08")},
        {2'147'483'647, String("37:16:57")},
        {-5, String("0:00:00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f_getlinemodetime(c.bytes), c.expected)
            << (c.bytes.IsNull() ? -1 : c.bytes.value());
}
