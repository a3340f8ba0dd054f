// "File List": saving and opening disc-text files, other text files into the
// items, the refusals that keep the boxes, and saves that fail without
// harming the old file.
#include <unistd.h>

#include <QFile>

#include "input_fixture.h"
#include "support/file_size_limit.h"

namespace {

// Fixture for the File List page tests. Each helper acts on the third input page, p3, the way a
// user would. The file dialog answers are queued on the scripted dialog host before the button
// that asks for them is clicked.
class FileList : public InputSteps {
protected:
    // Fills the three boxes in page order: title, items, and other information.
    void texts(const std::string& title, const std::string& item, const std::string& copyright)
    {
        p3->mle_title->Text = title;
        p3->mle_item->Text = item;
        p3->mle_copyright->Text = copyright;
    }
    // Returns the boxes in the same order the setter takes them, so a result can be compared with
    // one vector.
    std::vector<std::string> texts() const
    {
        return {p3->mle_title->Text, p3->mle_item->Text, p3->mle_copyright->Text};
    }
    // The answer must be queued before the click, because Save as asks the scripted host for a
    // file name during the click.
    void save(const std::string& chosen)
    {
        dialog.push(DialogAnswer::chosen({chosen}));
        p3->cb_3_savaas->clicked();
    }
    // Queues one chosen file and presses Open. The page's checks on that file run within the
    // click.
    void open(const std::string& chosen)
    {
        dialog.push(DialogAnswer::chosen({chosen}));
        p3->cb_3_open->clicked();
    }
};

} // namespace

// Save appends ".tvz" to a name that lacks it, even after another extension or an upper-case
// ".TVZ". A name that already holds ".tvz" is written unchanged. A chosen "D:\\out\\..." is
// checked under out/ on the private drive.
TEST_F(FileList, SaveWritesTheTvzLayoutUnderTheNameRules)
{
    mkdir("out");
    // The folder Save as offers comes from this path, as the request check below shows.
    w_main_left::ss_path = "D:\\out";
    texts("Road Songs", "01. Intro\r\n02. Outro", "2004");
    struct Case {
        const char* chosen;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"D:\\out\\disc", "out/disc.tvz"},
        {"D:\\out\\disc.txt", "out/disc.txt.tvz"},
        {"D:\\out\\DISC.TVZ", "out/DISC.TVZ.tvz"},
        {"D:\\out\\disc.tvz.old", "out/disc.tvz.old"},
    };
    // The layout puts each header on its own line and a blank line between sections, with CR LF
    // throughout and no line end after the last text.
    const std::string expected = "[Title]\r\nRoad Songs\r\n\r\n[Item]\r\n01. Intro\r\n02. Outro\r\n\r\n[CopyRight]\r\n2004";
    for (const Case& c : cases) {
        save(c.chosen);
        EXPECT_EQ(read(c.written), expected) << c.chosen;
    }
    // Only the last request is checked. Every save in the loop asked with the same title, name and
    // folder.
    const DialogRequest& r = dialog.requests().back();
    EXPECT_EQ(r.title, "Save as");
    EXPECT_EQ(r.fileName, "example.tvz");
    EXPECT_EQ(r.folder, "D:\\out");

    // An existing file is replaced without a question.
    texts("", "", "");
    save("D:\\out\\disc.tvz");
    EXPECT_EQ(read("out/disc.tvz").size(), 38u);
    EXPECT_TRUE(messages().empty());

    // Cancelled: nothing written.
    dialog.push(DialogAnswer::cancelled());
    p3->cb_3_savaas->clicked();
    // The size is still 38 bytes, the same as after the last completed save.
    EXPECT_EQ(read("out/disc.tvz").size(), 38u);
}

