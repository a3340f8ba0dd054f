// Report files, text SaveAs/ImportFile byte layouts, loading failures and
// the strictness of the parser.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>
#include <vector>

#include "report/format.h"
#include "report/report.h"
#include "support/file_size_limit.h"
#include "support/heap_use.h"

using rt::ReportView;

namespace {

// Returns the marker text "<missing>" when the file cannot be opened, so a comparison against
// expected content fails as an ordinary mismatch instead of stopping the test.
std::string readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    QByteArray b = f.readAll();
    // Builds the string with an explicit length so that embedded NUL bytes and high bytes survive
    // unchanged for byte-exact comparisons.
    return std::string(b.constData(), size_t(b.size()));
}

void writeBytes(const QString& path, const std::string& bytes)
{
    QFile f(path);
    // A fatal assertion inside a void helper only returns from the helper, so the calling test
    // keeps running after a failed open and fails later on the missing content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

// A two-column description grid like the track list's, plus a number column.
const char* kGrid = "tavrel-report 1\n"
                    "report name=d_grid presentation=grid color=16777215\n"
                    "band header height=68\n"
                    "band detail height=100\n"
                    "column name=filemask_filename type=char(256) dbname=\"filemask.filename\"\n"
                    "column name=filemask_mask type=char(2048) dbname=\"filemask.mask\"\n"
                    "object text name=t_1 band=header x=9 y=4 width=457 height=60 text=\"Filename\"\n"
                    "object column name=filemask_filename band=detail x=9 y=4 width=457 height=64 id=1 taborder=10 visible=0\n"
                    "object column name=filemask_mask band=detail x=475 y=4 width=919 height=90 id=2 taborder=20\n"
                    "end\n";

// Each test gets its own QTemporaryDir, so files written by one test never meet another's, and the
// folder goes away when the fixture is destroyed.
struct Files : ::testing::Test {
    QTemporaryDir dir;
    // ReportView takes std::string paths while the Qt file helpers take QString, hence the two
    // accessors over the same temporary folder.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QString qpath(const char* name) const { return dir.filePath(name); }
    // Writes kGrid to disk and loads it, so every grid test starts from a freshly parsed
    // definition with no rows.
    void loadGrid(ReportView& v)
    {
        writeBytes(qpath("d_grid.rvd"), kGrid);
        v.setDataObject(path("d_grid.rvd"));
        ASSERT_EQ(v.loadStatus(), rt::LoadStatus::Loaded) << v.loadError();
    }
};

} // namespace

TEST_F(Files, ReportFileSavesAndReopensIdentically)
{
    ReportView v;
    v.setDataObject("d_12cm_dvd");
    // InsertRow(0) appends and answers the new row's number, here 1 on an empty report.
    ASSERT_EQ(v.InsertRow(0), 1);
    v.SetItem(1, "title_left", "光盘标题 \"Disc\"");
    v.SetItem(1, "item_left", "01 one\r\n02 two\r\n");
    v.SetItem(1, "mask_left", ""); // "" is kept apart from null
    EXPECT_EQ(v.Modify("title_left.x=700 title_left.height=300 pic_face.Filename="
                       + rt::report::quoteValue("C:\\my \"pics\"\\a~b.jpg") + " t_left.visible=0 ReportView.Zoom=150"),
              "");
    // The view was loaded from a definition name, so this save writes the definition, the Modify
    // changes and the row together into one file.
    ASSERT_EQ(v.SaveAs(path("cover.rvr"), rt::SaveAsType::ReportFile, false), 1);

    ReportView w;
    w.setDataObject(path("cover.rvr"));
    ASSERT_EQ(w.loadStatus(), rt::LoadStatus::Loaded) << w.loadError();
    // Comparing the serialized text of both views checks that the definition, the attribute
    // changes and the rows all survived, not just the cells read below.
    EXPECT_EQ(w.serialize(true), v.serialize(true));
    EXPECT_EQ(w.RowCount(), 1);
    EXPECT_EQ(w.GetItemString(1, "title_left"), "光盘标题 \"Disc\"");
    EXPECT_EQ(w.GetItemString(1, "item_left"), "01 one\r\n02 two\r\n");
    // By column number, one set cell stays non-null and two never-set cells load as null, so the
    // file keeps empty and null apart.
    EXPECT_FALSE(w.GetItem(1, 5).IsNull());
    EXPECT_TRUE(w.GetItem(1, 2).IsNull());
    EXPECT_TRUE(w.GetItem(1, 7).IsNull());
    EXPECT_EQ(w.Describe("title_left.x title_left.height pic_face.filename t_left.visible ReportView.Zoom"),
              "700\n300\nC:\\my \"pics\"\\a~b.jpg\n0\n150");
    ASSERT_EQ(w.SaveAs(path("again.rvr"), rt::SaveAsType::ReportFile, false), 1);
    // A second save of the reloaded view must match the first byte for byte, so saving and loading
    // reach a fixed point.
    EXPECT_EQ(readBytes(qpath("again.rvr")), readBytes(qpath("cover.rvr")));
}

