// "Description": the paired grids, the description limit, the track text
// export and import, and Next Step into the disc texts' items.
#include <QFile>
#include <QScrollBar>

#include <functional>

#include "input_fixture.h"
#include "os/files.h"
#include "os/atomic_file.h"
#include "os/paths.h"
#include "report/render.h"
#include "report/widget.h"
#include "support/file_size_limit.h"
#include "support/heap_use.h"

namespace {

// Test fixture for the description step, where dw_2 lists track names and dw_3 holds the
// description of each, row for row. The helpers below fill both grids and drive the export and
// import buttons through queued dialog answers.
class Description : public InputSteps {
protected:
    // Tracks as Next Step of "Select Folder" would add them.
    void add(const std::string& name, const std::string& mask = "")
    {
        // InsertRow(0) appends, so the nth call fills row n of both grids. The tests rely on this:
        // the second track added is the one found when row 2 is clicked.
        rt::Long r2 = p2->dw_2->InsertRow(0);
        p2->dw_2->SetItem(r2, "filename", name);
        rt::Long r3 = p2->dw_3->InsertRow(0);
        p2->dw_3->SetItem(r3, "filemask_filename", name);
        // Without a mask the description cell is left unset. Export then writes it as an empty
        // description after the TAB.
        if (!mask.empty())
            p2->dw_3->SetItem(r3, "filemask_mask", mask);
    }
    // The answer must be queued before the click, since the button's file dialog takes it from the
    // queue while the click runs.
    void exportAs(const std::string& chosen)
    {
        dialog.push(DialogAnswer::chosen({chosen}));
        p2->cb_2_exp->clicked();
    }
    // Same order as exportAs: the chosen file is queued, then the import button's dialog takes it
    // and the file is read.
    void import(const std::string& chosen)
    {
        dialog.push(DialogAnswer::chosen({chosen}));
        p2->cb_2_imp->clicked();
    }
    // Builds the object that a click or change event receives for a grid column of this name.
    rt::Dwo column(const char* name) { return {name, "column"}; }
};

} // namespace

TEST_F(Description, ClicksAndRenamesKeepTheHeaderAndThePairing)
{
    // Rows 1 and 3 share the name a.mp3, so a lookup by name reaches row 1 for both. Row 2's name
    // carries an apostrophe and double quotes, which the lookup must pass through unchanged.
    add("a.mp3", "first");
    add("it's \"quoted\".mp3", "second");
    add("a.mp3", "third");
    EXPECT_EQ(header(), "File Explain");

    // Outside the rows nothing changes.
    p2->dw_2->clicked(0, 0, 0, {"header", "band"});
    // Row 9 lies past the three rows, so this detail click, like the header click, selects
    // nothing.
    p2->dw_2->clicked(0, 0, 9, {"detail", "band"});
    EXPECT_EQ(header(), "File Explain");

    p2->dw_2->clicked(0, 0, 2, column("filename"));
    EXPECT_EQ(header(), "it's \"quoted\".mp3");
    // A click on a track selects the description row whose filemask_filename matches it, here row
    // 2.
    EXPECT_EQ(p2->dw_3->view().GetRow(), 2);
    // Two descriptions of one name: the first is shown.
    p2->dw_2->clicked(0, 0, 3, column("filename"));
    // Row 3 is a.mp3 too, but the first row with that name, row 1, is selected.
    EXPECT_EQ(p2->dw_3->view().GetRow(), 1);

    // A rename in dw_2 is carried into row 3 of dw_3 and into the header. The name's tilde and
    // single quotes must come through unchanged.
    p2->dw_2->itemchanged(3, column("filename"), "renamed ~ 'x'.mp3");
    EXPECT_EQ(cell(p2->dw_3, 3, "filemask_filename"), "renamed ~ 'x'.mp3");
    EXPECT_EQ(header(), "renamed ~ 'x'.mp3");
    // With row 3 renamed, its name is no longer shared with row 1, so a click on it now selects
    // row 3.
    p2->dw_2->SetItem(3, "filename", "renamed ~ 'x'.mp3");
    p2->dw_2->clicked(0, 0, 3, column("filename"));
    EXPECT_EQ(p2->dw_3->view().GetRow(), 3);

    // A click far down the list brings its description into view at once.
    for (int i = 0; i < 200; ++i)
        add("more " + std::to_string(i) + ".mp3");
    // After 200 appended tracks the list has 203 rows. The click on the last one must scroll dw_3
    // by more than 100 pages at once.
    p2->dw_2->clicked(0, 0, 203, column("filename"));
    QScrollBar* bar = p2->dw_3->reportWidget()->verticalScrollBar();
    EXPECT_EQ(p2->dw_3->view().GetRow(), 203);
    EXPECT_GT(bar->value(), 100 * bar->pageStep());

    // Reset empties both grids and the header returns to its placeholder text.
    p2->cb_2_reset->clicked();
    EXPECT_EQ(p2->dw_2->RowCount(), 0);
    EXPECT_EQ(p2->dw_3->RowCount(), 0);
    EXPECT_EQ(header(), "File Explain");
}