TEST_F(FileList, OpenReadsDiscTextsAndPutsOtherFilesIntoTheItems)
{
    write("in/a.tvz", "[Title]\r\n中文标题\r\n\r\n[Item]\r\n01. 一\r\n02. 二\r\n\r\n[CopyRight]\r\n非卖品");
    write("in/B.TVZ", "[TITLE]\r\nT\r\n\r\n[ITEM]\r\nI\r\n\r\n[COPYRIGHT]\r\nC");
    write("in/list.tvz.txt", "[title]\r\nX\r\n\r\n[item]\r\nY\r\n\r\n[copyright]\r\nZ");
    write("in/play.m3u", "#EXTM3U\r\nsong.mp3\r\n");
    write("in/gbk.txt", "\xD6\xD0\xCE\xC4"); // "中文" in the Windows code page
    write("in/empty.tvz", "");
    // The sections are written in reverse order here, and each holds more than one line.
    write("in/order.tvz", "[CopyRight]\r\nC1\r\nC2\r\n\r\n[Item]\r\nI1\r\nI2\r\n\r\n[Title]\r\nT");

    texts("t", "i", "c");
    open("D:\\in\\play.m3u");
    // A file that is not disc text goes whole into the items, its final CR LF included. The title
    // and the other information are kept.
    EXPECT_EQ(texts(), (std::vector<std::string>{"t", "#EXTM3U\r\nsong.mp3\r\n", "c"}));
    open("D:\\in\\gbk.txt");
    // The bytes are not valid UTF-8, and they still reach the items as the two characters.
    EXPECT_EQ(texts(), (std::vector<std::string>{"t", "中文", "c"}));
    open("D:\\in\\a.tvz");
    EXPECT_EQ(texts(), (std::vector<std::string>{"中文标题", "01. 一\r\n02. 二", "非卖品"}));
    open("D:\\in\\B.TVZ");
    // Both the headers and the file extension are matched without regard to case.
    EXPECT_EQ(texts(), (std::vector<std::string>{"T", "I", "C"}));
    open("D:\\in\\list.tvz.txt");
    // Despite its final ".txt", this file is split into the three boxes like the others.
    EXPECT_EQ(texts(), (std::vector<std::string>{"X", "Y", "Z"}));
    // Sections in another order than the writer's read as the same texts.
    open("D:\\in\\order.tvz");
    // The blank line that ends a section is not part of its text. Multi-line sections keep their
    // inner CR LF.
    EXPECT_EQ(texts(), (std::vector<std::string>{"T", "I1\r\nI2", "C1\r\nC2"}));
    // The boxes are filled with X, Y and Z again, so the empty file's effect shows against known
    // texts.
    open("D:\\in\\list.tvz.txt");
    // An empty disc-text file holds no headers: the items are emptied, the
    // title and the other information stay.
    open("D:\\in\\empty.tvz");
    EXPECT_EQ(texts(), (std::vector<std::string>{"X", "", "Z"}));
    // Not one of these opens showed a message box.
    EXPECT_TRUE(messages().empty());

    // Only the first of several chosen files is read.
    dialog.push(DialogAnswer::chosen({"D:\\in\\B.TVZ", "D:\\in\\a.tvz"}));
    p3->cb_3_open->clicked();
    // The result matches B.TVZ alone. Nothing from a.tvz was merged in.
    EXPECT_EQ(texts(), (std::vector<std::string>{"T", "I", "C"}));
    const DialogRequest& r = dialog.requests().back();
    EXPECT_EQ(r.title, "Open File");
    // The Open dialog starts in the program folder that the fixture set, not in the Save folder.
    EXPECT_EQ(r.folder, "D:\\prog");
    EXPECT_EQ(r.filters.size(), 5u);
}

