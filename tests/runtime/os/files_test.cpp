/*
 * Tests the runtime's file calls on a fixture folder seen as drive D:. FileOpen gives a positive
 * number that FileRead, FileReadBlob, FileWrite, FileSeek and FileClose take. Any bad name, number
 * or access mode gives -1, and reading past the end gives -100. Line mode reads one line at a
 * time, stream mode the whole file. File names match regardless of case.
 */
#include "os_fixture.h"

#include "os/files.h"

using namespace rt;
using namespace std::string_literals;

TEST_F(OsTest, LineReadsEndAtCrLfOrCrLfAndReportTheEnd)
{
    // A line ends at CR LF, LF or CR alone. So "four\r\n\r\n" gives "four" and then an empty line
    // with count 0.
    write("lines.txt", "one\r\ntwo\nthree\rfour\r\n\r\nnul\0after\nlast"s);
    Integer f = FileOpen("D:\\lines.txt", FileMode::LineMode, FileAccess::Read);
    ASSERT_GT(f, 0);
    const std::pair<Long, std::string> expected[] = {
        {3, "one"}, {3, "two"}, {5, "three"}, {4, "four"}, {0, ""},
        {9, "nul"},  // text ends at its NUL; the count is the line's bytes
        {4, "last"},
    };
    // For "nul\0after", the count 9 is the line's bytes, while the text stops at the NUL.
    for (const auto& [count, text] : expected) {
        String line = "unchanged";
        EXPECT_EQ(FileRead(f, line), count);
        EXPECT_EQ(line, text);
    }
    String line = "kept";
    // At the end the call gives -100 and leaves the string as it was. A second close of the same
    // number gives -1.
    EXPECT_EQ(FileRead(f, line), -100);
    EXPECT_EQ(line, "kept");
    EXPECT_EQ(FileClose(f), 1);
    EXPECT_EQ(FileClose(f), -1);
}

TEST_F(OsTest, SeekFromTheEndBeforeTheStartClampsToTheStart)
{
    write("short.bin", "abc\ndef");
    Integer f = FileOpen("D:\\short.bin");
    ASSERT_GT(f, 0);
    // -300 from the end of this 7-byte file clamps to 0. The read then stops at the newline
    // ("abc", 3), and seeking back 2 from there lands on 2. A seek past the end to 10 succeeds,
    // but the read there gives -100.
    EXPECT_EQ(FileSeek(f, -300, SeekType::FromEnd), 0);
    String s;
    EXPECT_EQ(FileRead(f, s), 3);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(FileSeek(f, -2, SeekType::FromCurrent), 2);
    EXPECT_EQ(FileRead(f, s), 1);
    EXPECT_EQ(s, "c");
    EXPECT_EQ(FileSeek(f, 10, SeekType::FromBeginning), 10);
    EXPECT_EQ(FileRead(f, s), -100);
    FileClose(f);
}

TEST_F(OsTest, StreamReadsTakeTheWholeFile)
{
    // The explicit length 7 keeps the embedded NULs.
    const std::string binary("\x00\x01\xFF\r\n\x00z", 7);
    write("b.bin", binary);
    Integer f = FileOpen("D:\\b.bin", FileMode::StreamMode);
    Blob blob;
    EXPECT_EQ(FileReadBlob(f, blob), 7);
    EXPECT_EQ(blob, binary);
    EXPECT_EQ(FileReadBlob(f, blob), -100);
    FileClose(f);

    // Text that is not UTF-8 was written by the Windows version in GBK.
    write("gbk.txt", "\xC1\xAC\xBD\xD3 ok"); // 连接 ok
    f = FileOpen("D:\\gbk.txt", FileMode::StreamMode);
    String text;
    // The count 7 is the file's bytes (4 GBK bytes plus " ok"), while the text comes back as
    // UTF-8.
    EXPECT_EQ(FileRead(f, text), 7);
    EXPECT_EQ(text, "\xE8\xBF\x9E\xE6\x8E\xA5 ok");
    FileClose(f);
}

TEST_F(OsTest, WritesReplaceOrAppend)
{
    Integer f = FileOpen("D:\\out.txt", FileMode::LineMode, FileAccess::Write, FileLock::LockWrite, WriteMode::Replace);
    ASSERT_GT(f, 0);
    // A line-mode write adds CR LF, but the count 5 is the text alone. The stream-mode append adds
    // none, so the file becomes "first\r\n+more".
    EXPECT_EQ(FileWrite(f, "first"), 5);
    String s;
    EXPECT_EQ(FileRead(f, s), -1); // opened for writing
    FileClose(f);
    f = FileOpen("D:\\OUT.TXT", FileMode::StreamMode, FileAccess::Write, FileLock::Shared, WriteMode::Append);
    EXPECT_EQ(FileWrite(f, "+more"), 5);
    FileClose(f);
    EXPECT_EQ(read("out.txt"), "first\r\n+more");
    f = FileOpen("D:\\out.txt", FileMode::StreamMode, FileAccess::Write, FileLock::Shared, WriteMode::Replace);
    EXPECT_EQ(FileWrite(f, "new"), 3);
    FileClose(f);
    EXPECT_EQ(read("out.txt"), "new");
    f = FileOpen("D:\\out.txt");
    EXPECT_EQ(FileWrite(f, "x"), -1); // opened for reading
    FileClose(f);
}

TEST_F(OsTest, BadNamesAndNumbersGiveFailureValues)
{
    mkdir("folder");
    write("empty.txt", "");
    // A missing file, a folder, a missing parent folder, an empty name and the unmapped drive Q:
    // each give -1.
    EXPECT_EQ(FileOpen("D:\\missing.txt"), -1);
    EXPECT_EQ(FileOpen("D:\\folder"), -1);
    EXPECT_EQ(FileOpen("D:\\no\\such\\folder.txt", FileMode::StreamMode, FileAccess::Write), -1);
    EXPECT_EQ(FileOpen(""), -1);
    EXPECT_EQ(FileOpen("Q:\\x"), -1);
    EXPECT_EQ(FileLength("D:\\missing.txt"), -1);
    EXPECT_EQ(FileLength("D:\\folder"), -1);
    EXPECT_EQ(FileLength("D:\\empty.txt"), 0);
    EXPECT_EQ(FileLength("d:\\EMPTY.TXT"), 0);
    String s;
    EXPECT_EQ(FileRead(-1, s), -1);
    EXPECT_EQ(FileRead(999, s), -1);
    EXPECT_EQ(FileWrite(0, "x"), -1);
    EXPECT_EQ(FileSeek(7, 0), -1);
    EXPECT_TRUE(FileExists("D:\\Empty.txt"));
    EXPECT_FALSE(FileExists("D:\\folder"));
    EXPECT_TRUE(FileDelete("D:\\empty.txt"));
    // Deleting a file that is already gone gives false.
    EXPECT_FALSE(FileDelete("D:\\empty.txt"));
    EXPECT_FALSE(FileExists("D:\\empty.txt"));
}