TEST_F(Files, TextSaveAsByteLayout)
{
    ReportView v;
    loadGrid(v);
    ASSERT_EQ(v.SaveAs(path("empty.txt"), rt::SaveAsType::Text, false), 1);
    // With no rows, a text save still succeeds and writes zero bytes, with no header line.
    EXPECT_EQ(readBytes(qpath("empty.txt")), "");
    v.InsertRow(0);
    v.SetItem(1, 1, "a.mp3");
    v.SetItem(1, 2, "00:04:08");
    v.InsertRow(0);
    v.SetItem(2, 1, "b.wma"); // description never set
    ASSERT_EQ(v.SaveAs(path("exp2txt.txt"), rt::SaveAsType::Text, false), 1);
    EXPECT_EQ(readBytes(qpath("exp2txt.txt")), "a.mp3\t00:04:08\r\nb.wma\t\r\n");
    // "a.mp3\t00:04:08\r\n" is 5+1+8+2 = 16 bytes and "b.wma\t\r\n" is 5+1+2 = 8, which gives 24;
    // a never-set cell is written as nothing between the TAB and the CR LF.
    EXPECT_EQ(readBytes(qpath("exp2txt.txt")).size(), 24u);
    // An empty path is refused with -1 rather than written anywhere.
    EXPECT_EQ(v.SaveAs("", rt::SaveAsType::Text, false), -1);
}

TEST_F(Files, SaveAsOntoAFullDiskFailsAndKeepsTheOldFile)
{
    struct Case {
        rt::SaveAsType type;
        std::size_t size; // about the size of the file, old and new
    };
    const Case cases[] = {{rt::SaveAsType::Text, 2 * 1024},
                          {rt::SaveAsType::Text, 64 * 1024},
                          {rt::SaveAsType::ReportFile, 2 * 1024},
                          {rt::SaveAsType::ReportFile, 64 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + ", " + std::to_string(c.size) + " bytes");
        ReportView v;
        loadGrid(v);
        v.InsertRow(0);
        // Filling the cell with 'o' now and 'n' later gives both saves the same length while
        // making every changed byte tell the old file from the new one.
        v.SetItem(1, 2, std::string(c.size, 'o'));
        ASSERT_EQ(v.SaveAs(path("saved"), c.type, false), 1);
        const std::string before = readBytes(qpath("saved"));
        ASSERT_GE(before.size(), c.size);
        // The folder listing is taken after the good save, so a failed save that left a stray or
        // partial file behind would show up as an extra name.
        const std::vector<std::string> names = testsupport::folderNames(dir.path().toStdString());

        v.SetItem(1, 2, std::string(c.size, 'n'));
        // The second save runs under testsupport's file-size limit and hands back its return code
        // as text, so the result can be checked once the limited run completes.
        testsupport::LimitedRun run = testsupport::runWithFileSizeLimit(100, [&] {
            return std::to_string(v.SaveAs(path("saved"), c.type, false));
        });
        ASSERT_TRUE(run.completed);
        EXPECT_EQ(run.report, "-1");
        // The failed save must leave the earlier file byte-identical, not truncated or half
        // overwritten.
        EXPECT_TRUE(readBytes(qpath("saved")) == before);
        EXPECT_EQ(testsupport::folderNames(dir.path().toStdString()), names);
    }
}