// Each case gives the bytes on disk and the box texts expected after Open. Every kind of line end
// comes back as CR LF, and a leading UTF-8 byte-order mark is dropped.
TEST_F(FileList, DiscTextsReadTheSameWhateverTheLineEndsAndAMarkInFront)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> boxes; // title, items, other information
    };
    const std::vector<Case> cases = {
        {"CR LF", "[Title]\r\nT\r\n\r\n[Item]\r\n01. a\r\n02. b\r\n\r\n[CopyRight]\r\nC\r\n2004",
         {"T", "01. a\r\n02. b", "C\r\n2004"}},
        {"LF", "[Title]\nT\n\n[Item]\n01. a\n02. b\n\n[CopyRight]\nC\n2004", {"T", "01. a\r\n02. b", "C\r\n2004"}},
        {"CR", "[Title]\rT\r\r[Item]\r01. a\r02. b\r\r[CopyRight]\rC\r2004", {"T", "01. a\r\n02. b", "C\r\n2004"}},
        {"byte-order mark", "\xEF\xBB\xBF[Title]\r\nT\r\n\r\n[Item]\r\n01. a\r\n02. b\r\n\r\n[CopyRight]\r\nC\r\n2004",
         {"T", "01. a\r\n02. b", "C\r\n2004"}},
        {"byte-order mark and CR", "\xEF\xBB\xBF[title]\rT\r\r[item]\r01. a\r02. b\r\r[copyright]\rC\r2004",
         {"T", "01. a\r\n02. b", "C\r\n2004"}},
        {"no headers: all into the items, the rest kept", "01. a\r02. b\n03. c\r\n",
         {"typed title", "01. a\r\n02. b\r\n03. c\r\n", "typed other"}},
        {"no headers, byte-order mark", "\xEF\xBB\xBF" "01. a", {"typed title", "01. a", "typed other"}},
    };
    mkdir("in");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("in/disc.tvz", c.bytes);
        // The boxes are refilled before each case. This lets the no-header cases show that the
        // title and the other information survive, while the items are replaced.
        texts("typed title", "typed items", "typed other");
        open("D:\\in\\disc.tvz");
        EXPECT_EQ(texts(), c.boxes);
    }
    // Other text files reach the items with the same line ends.
    write("in/play.m3u", "#EXTM3U\rsong.mp3\rother.mp3");
    open("D:\\in\\play.m3u");
    // Each lone CR becomes CR LF. The missing final line end is not added.
    EXPECT_EQ(texts()[1], "#EXTM3U\r\nsong.mp3\r\nother.mp3");
    EXPECT_TRUE(messages().empty());
}

TEST_F(FileList, FilesBeyondWhatCanBeShownAreRefusedAndTheBoxesKept)
{
    // Files well beyond the old 32,767-byte bound open.
    std::string items;
    // Each line is 26 bytes, so the loop stops after 3,847 lines, at 100,022 bytes.
    while (items.size() < 100000)
        items += "01. a long list of songs\r\n";
    texts("big", items, "c");
    mkdir("in");
    // The big text goes through Save and back through Open, so both directions accept it.
    save("D:\\in\\big.tvz");
    texts("", "", "");
    open("D:\\in\\big.tvz");
    EXPECT_EQ(texts(), (std::vector<std::string>{"big", items, "c"}));

    // The file is one byte over the open limit. The message checked below names 16 MiB.
    write("in/huge.txt", std::string(tabpage_3::il_openlimit + 1, 'x'));
    // The length argument keeps the NUL byte: 9 header bytes plus two control bytes make 11. A
    // plain C-string conversion would stop at the NUL.
    write("in/binary.tvz", std::string("[Title]\r\n\0\x01", 11));
    open("D:\\in\\huge.txt");
    open("D:\\in\\binary.tvz");
    // This file is never written, so it cannot be read.
    open("D:\\in\\missing.tvz");
    // None of the three refused opens touched the boxes.
    EXPECT_EQ(texts(), (std::vector<std::string>{"big", items, "c"}));
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& m : shown)
        EXPECT_EQ(m.substr(0, 26), "Warning!|File open failed!");
    // The messages come in the order of the opens: size, contents, then read failure.
    EXPECT_NE(shown[0].find("larger than 16 MiB"), std::string::npos);
    EXPECT_NE(shown[1].find("not a text file"), std::string::npos);
    EXPECT_NE(shown[2].find("cannot be read"), std::string::npos);
}