TEST_F(Description, LongDescriptionsAreWarnedOfAndKept)
{
    struct Case {
        std::string text;
        bool warned;
    };
    std::string han; // 256 Chinese characters: 512 bytes in the code page
    for (int i = 0; i < 256; ++i)
        han += "汉";
    // Cases around the 512-byte limit. 512 ASCII bytes pass and 513 warn. 256 han (512 bytes)
    // pass. One more han makes 514 bytes and warns, and one more ASCII letter makes 513 and warns.
    // Empty passes.
    const std::vector<Case> cases = {
        {std::string(512, 'x'), false}, {std::string(513, 'x'), true}, {han, false},
        {han + "字", true},              {han + "x", true},               {"", false},
    };
    add("a.mp3");
    for (const Case& c : cases) {
        size_t before = messages().size();
        // itemchanged answers 0 in every case, so even a warned text is accepted and kept in the
        // cell.
        EXPECT_EQ(p2->dw_3->itemchanged(1, column("filemask_mask"), c.text), 0);
        // Exactly one message per warned case and none otherwise; the byte size in the failure
        // output names the case.
        ASSERT_EQ(messages().size(), before + (c.warned ? 1 : 0)) << c.text.size();
        if (c.warned) {
            EXPECT_EQ(messages().back(), "警告|字符太多! \r\n请不要超过256个汉字或者512个英文字符!");
        }
    }
    EXPECT_EQ(p2->dw_3->itemerror(1, column("filemask_mask"), "x"), 1);
}