TEST_F(Files, ImportFileAppendsRowsInColumnOrder)
{
    ReportView v;
    loadGrid(v);
    v.InsertRow(0);
    v.SetItem(1, 1, "old");
    writeBytes(qpath("in.txt"), "x.mp3\tfirst\r\ny.mp3\tline\r\n\t\r\nz.mp3\r\n");
    // Four lines give four rows appended after the existing one: "\t" yields two empty cells, and
    // "z.mp3" without a TAB leaves the second cell unset.
    EXPECT_EQ(v.ImportFile(path("in.txt")), 4);
    EXPECT_EQ(v.RowCount(), 5);
    EXPECT_EQ(v.GetItemString(1, 1), "old");
    EXPECT_EQ(v.GetItemString(2, 1), "x.mp3"); // the hidden first column is filled too
    EXPECT_EQ(v.GetItemString(3, 2), "line");
    EXPECT_EQ(v.GetItemString(4, 1), "");
    EXPECT_TRUE(v.GetItem(5, 2).IsNull()); // a missing field stays null
    // A file written elsewhere in GB18030 is read as such.
    writeBytes(qpath("gb.txt"), "\xb8\xe8.mp3\t\xc3\xe8\xca\xf6\r\n");
    // This single line becomes row 6, after the five rows already present.
    EXPECT_EQ(v.ImportFile(path("gb.txt")), 1);
    EXPECT_EQ(v.GetItemString(6, 1), "歌.mp3");
    EXPECT_EQ(v.GetItemString(6, 2), "描述");
    // A file that cannot be read answers -1 and adds no rows.
    EXPECT_EQ(v.ImportFile(path("missing.txt")), -1);
    // Round trip: what SaveAs writes, ImportFile reads back.
    ASSERT_EQ(v.SaveAs(path("out.txt"), rt::SaveAsType::Text, false), 1);
    ReportView w;
    loadGrid(w);
    // out.txt holds all six rows of v, so w, which starts empty, gets six.
    EXPECT_EQ(w.ImportFile(path("out.txt")), 6);
    ASSERT_EQ(w.SaveAs(path("out2.txt"), rt::SaveAsType::Text, false), 1);
    EXPECT_EQ(readBytes(qpath("out2.txt")), readBytes(qpath("out.txt")));
}