TEST_F(FileList, LinesTooLongOrTooManyToShowAreRefusedBeforeTheyReachTheBoxes)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;
    };
    // Each character is three bytes in UTF-8. The limit therefore has to count characters: this
    // line opens, and one more character does not.
    std::string han; // 32,768 characters in three times as many bytes
    for (int i = 0; i < tabpage_3::il_linelimit; ++i)
        han += "汉";
    const std::string longest(std::size_t(tabpage_3::il_linelimit), 'x');
    // Builds n lines "t1", "t2", … with the digit wrapping at 10. The lines are joined by LF with
    // none after the last, so n is exactly the line count. For n = 3 this gives "t1\nt2\nt3".
    const auto lines = [](rt::Long n) {
        std::string text;
        for (rt::Long i = 1; i <= n; ++i)
            text += "t" + std::to_string(i % 10) + (i < n ? "\n" : "");
        return text;
    };
    const auto acutes = [](std::size_t n) { // combining marks piled on one character
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += "\xCC\x81";
        return s;
    };
    // Inside the size and line limits: 32 lines of 32,768 characters, 2 MiB.
    std::string piled;
    // Each line is one "e" plus 32,767 marks of 2 bytes, so 65,537 bytes with its CR LF. It is
    // refused only because of the marks rule.
    for (int i = 0; i < 32; ++i)
        piled += "e" + acutes(32767) + "\r\n";
    // 32 lines of 32,768 characters of emoji families (a man, a woman, a girl
    // and a boy joined by zero-width joiners), and lines of 1,024 emoji.
    const std::string man = "\xF0\x9F\x91\xA8", joiner = "\xE2\x80\x8D";
    std::string families;
    // A family is four emoji and three joiners, so 7 characters or 25 bytes. Then 4,681 families
    // make 32,767 characters, and the added man brings each line to exactly 32,768.
    for (int i = 0; i < 4681; ++i)
        families += man + joiner + "\xF0\x9F\x91\xA9" + joiner + "\xF0\x9F\x91\xA7" + joiner + "\xF0\x9F\x91\xA6";
    std::string emojiLines, fullLines;
    for (int i = 0; i < 32; ++i) {
        emojiLines += families + man + "\r\n";
        // 256 × 25 bytes cut the string on a family boundary, so no code point is split.
        fullLines += families.substr(0, 256 * 25) + "\r\n"; // 256 families, 1,024 emoji
    }
    // Cases refused by length: the title one past the limit, the Han line one character over, and
    // a single 10 MiB line. A .tvz passes with the line limit of item lines, since the headers are
    // not counted. One more line in any section is refused. Marks: 30 open and 31 do not, in any
    // box. The emoji-family lines have 18,725 emoji each and are refused even though they keep to
    // 32,768 characters.
    const std::vector<Case> cases = {
        {"title.tvz", "[Title]\r\n" + longest + "\r\n[Item]\r\nitems\r\n[CopyRight]\r\nc", true},
        {"title.tvz", "[Title]\r\n" + longest + "x\r\n[Item]\r\nitems\r\n[CopyRight]\r\nc", false},
        {"han.txt", "first\n" + han + "\nlast", true},
        {"han.txt", "first\n" + han + "汉\nlast", false},
        {"one line.txt", std::string(10 * 1024 * 1024, 'y'), false},
        {"lines.txt", lines(tabpage_3::il_linecountlimit), true},
        {"lines.tvz", "[Title]\r\nt\r\n[Item]\r\n" + lines(tabpage_3::il_linecountlimit - 3), true},
        {"lines.txt", lines(tabpage_3::il_linecountlimit + 1), false},
        // The headers count for no box: the items get the limit and open.
        {"lines.tvz", "[Title]\r\nt\r\n[Item]\r\n" + lines(tabpage_3::il_linecountlimit - 2), true},
        {"lines.tvz", "[Title]\r\nt\r\n[Item]\r\n" + lines(tabpage_3::il_linecountlimit), true},
        {"lines.tvz", "[Title]\r\nt\r\n[Item]\r\n" + lines(tabpage_3::il_linecountlimit + 1), false},
        {"lines.tvz", "[CopyRight]\r\n" + lines(tabpage_3::il_linecountlimit + 1) + "\r\n[Item]\r\ni", false},
        {"marks.txt", "e" + acutes(30) + "\r\nnext", true},
        {"marks.txt", "e" + acutes(31) + "\r\nnext", false},
        {"marks.tvz", "[Title]\r\nt\r\n\r\n[Item]\r\ni\r\n\r\n[CopyRight]\r\nc" + acutes(31), false},
        {"marks piled.txt", piled, false},
        {"emoji.txt", fullLines, true},
        {"emoji.txt", fullLines + "x" + families.substr(0, 256 * 25) + man, false}, // the last line one too many
        {"emoji families.txt", emojiLines, false},
        {"emoji.tvz", "[Title]\r\n" + families.substr(0, 100) + "\r\n[Item]\r\n" + emojiLines + "[CopyRight]\r\nc", false},
    };
    mkdir("in");
    for (const Case& c : cases) {
        // The byte size in the trace tells apart cases that share a file name.
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.bytes.size()) + " bytes");
        texts("title", "items", "other");
        write(std::string("in/") + c.name, c.bytes);
        // The count is taken before each open, because messages from earlier cases pile up.
        const std::size_t shown = messages().size();
        open(std::string("D:\\in\\") + c.name);
        if (c.opens) {
            EXPECT_EQ(messages().size(), shown);
            // An accepted file must change at least one box from the typed texts.
            EXPECT_NE(texts(), (std::vector<std::string>{"title", "items", "other"}));
        } else {
            ASSERT_EQ(messages().size(), shown + 1);
            // The reason is chosen by the name's prefix. Names without "lines", "marks" or "emoji"
            // fall through to the line-length reason.
            const std::string why = std::string(c.name).starts_with("lines")   ? "\" has more than 100000 lines."
                                    : std::string(c.name).starts_with("marks") ? "\" has more than 30 combining marks in a row."
                                    : std::string(c.name).starts_with("emoji")
                                        ? "\" has a line of more than 1024 characters beyond U+FFFF (emoji and the like)."
                                                                               : "\" has a line of more than 32768 characters.";
            // The full message names the file with its drive path, in quotes, before the reason.
            EXPECT_EQ(messages().back(), "Warning!|File open failed!\r\n\"D:\\in\\" + std::string(c.name) + why);
            EXPECT_EQ(texts(), (std::vector<std::string>{"title", "items", "other"}));
        }
    }
}