TEST_F(Description, ExportWritesTheTrackTextAndImportPairsItBack)
{
    mkdir("out");
    w_main_left::ss_path = "D:\\out";
    // With an empty grid the export still writes a file, with no bytes, and the missing extension
    // is added.
    exportAs("D:\\out\\empty");
    EXPECT_EQ(read("out/empty.txt"), "");

    add("a.mp3", "00:04:08");
    add("b.wma");
    add("中文.mp3", "月亮\r\n第二行");
    struct Case {
        const char* chosen;
        const char* written;
    };
    // Naming by example: 'list' gains '.txt', and 'list.TXT' gains it too. 'notes.txt.old' is
    // written under its own name.
    const std::vector<Case> cases = {
        {"D:\\out\\list", "out/list.txt"},
        {"D:\\out\\list.TXT", "out/list.TXT.txt"},
        {"D:\\out\\notes.txt.old", "out/notes.txt.old"},
    };
    // Each track is its name, a TAB, its description and CRLF, even when the description is empty.
    // A CRLF inside a description is written as it stands, so the second line of 中文.mp3's
    // description appears as a line of its own.
    const std::string expected = "a.mp3\t00:04:08\r\nb.wma\t\r\n中文.mp3\t月亮\r\n第二行\r\n";
    for (const Case& c : cases) {
        exportAs(c.chosen);
        EXPECT_EQ(read(c.written), expected) << c.chosen;
    }
    // The last chosen path is remembered as the dialog returned it.
    EXPECT_EQ(w_main_left::ss_tab_2_path, "D:\\out\\notes.txt.old");
    const DialogRequest& r = dialog.requests().back();
    EXPECT_EQ(r.title, "Export to TXT file");
    EXPECT_EQ(r.fileName, "exp2txt.txt");

    // The two-row worked example: 24 bytes.
    p2->cb_2_reset->clicked();
    add("a.mp3", "00:04:08");
    add("b.wma");
    exportAs("D:\\out\\two.txt");
    EXPECT_EQ(read("out/two.txt"), "a.mp3\t00:04:08\r\nb.wma\t\r\n");
    // 16 bytes for 'a.mp3', TAB, the 8-character time and CRLF, plus 8 for 'b.wma', TAB and CRLF,
    // give 24.
    EXPECT_EQ(read("out/two.txt").size(), 24u);

    // Importing it doubles every track, paired; the descriptions stay out of
    // the track grid's folder column.
    import("D:\\out\\two.txt");
    // Import appends: the file's two lines become rows 3 and 4, each a copy of row 1 or 2 in both
    // grids.
    ASSERT_EQ(p2->dw_2->RowCount(), 4);
    ASSERT_EQ(p2->dw_3->RowCount(), 4);
    for (rt::Long row : {3, 4}) {
        EXPECT_EQ(cell(p2->dw_2, row, "filename"), cell(p2->dw_2, row - 2, "filename"));
        EXPECT_EQ(cell(p2->dw_3, row, "filemask_filename"), cell(p2->dw_3, row - 2, "filemask_filename"));
        EXPECT_EQ(cell(p2->dw_3, row, "filemask_mask"), cell(p2->dw_3, row - 2, "filemask_mask"));
        EXPECT_EQ(cell(p2->dw_2, row, "filepath"), "");
        EXPECT_EQ(cell(p2->dw_2, row, "filelen"), "");
    }

    // Names only: tracks with empty descriptions.
    write("out/names.txt", "x.mp3\r\ny.mp3\r\n");
    import("D:\\out\\names.txt");
    // Two more lines make six rows. A line without a TAB is a name with an empty description, and
    // nothing is reported.
    EXPECT_EQ(p2->dw_3->RowCount(), 6);
    EXPECT_EQ(cell(p2->dw_2, 6, "filename"), "y.mp3");
    EXPECT_EQ(cell(p2->dw_3, 6, "filemask_mask"), "");
    EXPECT_TRUE(messages().empty());
}

