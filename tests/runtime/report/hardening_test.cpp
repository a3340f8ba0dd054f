// Report files and calls that once crashed the engine, overflowed its
// arithmetic or took time that grew with the square of their size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <string>

#include "report/format.h"
#include "report/print.h"
#include "report/render.h"
#include "report/report.h"
#include "report_support.h"

using rt::ReportView;
namespace rr = rt::report;

namespace {

// The folder of this source file, wherever the build put the executable.
QDir sourceFolder()
{
    QFileInfo here(QString::fromUtf8(__FILE__));
    if (here.isRelative()) // compiled from the build folder, one above bin/
        here = QFileInfo(QCoreApplication::applicationDirPath() + "/../" + QString::fromUtf8(__FILE__));
    return here.absoluteDir();
}

std::string readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll().toStdString();
}

// Each kept input either fails to load with a reason, or loads and saves to
// a file that loads again to the same text.
TEST(ReportFixtures, KeptInputsFailCleanlyOrSaveToWhatLoads)
{
    QDir fixtures(sourceFolder().filePath("fixtures"));
    const QStringList files = fixtures.entryList({"*.rvr", "*.rvd"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 6) << fixtures.path().toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const std::string text = readAll(fixtures.filePath(name));
        rr::ParsedReport parsed;
        std::string error;
        if (!rr::parseReport(text, parsed, error)) {
            EXPECT_FALSE(error.empty());
            ReportView v;
            v.setDataObject(fixtures.filePath(name).toStdString());
            EXPECT_FALSE(v.hasDefinition());
            EXPECT_FALSE(v.loadError().empty());
            continue;
        }
        const std::string saved = rr::serializeReport(parsed.def, &parsed.view, &parsed.rows);
        rr::ParsedReport again;
        ASSERT_TRUE(rr::parseReport(saved, again, error)) << error << "\n" << saved;
        EXPECT_EQ(rr::serializeReport(again.def, &again.view, &again.rows), saved);
    }
}