TEST_F(Files, FieldsBeyondTheColumnsAreDroppedOrKeptWholeInTheLast)
{
    using Extra = ReportView::ExtraFields;
    struct Case {
        const char* line;
        Extra extra;
        const char* first;
        const char* last; // nullptr: null
    };
    // With Dropped only the first two fields are kept; with IntoLastColumn everything after the
    // first TAB, empty trailing fields included, goes whole into the last column, so "a\t\t"
    // leaves "\t" there and a line without any TAB leaves it null.
    const std::vector<Case> cases = {
        {"a\tb\tc\td", Extra::Dropped, "a", "b"},
        {"a\tb\tc\td", Extra::IntoLastColumn, "a", "b\tc\td"},
        {"a\tb\t", Extra::IntoLastColumn, "a", "b\t"},
        {"a\t\t", Extra::IntoLastColumn, "a", "\t"},
        {"a\tb", Extra::IntoLastColumn, "a", "b"},
        {"a", Extra::IntoLastColumn, "a", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ReportView v;
        loadGrid(v);
        // ImportString takes the text directly, with an explicit mode for surplus fields, and
        // answers the number of rows added.
        ASSERT_EQ(v.ImportString(std::string(c.line) + "\r\n", c.extra), 1);
        EXPECT_EQ(v.GetItemString(1, 1), c.first);
        if (c.last)
            EXPECT_EQ(v.GetItemString(1, 2), c.last);
        else
            EXPECT_TRUE(v.GetItem(1, 2).IsNull());
    }

    // A last column holding TABs reads back as SaveAs wrote it.
    ReportView v;
    loadGrid(v);
    v.InsertRow(0);
    v.SetItem(1, 1, "a.mp3");
    v.SetItem(1, 2, "pasted\tfrom\ta table");
    ASSERT_EQ(v.SaveAs(path("tabs.txt"), rt::SaveAsType::Text, false), 1);
    ReportView w;
    loadGrid(w);
    // The saved line is "a.mp3\tpasted\tfrom\ta table\r\n"; only IntoLastColumn puts the three
    // trailing fields back into a single cell.
    ASSERT_EQ(w.ImportString(readBytes(qpath("tabs.txt")), Extra::IntoLastColumn), 1);
    EXPECT_EQ(w.GetItemString(1, 2), "pasted\tfrom\ta table");
}

TEST_F(Files, ImportFileTakesEveryKindOfLineEnd)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each variant encodes the same three rows, so one set of expectations covers every line-end
    // style, a last line without a break, and a leading byte-order mark that must not end up in
    // the first cell.
    const std::vector<Case> cases = {
        {"CR LF", "a.mp3\tfirst\r\nb.mp3\t\r\n\tthird\r\n"},
        {"LF", "a.mp3\tfirst\nb.mp3\t\n\tthird\n"},
        {"CR", "a.mp3\tfirst\rb.mp3\t\r\tthird\r"},
        {"mixed, no break after the last line", "a.mp3\tfirst\rb.mp3\t\n\tthird"},
        {"byte-order mark", "\xEF\xBB\xBF" "a.mp3\tfirst\r\nb.mp3\t\r\n\tthird\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(qpath("lines.txt"), c.bytes);
        ReportView v;
        loadGrid(v);
        ASSERT_EQ(v.ImportFile(path("lines.txt")), 3);
        EXPECT_EQ(v.GetItemString(1, 1), "a.mp3");
        EXPECT_EQ(v.GetItemString(1, 2), "first");
        EXPECT_EQ(v.GetItemString(2, 1), "b.mp3");
        EXPECT_EQ(v.GetItemString(2, 2), "");
        EXPECT_EQ(v.GetItemString(3, 1), "");
        EXPECT_EQ(v.GetItemString(3, 2), "third");
    }
}

TEST_F(Files, NumberColumnsRefuseText)
{
    writeBytes(qpath("n.rvd"), "tavrel-report 1\nreport name=n presentation=grid\nband detail height=60\n"
                               "column name=filelen type=number\nobject compute name=compute_2 band=summary "
                               "expression=\"sum(filelen for all)\"\nend\n");
    ReportView v;
    v.setDataObject(path("n.rvd"));
    ASSERT_EQ(v.loadStatus(), rt::LoadStatus::Loaded) << v.loadError();
    v.InsertRow(0);
    v.InsertRow(0);
    // Text that does not parse as a number is refused with -1, while "4882812.5" given as text is
    // taken because it parses.
    EXPECT_EQ(v.SetItem(1, "filelen", "abc"), -1);
    EXPECT_EQ(v.SetItem(1, "filelen", 3906250.0), 1);
    EXPECT_EQ(v.SetItem(2, "filelen", "4882812.5"), 1);
    const auto& o = v.definition().objects[0];
    // The summary sum is 3906250 + 4882812.5 = 8789062.5.
    EXPECT_EQ(v.computeValue(o), "8789062.5");
    writeBytes(qpath("bad.txt"), "12\r\nabc\r\n");
    // The second line "abc" fails, and the whole import answers -4 without keeping the valid "12"
    // line, so the row count stays at 2.
    EXPECT_EQ(v.ImportFile(path("bad.txt")), -4);
    EXPECT_EQ(v.RowCount(), 2);
    // The sum below the rows follows every change of them, and only that.
    EXPECT_EQ(v.computeValue(o), "8789062.5");
    v.DeleteRow(1);
    // Deleting row 1 removes 3906250 from the sum, leaving 4882812.5.
    EXPECT_EQ(v.computeValue(o), "4882812.5");
    writeBytes(qpath("good.txt"), "10\r\n");
    EXPECT_EQ(v.ImportFile(path("good.txt")), 1);
    // The imported 10 becomes row 2, so the sum rises to 4882822.5.
    EXPECT_EQ(v.computeValue(o), "4882822.5");
    EXPECT_EQ(v.SetItem(2, "filelen", "20"), 1);
    // Setting row 2 from 10 to 20 adds 10 more, which gives 4882832.5.
    EXPECT_EQ(v.computeValue(o), "4882832.5");
}

TEST_F(Files, TextColumnsRefuseMoreThanThirtyCombiningMarksInARow)
{
    std::string acutes;
    for (int i = 0; i < 30; ++i)
        acutes += "\xCC\x81";
    ReportView v;
    loadGrid(v);
    v.InsertRow(0);
    EXPECT_EQ(v.SetItem(1, 2, "e" + acutes), 1);
    // A 31st mark in a row is refused, and the check below shows that the cell keeps its earlier
    // 30-mark value.
    EXPECT_EQ(v.SetItem(1, 2, "e" + acutes + "\xCC\x81"), -1);
    EXPECT_EQ(v.GetItemString(1, 2), "e" + acutes);
    // An import takes all its lines or none.
    writeBytes(qpath("marks.txt"), "a\tfine\r\nb\te" + acutes + "\r\nc\te" + acutes + acutes + "\r\n");
    // The third line carries 60 marks in a row, so the import answers -4 and none of its three
    // lines is added.
    EXPECT_EQ(v.ImportFile(path("marks.txt")), -4);
    EXPECT_EQ(v.RowCount(), 1);
    // Two lines within the limit are both added, growing the row count from 1 to 3.
    EXPECT_EQ(v.ImportString("a\tfine\r\nb\te" + acutes + "\r\n"), 2);
    EXPECT_EQ(v.RowCount(), 3);
}

TEST_F(Files, FailedLoadsLeaveTheReportEmptyAndSaySo)
{
    ReportView v;
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    // Loading a path that does not exist drops the earlier definition together with its rows, so
    // nothing of "d_12cm" remains.
    v.setDataObject(path("nothing.rvr"));
    EXPECT_EQ(v.loadStatus(), rt::LoadStatus::NotFound);
    EXPECT_FALSE(v.hasDefinition());
    EXPECT_EQ(v.RowCount(), 0);
    // Without a definition, inserting a row fails with -1.
    EXPECT_EQ(v.InsertRow(0), -1);

    // The object name starting with a digit is on the file's third line, and the load error has to
    // name that line.
    writeBytes(qpath("bad.rvr"), "tavrel-report 1\nreport name=x\nobject column name=9bad band=detail id=1\nend\n");
    v.setDataObject(path("bad.rvr"));
    EXPECT_EQ(v.loadStatus(), rt::LoadStatus::Invalid);
    EXPECT_NE(v.loadError().find("line 3"), std::string::npos) << v.loadError();
    // After a failed load, Describe answers "!" even for an attribute the earlier definition had.
    EXPECT_EQ(v.Describe("title_left.x"), "!");

    v.setDataObject("no_such_definition");
    EXPECT_EQ(v.loadStatus(), rt::LoadStatus::NotFound);
    // An empty name gives Empty rather than NotFound, so "nothing asked for" stays apart from
    // "asked for and not found".
    v.setDataObject("");
    EXPECT_EQ(v.loadStatus(), rt::LoadStatus::Empty);
    v.setDataObject("D_12CM"); // definitions are found without regard to case
    EXPECT_EQ(v.loadStatus(), rt::LoadStatus::Loaded);
}

TEST(ReportParser, RejectsWhatIsNotExactlyTheFormat)
{
    const std::string head = "tavrel-report 1\nreport name=x\ncolumn name=c type=char(10)\n";
    // Each case pairs a malformed text with a fragment that the parser's error message must
    // contain, so every refusal has to say why.
    const std::pair<std::string, const char*> cases[] = {
        {"", "missing end"},
        {"tavrel-report 2\nend\n", "version"},
        {head + "object column name=c band=detail id=1\n", "missing end"},
        {head + "end\nmore\n", "after end"},
        {head + "object widget name=w\nend\n", "unknown object kind"},
        {head + "object text name=a.b\nend\n", "no identifier"},
        {head + "object text name=t text=\"x\" text=\"y\"\nend\n", "twice"},
        {head + "object text name=t bogus=1\nend\n", "unknown attribute"},
        {head + "object text name=t x=1e3\nend\n", "no number"},
        {head + "object text name=t band=side\nend\n", "unknown band"},
        {head + "object column name=c band=detail id=2\nend\n", "no column"},
        {head + "object text name=t\nobject text name=T\nend\n", "defined twice"},
        {head + "object text name=t text=\"a\\q\"\nend\n", "escape"},
        {head + "object text name=t text=\"open\nend\n", "unterminated"},
        {head + "rows 1\nrow \"a\" \"b\"\nend\n", "cells"},
        {head + "rows 2\nrow \"a\"\nend\n", "row count"},
        {head + "rows 1\nrow a\nend\n", "quoted"},
        {head + "compute 1+1\nend\n", "unknown statement"},
        {head + "column name=d type=blob\nend\n", "column type"},
    };
    for (const auto& [text, expected] : cases) {
        rt::report::ParsedReport parsed;
        std::string error;
        EXPECT_FALSE(rt::report::parseReport(text, parsed, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

TEST(ReportParser, TruncatedAndGarbledFilesNeverCrash)
{
    ReportView v;
    v.setDataObject("d_12cm_dvd");
    v.InsertRow(0);
    v.SetItem(1, "title_left", "标题\r\n\"quoted\"\t~");
    // The text comes from a real serialization with a row holding CR LF, quotes, a TAB and a
    // tilde, so the cuts and flips land in quoted row data as well as in definition lines.
    const std::string good = v.serialize(true);
    rt::report::ParsedReport parsed;
    std::string error;
    ASSERT_TRUE(rt::report::parseReport(good, parsed, error)) << error;
    int accepted = 0;
    // Cuts advance 7 bytes at a time and always stop short of the whole text.
    for (size_t cut = 0; cut + 1 < good.size(); cut += 7) // all but the final newline
        accepted += rt::report::parseReport(good.substr(0, cut), parsed, error);
    EXPECT_EQ(accepted, 0); // no prefix is a complete file: "end" comes last
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        std::string bad = good;
        // Each round overwrites 1 to 6 random bytes with random values and, one time in three,
        // also erases up to 63 bytes at a random position.
        int flips = 1 + int(rng() % 6);
        for (int i = 0; i < flips; ++i)
            bad[rng() % bad.size()] = char(rng() % 256);
        if (rng() % 3 == 0)
            bad.erase(rng() % bad.size(), rng() % 64);
        if (rt::report::parseReport(bad, parsed, error)) {
            ReportView w; // whatever parses must also be usable
            // Anything the parser accepts is loaded into a fresh view and exercised, so a garbled
            // but parseable file cannot leave a definition that crashes later calls.
            w.setDefinition(parsed.def, parsed.rows);
            (void)w.Describe("title_left.x");
            (void)w.serialize(true);
        } else {
            // Every refusal must begin with "line ", which ties the message to a place in the
            // file.
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
}

TEST(ReportParser, GarbledModifyAndDescribeExpressionsNeverCrash)
{
    ReportView v;
    v.setDataObject("d_12cm");
    const char* pieces[] = {"title_left", ".", "x", "=", " ", "'", "\"", "~", "ReportView", "Zoom", "font.face",
                            "1", "-", "yes", "\t", "pic_face.Filename", "..", "==", "\r\n", "é", "t_left", "\x01", "\x7f", ""};
    std::mt19937 rng(7);
    int changed = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string e;
        // The count runs from rng() % 8 down to 0 inclusive, so each expression joins 1 to 8
        // pieces.
        for (int n = int(rng() % 8); n >= 0; --n)
            e += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
        (void)v.Describe(e);
        // Modify answers an empty string on success, so this counts the expressions it accepted.
        changed += v.Modify(e).empty();
    }
    EXPECT_GT(changed, 0); // some are well formed
    ReportView w; // whatever was accepted still saves and loads
    QTemporaryDir dir;
    ASSERT_EQ(v.SaveAs(dir.filePath("f.rvr").toStdString(), rt::SaveAsType::ReportFile, false), 1);
    w.setDataObject(dir.filePath("f.rvr").toStdString());
    EXPECT_EQ(w.loadStatus(), rt::LoadStatus::Loaded) << w.loadError();
    EXPECT_EQ(w.serialize(true), v.serialize(true));
}

TEST_F(Files, ImportingManyRowsHoldsASmallMultipleOfTheText)
{
    // Heap figures are only trusted where testsupport measures the heap itself.
    if (!testsupport::kHeapMeasured)
        GTEST_SKIP() << "the heap is the sanitizer's";
    // The shortest lines give the most rows for their size.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += i % 10 ? "t" + std::to_string(i % 7) + "\r\n" : "t\td\r\n";
    writeBytes(qpath("many.txt"), text);
    ReportView v;
    loadGrid(v);
    const std::size_t before = testsupport::heapInUse();
    ASSERT_EQ(v.ImportFile(path("many.txt")), 200000);
    const std::size_t held = testsupport::heapInUse() - before;
    EXPECT_LT(held, 4 * text.size());
    EXPECT_EQ(v.RowCount(), 200000);
    EXPECT_EQ(v.GetItemString(1, 2), "d");
    // Row 199999 comes from i = 199998, whose last digit 8 makes it a single-field line "t" +
    // 199998 % 7, so its second cell stays null.
    EXPECT_EQ(v.GetItemString(199999, 1), "t" + std::to_string(199998 % 7));
    EXPECT_TRUE(v.GetItem(199999, 2).IsNull());

    // Cells changed, rows put in and taken out afterwards keep every other
    // row as it was, and the store does not grow with the changes.
    for (int round = 0; round < 3; ++round)
        for (rt::Long r = 1; r <= 200000; r += 2)
            ASSERT_EQ(v.SetItem(r, 2, "changed " + std::to_string(round)), 1);
    // Three rounds of rewriting 100000 odd rows must stay under 8 * 820000 = 6560000 bytes of heap
    // above the level before the import.
    EXPECT_LT(testsupport::heapInUse() - before, 8 * text.size());
    // Inserting at 2 puts the new row at 2 and moves the old row 2 to 3; deleting 4 afterwards
    // brings the old row 4 up into place 4.
    EXPECT_EQ(v.InsertRow(2), 2);
    EXPECT_EQ(v.SetItem(2, 1, "new"), 1);
    EXPECT_EQ(v.DeleteRow(4), 1);
    EXPECT_EQ(v.RowCount(), 200000);
    EXPECT_EQ(v.GetItemString(1, 2), "changed 2");
    EXPECT_EQ(v.GetItemString(2, 1), "new");
    EXPECT_TRUE(v.GetItem(2, 2).IsNull());
    EXPECT_EQ(v.GetItemString(3, 1), "t1");
    EXPECT_EQ(v.GetItemString(4, 1), "t" + std::to_string(3 % 7)); // the old row 4 went
    // The search starts at row 2 (new, null), passes rows 3 and 4 (old even rows, never changed)
    // and stops at row 5, the old row 5, which was rewritten to "changed 2".
    EXPECT_EQ(v.Find("filemask_mask", "changed 2", 2, 200000), 5);
    // Giving an empty Nullable clears the cell to null, while the other column of the same row is
    // left as it was.
    ASSERT_EQ(v.SetItem(1, "filemask_mask", rt::Nullable<rt::String>()), 1);
    EXPECT_TRUE(v.GetItem(1, 2).IsNull());
    EXPECT_EQ(v.GetItemString(1, 1), "t");

    // A text given directly is read the same way; a refused one leaves the
    // rows as they were.
    writeBytes(qpath("n.rvd"), "tavrel-report 1\nreport name=n presentation=grid\nband detail height=60\n"
                               "column name=name type=char(10)\ncolumn name=filelen type=number\nend\n");
    ReportView n;
    n.setDataObject(path("n.rvd"));
    ASSERT_EQ(n.ImportString("a\t1\r\nb\t2\r\n"), 2);
    // "d\tx" fails on the number column, so "c\t3" is not kept either and the count stays at 2.
    EXPECT_EQ(n.ImportString("c\t3\r\nd\tx\r\n"), -4);
    EXPECT_EQ(n.RowCount(), 2);
    EXPECT_EQ(n.GetItemString(2, 1), "b");
    // A line with only a name leaves the number column null instead of refusing the line.
    ASSERT_EQ(n.ImportString("e\r\n"), 1);
    EXPECT_EQ(n.GetItemString(3, 1), "e");
    EXPECT_TRUE(n.GetItem(3, 2).IsNull());
}