TEST_F(FileList, WhatSaveWritesOpensAgainAndWhatOpenRefusesIsNotSaved)
{
    // The most tracks Description carries on, through Next Step, Save and
    // Open: every line comes back into the items.
    const rt::Long limit = tabpage_3::il_linecountlimit;
    std::string tracks;
    for (rt::Long i = 1; i <= limit; ++i)
        tracks += "t" + std::to_string(i) + ".mp3\r\n";
    mkdir("in");
    mkdir("out");
    w_main_left::ss_path = "D:\\out";
    write("in/tracks.txt", tracks);
    dialog.push(DialogAnswer::chosen({"D:\\in\\tracks.txt"}));
    // The list is imported on the second page, and its Next Step carries it into the third page's
    // items.
    p2->cb_2_imp->clicked();
    p2->cb_2_nextstep->clicked();
    ASSERT_TRUE(messages().empty());
    std::string items;
    for (rt::Long i = 1; i <= limit; ++i)
        items += "t" + std::to_string(i) + ".mp3\t\r\n";
    ASSERT_EQ(rt::String(p3->mle_item->Text), items);
    // A two-line title shows that line breaks inside the title survive the round trip.
    p3->mle_title->Text = "A title\r\nof two lines";
    p3->mle_copyright->Text = "2004";
    const std::vector<std::string> saved = texts();
    save("D:\\out\\limit.tvz");
    texts("", "", "");
    open("D:\\out\\limit.tvz");
    EXPECT_TRUE(messages().empty());
    // Everything written comes back unchanged: the limit of item lines, the tabs and the title's
    // inner line break.
    EXPECT_EQ(texts(), saved);

    // Texts that Open would refuse are not written, in whichever box.
    const std::string tooMany = items + "one more.mp3";
    const std::string tooLong(std::size_t(tabpage_3::il_linelimit + 1), 'x');
    struct Case {
        std::vector<std::string> boxes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"t", tooMany, "c"}, "The item list has more than 100000 lines."},
        {{tooLong, "i", "c"}, "The title has a line of more than 32768 characters."},
        {{"t", "i", "x\r\n" + tooLong}, "The other information has a line of more than 32768 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        texts(c.boxes[0], c.boxes[1], c.boxes[2]);
        const std::size_t shown = messages().size();
        save("D:\\out\\refused.tvz");
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back(),
                  "Warning!|File save failed!\r\n" + std::string(c.why) + "\r\nNothing was written.");
        // The refusal happens before any file is created, and the boxes stay as they were.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(host("out/refused.tvz"))));
        EXPECT_EQ(texts(), c.boxes);
    }
    // A file larger than Open reads is refused the same way; its size is
    // asked of the same rule rather than filled into the boxes here.
    EXPECT_EQ(tabpage_3::of_unsaveable({"t", "i", "c"}, tabpage_3::il_openlimit + 1),
              "The disc text is larger than 16 MiB.");
    EXPECT_EQ(tabpage_3::of_unsaveable({"t", "i", "c"}, tabpage_3::il_openlimit), "");
}