TEST(ReportParser, BlankLinesAreSkippedAndTheReportLineIsRequired)
{
    const std::string head = "tavrel-report 1\n";
    const std::pair<std::string, const char*> refused[] = {
        {" ", "missing end"},
        {head + "end\n", "report line expected"},
        {head + "column name=c type=char(1)\nreport name=x\nend\n", "report line expected"},
        {head + "report presentation=grid\nend\n", "report without name"},
        {head + "report name=x\nreport name=y\nend\n", "twice"},
    };
    for (const auto& [text, expected] : refused) {
        rr::ParsedReport parsed;
        std::string error;
        EXPECT_FALSE(rr::parseReport(text, parsed, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
    rr::ParsedReport parsed;
    std::string error;
    EXPECT_TRUE(rr::parseReport(head + "   \nreport name=x\n \nend\n", parsed, error)) << error;
    EXPECT_EQ(parsed.def.name, "x");
}

TEST(ReportDescribe, ValuesThatLookLikeDescribesAnswersReadBackAsValues)
{
    ReportView v;
    v.setDataObject("d_12cm");
    for (const char* value : {"!", "?", "x"}) {
        ASSERT_EQ(v.Modify(std::string("title_left.font.face=") + rt::report::quoteFileText(value)), "");
        EXPECT_EQ(v.Object("title_left")["font.face"].get(), value);
    }
    ASSERT_EQ(v.Modify("pic_face.filename=\"\""), "");
    EXPECT_EQ(v.Object("pic_face")["filename"].get(), ""); // unset
    EXPECT_EQ(v.Describe("pic_face.filename"), "?");
    EXPECT_THROW(v.Object("title_left")["nothing"].get(), rt::RuntimeError);
}

TEST(ReportGeometry, PositionsAreBoundedAndTallReportsNeitherOverflowNorPrintBlindly)
{
    ReportView v;
    v.setDataObject("d_12cm");
    for (const char* bad : {"title_left.x=2147483647", "title_left.width=1000001", "title_left.y=-1000001"})
        EXPECT_NE(v.Modify(bad), "") << bad;
    EXPECT_EQ(v.Modify("title_left.x=1000000"), "");

    // A detail band of 1,000,000 units over 2,148 rows would pass 2^31
    // units: the rows stop where the layout's reach ends, and nothing past
    // them wraps.
    QTemporaryDir dir;
    const std::string path = reporttest::writeDefinition(
        dir, "tall.rvd",
        "tavrel-report 1\nreport name=tall\nband detail height=1000000\nband summary height=10\n"
        "column name=c type=char(10)\nobject column name=c band=detail x=0 y=0 width=100 height=50 id=1\nend\n");
    ReportView tall;
    tall.setDataObject(path);
    ASSERT_TRUE(tall.hasDefinition()) << tall.loadError();
    for (int i = 0; i < 2148; ++i)
        tall.InsertRow(0);
    EXPECT_EQ(tall.RowCount(), 999);
    rr::Layout l = rr::measure(tall);
    EXPECT_GT(l.summaryTop, l.detailTop);
    EXPECT_GE(l.bandsBottom, l.summaryTop);
    EXPECT_EQ(l.bandsBottom, 999 * 1000000 + 10);
    EXPECT_LE(l.bandsBottom, rr::kMaxLayoutUnits);
    EXPECT_GT(rr::bandTopOfRow(l, 999), rr::bandTopOfRow(l, 998));
    EXPECT_EQ(rr::bandTopOfRow(l, 2148), rr::kMaxLayoutUnits); // held at the limit, never wrapped
    rr::PageSetup setup = rr::pageSetup(tall);
    EXPECT_GT(setup.pages, rr::kMaxReportPages);

    int devices = 0;
    rt::setPrintDeviceFactory([&](const rt::String&) -> std::unique_ptr<QPagedPaintDevice> {
        ++devices;
        return std::make_unique<QPdfWriter>(dir.filePath("tall.pdf"));
    });
    rt::Long job = rt::PrintOpen("tall");
    ASSERT_GT(job, 0);
    EXPECT_EQ(rt::PrintReport(job, tall), -1);
    rt::PrintClose(job);
    rt::setPrintDeviceFactory(nullptr);
    EXPECT_EQ(devices, 1);
}

// No way of adding rows or growing bands leaves a row beyond the layout's
// reach, where it could never be shown: what would is refused whole.
TEST(ReportGeometry, RowsBeyondTheLayoutsReachAreRefusedWhateverBringsThem)
{
    QTemporaryDir dir;
    const char* kTall = "tavrel-report 1\nreport name=tall presentation=grid\nband header height=100\n"
                        "band detail height=1000000\ncolumn name=c type=char(10)\n"
                        "object column name=c band=detail x=0 y=0 width=100 height=50 id=1\nend\n";
    const std::string path = reporttest::writeDefinition(dir, "tall.rvd", kTall);
    const auto lines = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "r\r\n";
        return text;
    };
    ReportView v;
    v.setDataObject(path);
    ASSERT_TRUE(v.hasDefinition()) << v.loadError();
    EXPECT_TRUE(v.definition().holdsRows(999));
    EXPECT_FALSE(v.definition().holdsRows(1000));

    // Imports: all or nothing.
    EXPECT_EQ(v.ImportString(lines(1000)), -1);
    EXPECT_EQ(v.RowCount(), 0);
    EXPECT_EQ(v.ImportString(lines(998)), 998);
    EXPECT_EQ(v.ImportString(lines(2)), -1);
    EXPECT_EQ(v.RowCount(), 998);
    EXPECT_EQ(v.InsertRow(0), 999);
    EXPECT_EQ(v.InsertRow(1), -1);
    EXPECT_EQ(v.RowCount(), 999);

    // Bands that would push the rows past it; smaller ones still go.
    // 999 rows of 1,000,000 under a header of 100 leave 999,900 units.
    for (const char* grow : {"ReportView.summary.height=999901", "ReportView.footer.height=999901",
                             "ReportView.header.height=500000 ReportView.footer.height=500001"}) {
        EXPECT_NE(v.Modify(grow), "") << grow;
        EXPECT_EQ(v.Describe("ReportView.header.height"), "100") << grow;
        EXPECT_EQ(v.Describe("ReportView.detail.height"), "1000000") << grow;
    }
    EXPECT_EQ(v.Modify("ReportView.header.height=1000 ReportView.summary.height=999000"), "");
    EXPECT_EQ(v.Modify("ReportView.detail.height=10"), "");
    EXPECT_EQ(v.InsertRow(0), 1000);

    // A report file whose rows would reach past it does not load.
    std::string file = std::string(kTall);
    file.resize(file.size() - 4); // without "end"
    std::string rows;
    for (int i = 0; i < 1000; ++i)
        rows += "row \"r\"\n";
    rr::ParsedReport parsed;
    std::string error;
    EXPECT_TRUE(rr::parseReport(file + "rows 999\n" + rows.substr(0, 999 * 8) + "end\n", parsed, error)) << error;
    EXPECT_FALSE(rr::parseReport(file + "rows 1000\n" + rows + "end\n", parsed, error));
    EXPECT_NE(error.find("reach"), std::string::npos) << error;
}

// A band height passes one gate whichever way it is set: Modify, the object
// property chain and a report file take and refuse the same heights.
TEST(ReportGeometry, BandHeightsPassOneGateWhicheverWayTheyAreSet)
{
    // 999 rows of 1,000,000 under a header of 100 leave 999,900 units.
    const std::string kTall = "tavrel-report 1\nreport name=tall presentation=grid\nband header height=100\n"
                              "band detail height=1000000\ncolumn name=c type=char(10)\n"
                              "object column name=c band=detail x=0 y=0 width=100 height=50 id=1\n";
    std::string rows = "rows 999\n";
    for (int i = 0; i < 999; ++i)
        rows += "row \"r\"\n";
    struct Case {
        const char* band;
        rt::Long height;
        bool taken;
    };
    const Case cases[] = {
        {"summary", 999900, true}, {"summary", 999901, false}, {"footer", 999901, false},
        {"header", 1000000, true}, {"header", 1000001, false}, {"detail", 1000001, false},
        {"detail", 10, true},      {"summary", -1, false},     {"footer", 0, true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const std::string attribute = std::string(c.band) + ".height";
        const std::string path = "ReportView." + attribute;
        SCOPED_TRACE(path + "=" + std::to_string(c.height));
        const std::string file = reporttest::writeDefinition(dir, "tall.rvr", (kTall + rows + "end\n").c_str());
        const auto fresh = [&](ReportView& v) {
            v.setDataObject(file);
            ASSERT_TRUE(v.hasDefinition()) << v.loadError();
            ASSERT_EQ(v.RowCount(), 999);
        };
        const std::string before = [&] {
            ReportView v;
            fresh(v);
            return v.Describe(path);
        }();
        const std::string after = c.taken ? std::to_string(c.height) : before;

        ReportView modified;
        fresh(modified);
        EXPECT_EQ(modified.Modify(path + "=" + std::to_string(c.height)).empty(), c.taken);
        EXPECT_EQ(modified.Describe(path), after);

        ReportView chained;
        fresh(chained);
        bool thrown = false;
        try {
            chained.Object("ReportView")[attribute] = c.height;
        } catch (const rt::RuntimeError&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, !c.taken);
        EXPECT_EQ(chained.Describe(path), after);

        // A report file with the height, its rows and all.
        const std::string grown = kTall + "band " + c.band + " height=" + std::to_string(c.height) + "\n" + rows + "end\n";
        ReportView loaded;
        loaded.setDataObject(reporttest::writeDefinition(dir, "grown.rvr", grown.c_str()));
        EXPECT_EQ(loaded.hasDefinition(), c.taken) << loaded.loadError();
        if (c.taken) {
            EXPECT_EQ(loaded.Describe(path), after);
        }
    }
}

// Loads that once took time growing with the square of their size (tens of
// seconds at these sizes): every object and line arrives. How the time grows
// with the size is measured by bench_report, not here.
TEST(ReportSize, ManyObjectsAndManyImportedLinesLoad)
{
    std::string text = "tavrel-report 1\nreport name=big\ncolumn name=c type=char(10)\n";
    for (int i = 0; i < 50000; ++i)
        text += "object text name=t" + std::to_string(i) + " band=detail\n";
    text += "end\n";
    rr::ParsedReport parsed;
    std::string error;
    ASSERT_TRUE(rr::parseReport(text, parsed, error)) << error;
    EXPECT_EQ(parsed.def.objects.size(), 50000u);

    QTemporaryDir dir;
    const std::string def = reporttest::writeDefinition(
        dir, "two.rvd",
        "tavrel-report 1\nreport name=two presentation=grid\ncolumn name=a type=char(10)\n"
        "column name=b type=char(10)\nend\n");
    QFile lines(dir.filePath("lines.txt"));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    std::string data;
    for (int i = 0; i < 800000; ++i)
        data += "a\n";
    data += "x\ty\r\n";
    lines.write(data.data(), qint64(data.size()));
    lines.close();
    ReportView v;
    v.setDataObject(def);
    EXPECT_EQ(v.ImportFile(dir.filePath("lines.txt").toStdString()), 800001);
    EXPECT_EQ(v.GetItemString(800001, "b"), "y");
    EXPECT_EQ(v.GetItemString(1, "b"), "");
}

} // namespace