TEST_F(Description, ATrackTextWithCrLineEndsImportsOneTrackALine)
{
    // A CR alone ends each line here, so the three lines become three tracks, just as with CRLF.
    write("in/mac.txt", "a.mp3\t00:04:08\rb.wma\t\r中文.mp3\t月亮\r");
    import("D:\\in\\mac.txt");
    ASSERT_EQ(p2->dw_2->RowCount(), 3);
    ASSERT_EQ(p2->dw_3->RowCount(), 3);
    const std::vector<std::pair<std::string, std::string>> tracks = {
        {"a.mp3", "00:04:08"}, {"b.wma", ""}, {"中文.mp3", "月亮"}};
    for (rt::Long row = 1; row <= 3; ++row) {
        EXPECT_EQ(cell(p2->dw_2, row, "filename"), tracks[row - 1].first);
        EXPECT_EQ(cell(p2->dw_3, row, "filemask_filename"), tracks[row - 1].first);
        EXPECT_EQ(cell(p2->dw_3, row, "filemask_mask"), tracks[row - 1].second);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(Description, ALargeImportOfShortLinesFillsBothGridsPairedInLittleMemory)
{
    if (!testsupport::kHeapMeasured)
        GTEST_SKIP() << "the heap is the sanitizer's";
    add("first.mp3", "kept");
    // As many as the track list carries on: with the row above, the limit.
    const rt::Long n = tabpage_3::il_linecountlimit - 1;
    std::string text;
    for (int i = 0; i < n; ++i)
        text += i % 10 ? "t" + std::to_string(i % 10) + "\r\n" : "t\td\r\n";
    mkdir("in");
    write("in/many.txt", text);
    // Pending events are processed before the heap baseline is taken, so they do not count against
    // the import.
    uitest::settle();
    const std::size_t before = testsupport::heapInUse();
    import("D:\\in\\many.txt");
    uitest::settle();
    // Both grids hold the rows, each a few bytes beside its text.
    EXPECT_LT(testsupport::heapInUse() - before, 10 * text.size());
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(p2->dw_2->RowCount(), n + 1);
    ASSERT_EQ(p2->dw_3->RowCount(), n + 1);
    EXPECT_EQ(cell(p2->dw_3, 1, "filemask_mask"), "kept");
    for (rt::Long r : {rt::Long(2), rt::Long(3), n / 2 + 1, n + 1}) {
        SCOPED_TRACE(r);
        const std::string name = (r - 2) % 10 ? "t" + std::to_string((r - 2) % 10) : "t";
        EXPECT_EQ(cell(p2->dw_2, r, "filename"), name);
        EXPECT_EQ(cell(p2->dw_3, r, "filemask_filename"), name);
        EXPECT_EQ(cell(p2->dw_3, r, "filemask_mask"), (r - 2) % 10 ? "" : "d");
        // Column 2 of dw_2 stays null for every sampled imported row.
        EXPECT_TRUE(p2->dw_2->view().GetItem(r, 2).IsNull());
    }
}

TEST_F(Description, ExportAndImportRoundTripAtTheLimitAndRefuseOnePast)
{
    // Export -> import at the most tracks Next Step carries on: every line
    // back, the last track reachable; one track more is refused whole.
    const rt::Long limit = tabpage_3::il_linecountlimit;
    std::string text;
    for (rt::Long i = 1; i <= limit; ++i)
        text += "t" + std::to_string(i) + ".mp3\t" + (i % 1000 ? "" : "every\tthousandth") + "\r\n";
    mkdir("in");
    mkdir("out");
    w_main_left::ss_path = "D:\\out";
    write("in/tracks.txt", text);
    import("D:\\in\\tracks.txt");
    ASSERT_TRUE(messages().empty());
    exportAs("D:\\out\\again.txt");
    // Export of the imported list gives back the file byte for byte.
    EXPECT_EQ(read("out/again.txt"), text);
    p2->cb_2_reset->clicked();
    import("D:\\out\\again.txt");
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(p2->dw_2->RowCount(), limit);
    ASSERT_EQ(p2->dw_3->RowCount(), limit);
    EXPECT_EQ(cell(p2->dw_3, 1000, "filemask_mask"), "every\tthousandth");
    EXPECT_EQ(cell(p2->dw_3, limit, "filemask_filename"), "t" + std::to_string(limit) + ".mp3");

    // The last description comes into view by ScrollToRow and by the bar.
    rt::ReportWidget* grid = p2->dw_3->reportWidget();
    // A fixed viewport size keeps the hit tests below independent of the window's default size.
    grid->resize(400, 300);
    uitest::settle();
    // Maps a point in the grid's viewport to the row drawn there.
    const auto rowAt = [grid](QPoint p) { return rt::report::hitTest(grid->view(), grid->toUnits(p)).row; };
    p2->dw_2->clicked(0, 0, limit, column("filename"));
    EXPECT_EQ(p2->dw_3->view().GetRow(), limit);
    // Selecting the last row by a click scrolls it into the middle of the view.
    EXPECT_EQ(rowAt(QPoint(10, grid->viewport()->height() / 2)), limit);
    grid->verticalScrollBar()->setValue(0);
    // Scrolled from the top back to the bar's maximum, the last row must sit on the bottom pixel
    // line, so the bar's range reaches it.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_EQ(rowAt(QPoint(10, grid->viewport()->height() - 1)), limit);

    // Past the limit, alone or with the tracks already listed.
    write("in/one.txt", "one more.mp3\tx\r\n");
    write("in/past.txt", text + "one more.mp3\tx\r\n");
    import("D:\\in\\one.txt");
    p2->cb_2_reset->clicked();
    // One listed track, then a file of limit + 1 lines, refused on its own count. Then a file of
    // limit lines, refused because together with the kept track it would pass 100000.
    add("kept.mp3", "kept");
    import("D:\\in\\past.txt");
    import("D:\\in\\tracks.txt");
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Error|The file \"D:\\in\\one.txt\" would make the track list longer than 100000 lines "
                        "(it has 100000, the file 1).\r\nNothing was imported.");
    EXPECT_EQ(shown[1], "Error|The file \"D:\\in\\past.txt\" has more than 100000 lines.\r\nNothing was imported.");
    EXPECT_EQ(shown[2], "Error|The file \"D:\\in\\tracks.txt\" would make the track list longer than 100000 "
                        "lines (it has 1, the file 100000).\r\nNothing was imported.");
    // Each refusal leaves the grids as they were, holding only kept.mp3.
    EXPECT_EQ(p2->dw_2->RowCount(), 1);
    EXPECT_EQ(p2->dw_3->RowCount(), 1);
}

TEST_F(Description, DescriptionsHoldingTabsExportAndImportWhole)
{
    add("a.mp3", "pasted\tfrom\ta table");
    add("b.mp3", "\tleading and trailing\t");
    add("c.mp3");
    mkdir("out");
    w_main_left::ss_path = "D:\\out";
    exportAs("D:\\out\\tabs.txt");
    const std::string written = read("out/tabs.txt");
    EXPECT_EQ(written, "a.mp3\tpasted\tfrom\ta table\r\nb.mp3\t\tleading and trailing\t\r\nc.mp3\t\r\n");
    p2->cb_2_reset->clicked();
    import("D:\\out\\tabs.txt");
    ASSERT_EQ(p2->dw_3->RowCount(), 3);
    EXPECT_EQ(cell(p2->dw_3, 1, "filemask_mask"), "pasted\tfrom\ta table");
    EXPECT_EQ(cell(p2->dw_3, 2, "filemask_mask"), "\tleading and trailing\t");
    EXPECT_EQ(cell(p2->dw_2, 1, "filename"), "a.mp3");
    exportAs("D:\\out\\again.txt");
    EXPECT_EQ(read("out/again.txt"), written);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Description, FailedExportOrImportIsReportedAndChangesNothing)
{
    add("a.mp3", "x");
    mkdir("out/taken.txt");
    // The length argument keeps the NUL byte, which construction from a plain C string would cut
    // off.
    write("out/binary.txt", std::string("a\tb\0c\r\n", 7));
    // One byte past il_importlimit.
    write("out/huge.txt", std::string(tabpage_2::il_importlimit + 1, 'x'));

    // Both exports fail: the first name is taken by a folder, and the second target folder does
    // not exist.
    exportAs("D:\\out\\taken.txt"); // a folder of that name
    exportAs("D:\\nowhere\\list.txt");
    import("D:\\out\\binary.txt");
    import("D:\\out\\huge.txt");
    import("D:\\out\\missing.txt");

    const std::vector<std::string> shown = messages();
    // Five failures give five messages; the wording for the missing folder is not checked.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].substr(0, 25), "Error|File save failed!\r\n");
    EXPECT_NE(shown[2].find("is not a text file"), std::string::npos);
    EXPECT_NE(shown[3].find("too large"), std::string::npos);
    EXPECT_NE(shown[4].find("cannot be read"), std::string::npos);
    EXPECT_EQ(p2->dw_2->RowCount(), 1);
    EXPECT_EQ(p2->dw_3->RowCount(), 1);
    // No failed export records its path.
    EXPECT_EQ(w_main_left::ss_tab_2_path, "");
}

// A track line passes Import, Next Step, Save and Open by one rule, counted
// on the line as it is finally written: a name alone gains the TAB that the
// grid writes after it. Whatever one door takes, the others take; a line
// that would not go on is refused at the first door it comes to.
TEST_F(Description, EveryDoorJudgesATrackLineAsItIsFinallyWritten)
{
    const rt::Long limit = tabpage_3::il_linelimit;
    mkdir("in");
    mkdir("out");
    w_main_left::ss_path = "D:\\out";
    // Without a TAB the written line gains one byte: limit - 1 characters become limit and fit,
    // while limit characters become limit + 1 and do not. With a TAB the line is a 10-character
    // name, the TAB and length - 11 description characters, written as it is, so limit - 1 and
    // limit fit and limit + 1 does not.
    for (rt::Long length : {limit - 1, limit, limit + 1}) {
        for (bool tab : {false, true}) {
            const std::string name = tab ? std::string(10, 'n') : std::string(std::size_t(length), 'n');
            const std::string mask = tab ? std::string(std::size_t(length) - name.size() - 1, 'd') : "";
            const std::string line = tab ? name + "\t" + mask : name;
            const std::string written = name + "\t" + mask; // as the grid writes it
            const bool fits = rt::Long(written.size()) <= limit;
            SCOPED_TRACE(std::to_string(length) + (tab ? " characters with a TAB" : " characters without a TAB"));
            p2->cb_2_reset->clicked();
            const std::size_t shown = messages().size();

            // Import of the line as a track text file holds it.
            write("in/track.txt", line + "\r\n");
            import("D:\\in\\track.txt");
            EXPECT_EQ(p2->dw_3->RowCount(), fits ? 1 : 0);
            ASSERT_EQ(messages().size(), shown + (fits ? 0 : 1));
            if (!fits) {
                EXPECT_TRUE(messages().back().starts_with("Error|The file \"D:\\in\\track.txt\" has a line of "));
                // A refused line is typed into the grids instead, so the later doors are judged on
                // the same track.
                add(name, mask); // the same track, typed into the grid
            }

            // Export writes the line with its TAB, as Next Step does.
            exportAs("D:\\out\\export.txt");
            EXPECT_EQ(read("out/export.txt"), written + "\r\n");
            p3->mle_item->Text = "kept";
            w_main_left->tab_1->SelectTab(3);
            p2->cb_2_nextstep->clicked();
            EXPECT_EQ(rt::String(p3->mle_item->Text), fits ? written + "\r\n" : "kept");
            EXPECT_EQ(w_main_left->tab_1->SelectedTab, fits ? 4 : 3);
            // For a line that does not fit there are two messages by now: the import's refusal and
            // Next Step's.
            EXPECT_EQ(messages().size(), shown + (fits ? 0 : 2));

            // Save of the items Next Step leaves, and Open of the exported file.
            p3->mle_item->Text = written + "\r\n";
            dialog.push(DialogAnswer::chosen({"D:\\out\\disc.tvz"}));
            p3->cb_3_savaas->clicked();
            EXPECT_EQ(QFile::exists(QString::fromStdString(host("out/disc.tvz"))), fits);
            p3->mle_item->Text = "kept";
            dialog.push(DialogAnswer::chosen({"D:\\out\\export.txt"}));
            p3->cb_3_open->clicked();
            EXPECT_EQ(rt::String(p3->mle_item->Text), fits ? written + "\r\n" : "kept");
            // For a line that does not fit there are four in all: import, Next Step, Save and Open
            // each refuse it.
            EXPECT_EQ(messages().size(), shown + (fits ? 0 : 4));
            // Removed so that the next case's existence check sees only its own save.
            QFile::remove(QString::fromStdString(host("out/disc.tvz")));
        }
    }
    // Only the TAB takes this line past the limit; the message says so.
    write("in/full.txt", std::string(std::size_t(limit), 'n'));
    import("D:\\in\\full.txt");
    EXPECT_EQ(messages().back(), "Error|The file \"D:\\in\\full.txt\" has a line of 32768 characters without a "
                                 "TAB: with the TAB written after its name it would have more than 32768.\r\n"
                                 "Nothing was imported.");
}

TEST_F(Description, TextsWithMoreThanThirtyCombiningMarksInARowStayOutOfTheGrids)
{
    std::string acutes;
    // 30 copies of the same two-byte combining mark, the most allowed in a row.
    for (int i = 0; i < 30; ++i)
        acutes += "\xCC\x81";
    add("a.mp3", "x");
    mkdir("in");
    write("in/thirty.txt", "b.mp3\te" + acutes + "\r\n");
    // The second line holds 31 marks, so the whole file is refused, its valid first line too.
    write("in/more.txt", "c.mp3\tfine\r\nd.mp3\te" + acutes + "\xCC\x81\r\n");
    import("D:\\in\\thirty.txt");
    import("D:\\in\\more.txt");
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error|The file \"D:\\in\\more.txt\" has more than 30 combining marks in a row.\r\n"
                        "Nothing was imported.");
    // Only a.mp3 and thirty.txt's b.mp3 are listed.
    ASSERT_EQ(p2->dw_2->RowCount(), 2);
    ASSERT_EQ(p2->dw_3->RowCount(), 2);
    EXPECT_EQ(cell(p2->dw_3, 2, "filemask_mask"), "e" + acutes);

    // A cell takes no such text either, typed or set by the program.
    EXPECT_EQ(p2->dw_3->SetItem(1, "filemask_mask", "e" + acutes + "\xCC\x81"), -1);
    EXPECT_EQ(cell(p2->dw_3, 1, "filemask_mask"), "x");
}