TEST_F(FileList, AFailedSaveLeavesTheOldFileWholeAndNoPartialFile)
{
    write("out/keep.tvz", "old content");
    // A folder is created where the first save wants a file.
    mkdir("out/folder.tvz");
    texts("new", "new", "new");
    save("D:\\out\\folder.tvz");      // a folder of that name
    save("D:\\nowhere\\x.tvz");        // a folder that does not exist
    save("D:\\out\\keep.tvz\\x.tvz");  // a file where a folder should be
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& m : shown)
        EXPECT_EQ(m.substr(0, 20), "-1|File save failed!");
    EXPECT_EQ(read("out/keep.tvz"), "old content");
    // Hidden files are listed too, so a temporary file left by a failed save would show up here.
    EXPECT_EQ(QDir(QString::fromStdString(host("out"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"keep.tvz"});

    // The superuser ignores the folder's permission bits, so the remaining check would not fail
    // the save.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // Removing write permission from the folder means that the save onto the existing keep.tvz
    // must fail.
    QFile::setPermissions(QString::fromStdString(host("out")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    save("D:\\out\\keep.tvz");
    // Write permission is restored so that the test's clean-up can remove the folder.
    QFile::setPermissions(QString::fromStdString(host("out")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The refused save adds exactly one message to the three before it.
    EXPECT_EQ(messages().size(), 4u);
    EXPECT_EQ(read("out/keep.tvz"), "old content");
    EXPECT_EQ(QDir(QString::fromStdString(host("out"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"keep.tvz"});
}

TEST_F(FileList, ASaveOntoAFullDiskIsReportedAndKeepsTheOldFileAndTheTexts)
{
    mkdir("out");
    // Both sizes are checked: 2 KiB and 64 KiB.
    for (std::size_t size : {std::size_t(2 * 1024), std::size_t(64 * 1024)}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        // In lines no longer than a box shows, so that Save takes it.
        const auto title = [size](char c) {
            std::string text;
            while (text.size() < size)
                text += std::string(1000, c) + "\r\n";
            return text;
        };
        texts(title('o'), "old", "old");
        save("D:\\out\\disc.tvz");
        const std::string before = read("out/disc.tvz");
        ASSERT_GE(before.size(), size);
        // The folder's names before the failed save, so that a leftover file would show.
        const std::vector<std::string> names = testsupport::folderNames(host("out"));
        texts(title('n'), "new", "new");

        // The child tells whether the boxes kept their texts, and the message.
        testsupport::LimitedRun run = testsupport::runWithFileSizeLimit(100, [&] {
            save("D:\\out\\disc.tvz");
            const bool kept = texts() == std::vector<std::string>{title('n'), "new", "new"};
            return std::string(kept ? "kept|" : "changed|") + (messages().empty() ? "" : messages().back());
        });
        ASSERT_TRUE(run.completed);
        // The 25 characters cover "kept|" and the start of the message: the boxes kept the new
        // texts, and the save reported a failure.
        EXPECT_EQ(run.report.substr(0, 25), "kept|-1|File save failed!");
        // The old file matches the saved bytes exactly.
        EXPECT_TRUE(read("out/disc.tvz") == before);
        EXPECT_EQ(testsupport::folderNames(host("out")), names);
    }
}

TEST_F(FileList, ResetFillsThePromptsAndNextStepMovesOn)
{
    texts("typed", "typed", "typed");
    p3->cb_3_reset->clicked();
    const std::vector<std::string> t = texts();
    // rfind with position 0 returning 0 means the text starts with the prompt.
    EXPECT_EQ(t[0].rfind("Write down the CD Title here.\r\n(e.g. ", 0), 0u);
    EXPECT_EQ(t[1].rfind("Write down the CD Item here.\r\n(e.g.\r\n01. ", 0), 0u);
    EXPECT_EQ(t[1].substr(t[1].size() - 2), " )");
    // The items prompt runs its example entries at least to "09.".
    EXPECT_NE(t[1].find("\r\n09. "), std::string::npos);
    EXPECT_EQ(t[2], "Write down the other information about this CD here.\r\n"
                    "(e.g. \"My favorites! Not for sale! \" and date: ... ownership: ...)");
    p3->cb_txt_nextstep->clicked();
    // Next Step on the text page selects tab 5.
    EXPECT_EQ(w_main_left->tab_1->SelectedTab, 5);
}