TEST_F(Description, AnExportOrNextStepOntoAFullDiskIsReportedAndKeepsTheOldFile)
{
    mkdir("out");
    w_main_left::ss_path = "D:\\out";
    // Next Step writes the list to tmp.txt in the temporary folder, so that file is the one
    // checked in its case.
    const std::string tmp = w_main_left->uo_1->of_gettemppath() + "\\tmp.txt";
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string file;    // host path of the file written
        std::string message; // how the message box begins
    };
    const Case cases[] = {
        {"export", [this] { exportAs("D:\\out\\list.txt"); }, host("out/list.txt"),
         "Error|File save failed!\r\n"},
        {"next step", [this] { p2->cb_2_nextstep->clicked(); }, rt::os::toHostPath(tmp),
         "Error|The track list cannot be written"},
    };
    for (const Case& c : cases) {
        // Each size is first written without a limit, then rewritten under the limit.
        for (std::size_t size : {std::size_t(2 * 1024), std::size_t(64 * 1024)}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size) + " bytes");
            p2->cb_2_reset->clicked();
            add("a.mp3", std::string(size, 'o'));
            w_main_left->tab_1->SelectTab(3);
            c.act();
            // The file as first written, kept for comparison after the limited run.
            const std::string before = rt::os::readWholeFile(c.file).value_or("<missing>");
            ASSERT_GE(before.size(), size);
            const std::string folder = c.file.substr(0, c.file.rfind('/'));
            // The folder's names are listed so that any leftover file from the failed write would
            // show.
            const std::vector<std::string> names = testsupport::folderNames(folder);
            // A new description of the same size, so a write that succeeded would change the file.
            p2->dw_3->SetItem(1, "filemask_mask", std::string(size, 'n'));
            w_main_left->tab_1->SelectTab(3);
            p3->mle_item->Text = "kept";

            // The child tells what the pages show afterwards, and the message.
            testsupport::LimitedRun run = testsupport::runWithFileSizeLimit(100, [&] {
                c.act();
                return std::to_string(w_main_left->tab_1->SelectedTab) + "|" + std::string(p3->mle_item->Text) + "|"
                       + w_main_left::ss_tab_2_path + "|" + (messages().empty() ? "" : messages().back());
            });
            ASSERT_TRUE(run.completed);
            // Nothing may have moved: still tab 3, the items still 'kept', the path unchanged, and
            // the message begins as the case says.
            const std::string shown = "3|kept|" + w_main_left::ss_tab_2_path + "|" + c.message;
            EXPECT_EQ(run.report.substr(0, shown.size()), shown);
            // The old file is intact and no new names appear in its folder.
            EXPECT_TRUE(rt::os::readWholeFile(c.file).value_or("<missing>") == before);
            EXPECT_EQ(testsupport::folderNames(folder), names);
        }
    }
}

TEST_F(Description, NextStepCarriesTheDescriptionsIntoTheItemsWhateverTheirSize)
{
    // An empty grid empties the items and moves on.
    p3->mle_item->Text = "old items";
    p2->cb_2_nextstep->clicked();
    EXPECT_EQ(rt::String(p3->mle_item->Text), "");
    EXPECT_EQ(w_main_left->tab_1->SelectedTab, 4);

    // Far beyond 32,767 bytes the text still arrives whole.
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        std::string name = "track " + std::to_string(i) + ".mp3";
        std::string mask = std::string(500, char('a' + i % 26)) + " 描述";
        add(name, mask);
        expected += name + "\t" + mask + "\r\n";
    }
    // 100 tracks of over 500 bytes each pass 50000 bytes.
    ASSERT_GT(expected.size(), 50000u);
    w_main_left->tab_1->SelectTab(3);
    p2->cb_2_nextstep->clicked();
    EXPECT_EQ(rt::String(p3->mle_item->Text), expected);
    EXPECT_EQ(w_main_left->tab_1->SelectedTab, 4);
    const std::string tmp = w_main_left->uo_1->of_gettemppath() + "\\tmp.txt";
    // The temporary file holds exactly the text the items received.
    EXPECT_EQ(rt::FileLength(tmp), rt::Long(expected.size()));
    EXPECT_TRUE(messages().empty());
}

TEST_F(Description, NextStepWithMoreLinesThanTheItemsCanShowIsRefused)
{
    // Imported names fill the grid quickly; more lines than the items box
    // lays out in a moment stay on this step with a message.
    std::string text;
    // Exactly il_linecountlimit lines, the most Next Step accepts.
    for (rt::Long i = 0; i < tabpage_3::il_linecountlimit; ++i)
        text += "t\r\n";
    mkdir("in");
    write("in/many.txt", text);
    import("D:\\in\\many.txt");
    p3->mle_item->Text = "kept";
    p2->cb_2_nextstep->clicked();
    ASSERT_EQ(messages().size(), 0u);
    EXPECT_EQ(w_main_left->tab_1->SelectedTab, 4);

    w_main_left->tab_1->SelectTab(3);
    // One more row passes the limit, so Next Step refuses and the items keep their text.
    add("one more.mp3", "x");
    p3->mle_item->Text = "kept";
    p2->cb_2_nextstep->clicked();
    EXPECT_EQ(rt::String(p3->mle_item->Text), "kept");
    EXPECT_EQ(w_main_left->tab_1->SelectedTab, 3);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Error|The track list has more than 100000 lines.");
}

TEST_F(Description, NextStepWhoseTemporaryFileCannotBeWrittenChangesNothing)
{
    const std::string tmp = w_main_left->uo_1->of_gettemppath() + "\\tmp.txt";
    // With a folder at the temporary file's path, the write fails.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(rt::os::toHostPath(tmp)))); // a folder in its place
    add("a.mp3", "x");
    p3->mle_item->Text = "kept";
    p2->cb_2_nextstep->clicked();
    EXPECT_EQ(rt::String(p3->mle_item->Text), "kept");
    // SelectedTab stays at 2, a value no step of this test changed.
    EXPECT_EQ(w_main_left->tab_1->SelectedTab, 2);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Error|The track list cannot be written to \"" + tmp + "\".");
    // The folder is removed so the temporary path is free again.
    QDir(QString::fromStdString(rt::os::toHostPath(tmp))).removeRecursively();
}
