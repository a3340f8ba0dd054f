// Drawing and printing: exact millimetre sizes, one page per cover, the
// background layer, pictures and the SVG picture of a report.
#include <gtest/gtest.h>

#include "report_support.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "os/paths.h"
#include "report/print.h"
#include "report/render.h"
#include "report/report.h"
#include "report/text_layout.h"
#include "report/vertical_text.h"

using rt::ReportView;
namespace rr = rt::report;

namespace {

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The first and last dark pixel along a row or a column, within [from, to).
std::pair<int, int> darkSpanX(const QImage& img, int y, int from, int to)
{
    int first = -1, last = -1;
    for (int x = from; x < to; ++x)
        if (dark(img, x, y)) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

std::pair<int, int> darkSpanY(const QImage& img, int x, int from, int to)
{
    int first = -1, last = -1;
    for (int y = from; y < to; ++y)
        if (dark(img, x, y)) {
            if (first < 0)
                first = y;
            last = y;
        }
    return {first, last};
}

// Checks the front panel of d_12cm on a page image of `pxPerMm`: its frame
// is 2057 x 1808 units (119.04 x 119.58 mm) at margins 110/96 + 9/4 units.
void expectFrontPanelInMillimetres(const QImage& page, double pxPerMm)
{
    auto mm = [&](double px) { return px / pxPerMm; };
    // A row through the gap between title and item list meets only the frames.
    int y = int((96 + 168) / rr::kUnitsPerMmY * pxPerMm);
    auto [left, right] = darkSpanX(page, y, 0, int((110 + 2066 + 2) / rr::kUnitsPerMmX * pxPerMm));
    ASSERT_GE(left, 0);
    EXPECT_NEAR(mm(left), (110 + 9) / rr::kUnitsPerMmX, 0.2);
    EXPECT_NEAR(mm(right + 1 - left), 2057 / rr::kUnitsPerMmX, 0.2);
    // A column left of the text boxes meets only the top and bottom of the frame.
    int x = int((110 + 20) / rr::kUnitsPerMmX * pxPerMm);
    auto [top, bottom] = darkSpanY(page, x, 0, page.height());
    ASSERT_GE(top, 0);
    EXPECT_NEAR(mm(top), (96 + 4) / rr::kUnitsPerMmY, 0.2);
    EXPECT_NEAR(mm(bottom + 1 - top), 1808 / rr::kUnitsPerMmY, 0.2);
}

struct Printing : ::testing::Test {
    QTemporaryDir dir;
    int jobs = 0;
    void SetUp() override
    {
        rt::setPrintDeviceFactory([this](const rt::String&) -> std::unique_ptr<QPagedPaintDevice> {
            ++jobs;
            auto pdf = std::make_unique<QPdfWriter>(dir.filePath(QString("job%1.pdf").arg(jobs)));
            pdf->setResolution(600);
            return pdf;
        });
    }
    void TearDown() override { rt::setPrintDeviceFactory(nullptr); }
};

} // namespace

TEST(ReportDrawing, PagePanelsHaveTheirMillimetreSizes)
{
    ReportView v;
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    rr::PageSetup setup = rr::pageSetup(v);
    EXPECT_EQ(setup.pages, 1);
    EXPECT_EQ(setup.paperMm, QSizeF(297, 210)); // two panels side by side need landscape
    const double pxPerMm = 10; // 254 dpi
    QImage page(int(297 * pxPerMm), int(210 * pxPerMm), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    rr::paintPage(p, v, setup, 0, QPointF(0, 0), pxPerMm * 25.4 / 96.0);
    p.end();
    expectFrontPanelInMillimetres(page, pxPerMm);
}

TEST(ReportDrawing, RowlessFreeFormShowsNoDetailAndLayoutColourIsWhite)
{
    ReportView v;
    v.setDataObject("d_8cm");
    QImage img(400, 400, QImage::Format_RGB32);
    auto render = [&] {
        img.fill(Qt::white);
        QPainter p(&img);
        rr::Target t;
        t.fillLayoutColor = false;
        rr::paint(p, v, t);
    };
    render();
    EXPECT_EQ(darkSpanX(img, 50, 0, 400).first, -1); // no row: no pictures, no columns
    v.InsertRow(0);
    render();
    EXPECT_EQ(darkSpanX(img, 50, 0, 400).first, 2); // pic_face's frame at x 9 units
    // The layout colour's three lower bytes are white.
    img.fill(Qt::black);
    {
        QPainter p(&img);
        rr::paint(p, v, rr::Target{});
    }
    EXPECT_EQ(img.pixel(350, 350), QColor(Qt::white).rgb());
}

TEST(ReportDrawing, PicturesAreStretchedAndBadFilesShowTheEmptyFrame)
{
    QTemporaryDir dir;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("red.bmp")));
    QFile junk(dir.filePath("junk.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    ReportView v;
    v.setDataObject("d_8cm");
    v.InsertRow(0);
    auto centreOfFront = [&](const std::string& file) {
        v.Object("pic_face")["filename"] = file;
        QImage img(700, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        rr::paint(p, v, rr::Target{1.0, {}, {}, false});
        p.end();
        return QColor(img.pixel(150, 300));
    };
    // Layouts name pictures by their Windows paths.
    auto win = [&](const char* name) { return rt::os::toWindowsPath(dir.filePath(name).toStdString()); };
    EXPECT_EQ(centreOfFront(win("red.bmp")), QColor(Qt::red));
    EXPECT_EQ(centreOfFront(win("RED.BMP")), QColor(Qt::red)); // found without regard to case
    EXPECT_EQ(centreOfFront(win("junk.jpg")), QColor(Qt::white));
    EXPECT_EQ(centreOfFront(rt::os::toWindowsPath(dir.path().toStdString())), QColor(Qt::white)); // a folder is not opened
    EXPECT_EQ(centreOfFront("C:\\no\\such.jpg"), QColor(Qt::white));
}

TEST(ReportDrawing, SvgPictureOfTheReport)
{
    QTemporaryDir dir;
    ReportView v;
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    v.SetItem(1, "title_left", "Title");
    std::string file = dir.filePath("tupian.wmf").toStdString();
    ASSERT_EQ(v.SaveAs(file, rt::SaveAsType::WMF, false), 1);
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<svg"));
}

TEST_F(Printing, PrintWritesOneCoverPageAtItsMillimetreSizes)
{
    ReportView v;
    v.setDataObject("d_12cm");
    v.InsertRow(0);
    v.SetItem(1, "title_left", "Title");
    EXPECT_EQ(v.Print(), 1);
    ASSERT_EQ(jobs, 1);
    QFile f(dir.filePath("job1.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page /"), 1);

    QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed: the PDF itself is not measured";
    QProcess proc;
    proc.start(pdftoppm, {"-r", "254", "-gray", "-singlefile", dir.filePath("job1.pdf"), dir.filePath("page")});
    ASSERT_TRUE(proc.waitForFinished(30000));
    QImage page(dir.filePath("page.pgm"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 2970, 2);
    expectFrontPanelInMillimetres(page, 10.0);
}

TEST_F(Printing, JobsHoldOneCoverEachAndBackgroundObjectsMakeNoPage)
{
    ReportView v;
    v.setDataObject("d_12cm_dvd"); // the colour rectangles lie below the band
    v.InsertRow(0);
    EXPECT_EQ(rr::pageSetup(v).pages, 1);
    for (int copy = 0; copy < 3; ++copy) {
        rt::Long job = rt::PrintOpen("cover");
        ASSERT_GT(job, 0);
        EXPECT_EQ(rt::PrintReport(job, v), 1);
        EXPECT_EQ(rt::PrintClose(job), 1);
    }
    EXPECT_EQ(jobs, 3);
    EXPECT_EQ(rt::PrintClose(999), -1);
    EXPECT_EQ(rt::PrintReport(999, v), -1);
    rt::setPrintDeviceFactory([](const rt::String&) { return std::unique_ptr<QPagedPaintDevice>(); });
    EXPECT_EQ(rt::PrintOpen("none"), -1);
    EXPECT_EQ(v.Print(), -1);
}

TEST(ReportDrawing, HiddenGridColumnsCloseTheirGap)
{
    QTemporaryDir dir;
    const std::string definition = reporttest::writeDefinition(
        dir, "g.rvd",
        "tavrel-report 1\nreport name=g presentation=grid\nband header height=68\nband detail height=68\n"
            "column name=a type=char(10)\ncolumn name=b type=char(10)\ncolumn name=c type=char(10)\n"
            "object text name=a_t band=header x=9 y=0 width=100 height=60 text=\"A\"\n"
            "object text name=b_t band=header x=119 y=0 width=200 height=60 text=\"B\"\n"
            "object text name=c_t band=header x=329 y=0 width=100 height=60 text=\"C\"\n"
            "object column name=a band=detail x=9 y=4 width=100 height=60 id=1\n"
            "object column name=b band=detail x=119 y=4 width=200 height=60 id=2\n"
            "object column name=c band=detail x=329 y=4 width=100 height=60 id=3\nend\n");
    ReportView v;
    v.setDataObject(definition);
    v.InsertRow(0);
    v.InsertRow(0);
    EXPECT_EQ(rr::hitTest(v, QPointF(150, 100)).dwo.name, "b");
    EXPECT_EQ(rr::hitTest(v, QPointF(150, 140)).row, 2);
    ASSERT_EQ(v.Modify("b.visible=0"), "");
    // Column c and its header move into b's place; b's header goes with it.
    EXPECT_EQ(rr::hitTest(v, QPointF(150, 100)).dwo.name, "c");
    EXPECT_EQ(rr::hitTest(v, QPointF(150, 30)).dwo.name, "c_t");
    EXPECT_EQ(rr::hitTest(v, QPointF(350, 100)).dwo.type, "band");
}

TEST(ReportDrawing, EscapementAndVerticalFacesTurnTheText)
{
    struct Case {
        const char* modify;
        bool tall;
    } cases[] = {
        {"mask_left.Font.Escapement=0", false},
        {"mask_left.Font.Escapement=2700", true},
        {"mask_left.Font.Escapement=900", true},
        {"mask_left.Font.Face='@宋体' mask_left.Font.Escapement=2700", true},
    };
    for (const Case& c : cases) {
        ReportView v;
        v.setDataObject("d_8cm");
        v.InsertRow(0);
        v.SetItem(1, "mask_left", "WWWWWWWW");
        // A square frame without border, so that only the text is dark.
        ASSERT_EQ(v.Modify("mask_left.x=100 mask_left.y=100 mask_left.width=1097 mask_left.height=960 mask_left.border=0 "
                           "pic_face.visible=0 pic_back.visible=0 title_left.visible=0 item_left.visible=0 "
                           "title_right.visible=0 item_right.visible=0 mask_right.visible=0"),
                  "");
        ASSERT_EQ(v.Modify(c.modify), "");
        QImage img(400, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        rr::paint(p, v, rr::Target{1.0, {}, QRectF(0, 0, 1800, 1600), false});
        p.end();
        int left = 400, right = -1, top = 400, bottom = -1;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (dark(img, x, y)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << c.modify;
        EXPECT_EQ(bottom - top > right - left, c.tall) << c.modify;
        // Inside the frame (22..262 x 25..265 pixels).
        EXPECT_GE(left, 21) << c.modify;
        EXPECT_LE(bottom, 266) << c.modify;
    }
}

// A long value (a deep folder) in cells of several sizes, drawn at several
// scales. A cell with room for one line only shows the value's beginning up
// to its right edge: the same pixels as the value drawn without a limit, save
// the last character, which may be cut off. A taller cell wraps the value.
TEST(ReportDrawing, LongValuesShowTheirBeginningInOneLineCellsAndWrapInTallerOnes)
{
    const std::string value = "C:\\tmp\\a_much_longer_home_folder_name\\with\\some\\more\\folders\\below\\it\\windows\\TEMP\\";
    const struct {
        const char* cell;
        int width, height, points;
        double scale;
        bool oneLine;
    } cases[] = {
        {"the machine facts' value", 882, 56, 9, 1.0, true},
        {"the machine facts' value at 50 %", 882, 56, 9, 0.5, true},
        {"the machine facts' value at 250 %", 882, 56, 9, 2.5, true},
        {"a line and a half high", 882, 80, 9, 1.0, true},
        {"narrow", 240, 56, 9, 1.0, true},
        {"a cover colour band", 2016, 64, 9, 1.0, true},
        {"a cover title", 2011, 124, 9, 1.0, false},
        {"a cover title in 16 point", 2011, 124, 16, 1.0, true},
        {"a cover title in 16 point at 200 %", 2011, 124, 16, 2.0, true},
        {"a small cover's title", 1403, 132, 9, 1.0, false},
        {"a cover's information text", 2011, 160, 9, 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        QTemporaryDir dir;
        const std::string definition = reporttest::writeDefinition(
            dir, "cell.rvd",
            QString("tavrel-report 1\nreport name=cell presentation=freeform color=33554431\n"
                    "band detail height=%1\ncolumn name=v type=char(200)\n"
                    "object column name=v band=detail x=0 y=0 width=%2 height=%3 id=1 font.face=\"Arial\" "
                    "font.height=-%4 font.weight=400 color=0 background.mode=1 border=0\nend\n")
                .arg(c.height + 8)
                .arg(c.width)
                .arg(c.height)
                .arg(c.points)
                .toUtf8()
                .constData());
        ReportView v;
        v.setDataObject(definition);
        ASSERT_EQ(v.loadError(), "");
        v.SetItem(v.InsertRow(0), "v", value);
        const int cellWidth = int(c.width * 7.0 / 32.0 * c.scale);
        const int cellHeight = int(c.height / 4.0 * c.scale);
        auto render = [&] {
            QImage img(cellWidth + 40, cellHeight + 20, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            rr::paint(p, v, rr::Target{c.scale, {}, {}, false});
            return img;
        };
        const QImage cell = render();
        ASSERT_EQ(v.Modify("v.width=30000"), "");
        const QImage whole = render();

        // Nothing is drawn beyond the cell's right edge.
        for (int y = 0; y < cell.height(); ++y)
            ASSERT_EQ(darkSpanX(cell, y, cellWidth + 1, cell.width()).first, -1) << "row " << y;
        // The bottom of the value's one line.
        int lineBottom = -1;
        for (int y = 0; y < whole.height(); ++y)
            if (darkSpanX(whole, y, 0, cellWidth).first >= 0)
                lineBottom = y;
        ASSERT_GT(lineBottom, 0);
        if (c.oneLine) {
            const int lastCharacter = int(2 * c.points * 96.0 / 72.0 * c.scale);
            const QRect beginning(0, 0, cellWidth - lastCharacter, cell.height());
            ASSERT_GE(darkSpanX(whole, lineBottom / 2, beginning.width() / 2, beginning.width()).first, 0)
                << "the value is long enough to fill the cell";
            EXPECT_TRUE(cell.copy(beginning) == whole.copy(beginning)) << "the cell shows less than the value's beginning";
        } else {
            int wrappedBottom = -1;
            for (int y = lineBottom + 1; y < cell.height(); ++y)
                if (darkSpanX(cell, y, 0, cellWidth).first >= 0)
                    wrappedBottom = y;
            EXPECT_GT(wrappedBottom, lineBottom + 4) << "a second line";
        }
    }
}

namespace {

// One framed column at the top left of a report without margins, in the
// covers' font ("Arial", 9 points: 12 pixels at 96 dpi).
std::string framedColumnReport(const QTemporaryDir& dir, int width, int height = 240)
{
    const std::string text = "tavrel-report 1\nreport name=framed presentation=freeform color=33554431\n"
                             "margins left=0 right=0 top=0 bottom=0\nband detail height=400\n"
                             "column name=c type=char(200)\n"
                             "object column name=c band=detail x=0 y=0 width="
        + std::to_string(width)
        + " height=" + std::to_string(height)
        + " id=1 font.face=\"Arial\" font.height=-9 color=0 background.mode=1 border=2\nend\n";
    return reporttest::writeDefinition(dir, "framed.rvd", text.c_str());
}

// Prints `v` into the PDF file `pdf` at 600 dpi; true when it printed.
bool printedToPdf(ReportView& v, const QString& pdf)
{
    rt::setPrintDeviceFactory([&](const rt::String&) -> std::unique_ptr<QPagedPaintDevice> {
        auto writer = std::make_unique<QPdfWriter>(pdf);
        writer->setResolution(600);
        return writer;
    });
    const bool printed = v.Print() == 1;
    rt::setPrintDeviceFactory(nullptr);
    return printed;
}

// Where a report is drawn: the screen at a zoom, the printer's resolution,
// or the PDF the printer writes (rasterised again at 254 dpi).
struct Surface {
    const char* name;
    double scale; // device pixels per 96-dpi pixel; 0 for the PDF
};
const Surface kSurfaces[] = {{"50 %", 0.5}, {"75 %", 0.75}, {"100 %", 1.0}, {"200 %", 2.0},
                             {"printer, 600 dpi", 600 / 96.0}, {"PDF", 0}};

// The image of the report's first object, as it comes out on `surface`, and
// the scale of that image; a null image when the PDF cannot be rasterised.
std::pair<QImage, double> objectAsDrawn(ReportView& v, const Surface& surface, const QTemporaryDir& dir)
{
    const QRectF units = rr::objectRect(v, rr::measure(v), 0, 1);
    auto crop = [&](const QImage& from, double scale) {
        const QRect r(int(std::lround(units.x() * rr::kPixelsPerUnitX * scale)),
                      int(std::lround(units.y() * rr::kPixelsPerUnitY * scale)),
                      int(std::lround(units.width() * rr::kPixelsPerUnitX * scale)),
                      int(std::lround(units.height() * rr::kPixelsPerUnitY * scale)));
        return std::make_pair(from.copy(r), scale);
    };
    if (surface.scale > 0) {
        const QRectF all = units.united(QRectF(0, 0, 1, 1));
        QImage img(int(all.right() * rr::kPixelsPerUnitX * surface.scale) + 2,
                   int(all.bottom() * rr::kPixelsPerUnitY * surface.scale) + 2, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        rr::Target t;
        t.scale = surface.scale;
        t.fillLayoutColor = false;
        rr::paint(p, v, t);
        p.end();
        return crop(img, surface.scale);
    }
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        return {};
    const QString pdf = dir.filePath("object.pdf");
    EXPECT_TRUE(printedToPdf(v, pdf));
    QProcess proc;
    proc.start(pdftoppm, {"-r", "254", "-gray", "-singlefile", pdf, dir.filePath("object")});
    EXPECT_TRUE(proc.waitForFinished(30000));
    return crop(QImage(dir.filePath("object.pgm")), 254 / 96.0);
}

bool inked(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 240; }

// Whether anything is drawn in the rectangle (image pixels).
bool inkIn(const QImage& img, const QRect& area)
{
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (inked(img, x, y))
                return true;
    return false;
}

// Checks that the text of a framed object's image, drawn at `scale`, keeps
// clear of the frame: the column (row) just inside the frame's line is clean
// on all four sides. The part inside the frame's line, which holds text.
QRect expectClearOfFrame(const QImage& img, double scale)
{
    // The frame's line: one device pixel wide, or one 96-dpi pixel.
    const int line = int(std::ceil(std::max(1.0, scale)));
    const QRect inside = img.rect().adjusted(line, line, -line, -line);
    EXPECT_TRUE(inkIn(img, inside)) << "no text drawn";
    EXPECT_FALSE(inkIn(img, QRect(inside.left(), inside.top(), 1, inside.height()))) << "left";
    EXPECT_FALSE(inkIn(img, QRect(inside.left(), inside.top(), inside.width(), 1))) << "top";
    EXPECT_FALSE(inkIn(img, QRect(inside.right(), inside.top(), 1, inside.height()))) << "right";
    EXPECT_FALSE(inkIn(img, QRect(inside.left(), inside.bottom(), inside.width(), 1))) << "bottom";
    return inside;
}

} // namespace

// A framed text keeps clear of the frame's lines on the screen at every zoom
// and on paper: past the frame's line comes at least one clean column (row)
// before the letters begin.
TEST(ReportDrawing, FramedTextStartsClearOfItsFrame)
{
    QTemporaryDir dir;
    ReportView v;
    v.setDataObject(framedColumnReport(dir, 2011));
    v.InsertRow(0);
    for (const char* text : {"Rainy Day Songs", "Total 7 tracks", "Just a line"}) {
        v.SetItem(1, "c", text);
        for (const Surface& surface : kSurfaces) {
            SCOPED_TRACE(std::string(text) + " on " + surface.name);
            const auto [img, scale] = objectAsDrawn(v, surface, dir);
            if (img.isNull())
                continue; // pdftoppm is not installed: the PDF is not looked at
            expectClearOfFrame(img, scale);
        }
    }
}

// Lines break at the same words on the screen at every zoom and on paper. The
// box is made just wide enough for a long line on paper at the printer's
// resolution, then one unit narrower: on every surface the line fits in the
// first and wraps its last word in the second.
TEST(ReportDrawing, LinesBreakAtTheSameWordsAtEveryZoomAndOnPaper)
{
    QTemporaryDir dir;
    const std::string line = "06 A very long file name that goes on and on and on.mp3 00:00:24";
    // Ink more than 22 pixels (96 dpi) below the box's top belongs to a second
    // line of 12-pixel text; the box holds four.
    auto wraps = [&](ReportView& v, const Surface& surface) {
        const auto [img, scale] = objectAsDrawn(v, surface, dir);
        if (img.isNull())
            return -1;
        const int margin = int(std::ceil(std::max(1.0, scale))) + 1;
        return int(inkIn(img, QRect(margin, int(22 * scale), img.width() - 2 * margin, int(20 * scale))));
    };
    auto report = [&](int width) {
        auto v = std::make_unique<ReportView>();
        v->setDataObject(framedColumnReport(dir, width));
        v->InsertRow(0);
        v->SetItem(1, "c", line);
        return v;
    };
    // The narrowest box that holds the line on one line at 600 dpi.
    const Surface& printer = kSurfaces[4];
    int narrow = 200, wide = 4000;
    ASSERT_EQ(wraps(*report(narrow), printer), 1);
    ASSERT_EQ(wraps(*report(wide), printer), 0);
    while (wide - narrow > 1) {
        const int mid = (narrow + wide) / 2;
        (wraps(*report(mid), printer) ? narrow : wide) = mid;
    }
    for (const auto& [width, expected] : {std::pair{wide, 0}, std::pair{narrow, 1}}) {
        auto v = report(width);
        for (const Surface& surface : kSurfaces) {
            SCOPED_TRACE(std::string(surface.name) + ", box " + std::to_string(width) + " units");
            const int got = wraps(*v, surface);
            if (got < 0)
                continue; // pdftoppm is not installed: the PDF is not looked at
            EXPECT_EQ(got, expected) << (expected ? "the line should wrap" : "the line should fit");
        }
    }
}

// Text keeps clear of its frame on all four sides, on the screen at every
// zoom and on paper, also where the room the frame keeps gives way: a
// cover's title box has room for two lines inside its frame's line, though
// not inside the padding, and shows both, as do the taller boxes. Past the
// frame's line comes at least one clean column (row) on every side.
TEST(ReportDrawing, TextStaysClearOfItsFrameOnAllFourSides)
{
    const std::string title = "Rainy Day Songs for Guests and Friends";
    const struct {
        const char* box;
        int width, height;
        int lines; // drawn
    } cases[] = {
        {"a cover title, wrapping", 640, 124, 2},
        {"a cover's information text, wrapping", 640, 160, 2},
        {"a tall box", 640, 240, 2},
        {"on one line", 2011, 124, 1},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        ReportView v;
        v.setDataObject(framedColumnReport(dir, c.width, c.height));
        v.InsertRow(0);
        v.SetItem(1, "c", title);
        for (const Surface& surface : kSurfaces) {
            SCOPED_TRACE(std::string(c.box) + " on " + surface.name);
            rr::TextLayout::resetCounts();
            const auto [img, scale] = objectAsDrawn(v, surface, dir);
            if (img.isNull())
                continue; // pdftoppm is not installed: the PDF is not looked at
            const QRect inside = expectClearOfFrame(img, scale);
            // A second line of 12-pixel text has ink below 18 pixels (96 dpi)
            // from the box's top.
            const bool second = inkIn(img, QRect(inside.left() + 1, int(19 * scale), inside.width() - 2,
                                                 inside.bottom() - int(19 * scale)));
            EXPECT_EQ(second, c.lines == 2);
            if (surface.scale > 0) {
                EXPECT_EQ(rr::TextLayout::counts().linesDrawn, c.lines);
            }
        }
    }
}

namespace {

// The text of the PDF the last print of objectAsDrawn wrote.
QString printedText(const QTemporaryDir& dir)
{
    QProcess proc;
    proc.start(QStandardPaths::findExecutable("pdftotext"), {dir.filePath("object.pdf"), "-"});
    EXPECT_TRUE(proc.waitForFinished(30000));
    return QString::fromUtf8(proc.readAllStandardOutput()).simplified();
}

// The first and the last row with ink inside the frame's line.
std::pair<int, int> inkRows(const QImage& img, double scale)
{
    const int line = int(std::ceil(std::max(1.0, scale)));
    const QRect inside = img.rect().adjusted(line, line, -line, -line);
    int first = -1, last = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        if (inkIn(img, QRect(inside.left(), y, inside.width(), 1))) {
            first = first < 0 ? y : first;
            last = y;
        }
    return {first, last};
}

} // namespace

// Every line that fits whole inside a box's frame line shows, the room the
// frame keeps for looks giving way to it, on the screen at every zoom and on
// paper; a line that does not fit there stays hidden. The boxes are the
// covers' own: a 12 cm title (31 pixels high: two lines inside the frame's
// line, though not inside the padding), the 8 cm track list, a copyright.
TEST(ReportDrawing, EveryLineThatFitsInsideTheFrameShows)
{
    std::string tracks;
    for (int i = 1; i <= 20; ++i)
        tracks += "Track " + std::to_string(i) + (i < 20 ? "\r\n" : "");
    const struct {
        const char* box;
        int width, height;
        std::string text;
        int lines;             // drawn
        const char* last;      // on the last line drawn
        const char* hidden;    // on the line after it
    } cases[] = {
        {"a long 12 cm title", 2011, 124,
         "Songs from the Old Harbour Hall, Second Night of the Long Winter Tour, with the Harbour Band and Friends, "
         "Recorded Live",
         2, "Recorded Live", nullptr},
        {"20 tracks on the 8 cm cover", 1403, 896, tracks, 16, "Track 16", "Track 17"},
        {"a three-line copyright", 2011, 160, "(c) 2026 The Harbour Band\r\nAll rights reserved\r\nRecorded Live", 2,
         "All rights", "Recorded"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        ReportView v;
        v.setDataObject(framedColumnReport(dir, c.width, c.height));
        v.InsertRow(0);
        v.SetItem(1, "c", c.text);
        for (const Surface& surface : kSurfaces) {
            SCOPED_TRACE(std::string(c.box) + " on " + surface.name);
            rr::TextLayout::resetCounts();
            const auto [img, scale] = objectAsDrawn(v, surface, dir);
            if (img.isNull())
                continue; // pdftoppm is not installed: the PDF is not looked at
            // Lines are fitted to the frame's line as 100 % and paper draw
            // it; below 100 % it is a device pixel, wider than that, and
            // lines that take the room the frame keeps may reach the pixel
            // next to it.
            if (scale >= 1)
                expectClearOfFrame(img, scale);
            // The last line's ink reaches below where the line before it
            // ends (12-pixel text, 13 pixels or more a line).
            const auto [top, bottom] = inkRows(img, scale);
            EXPECT_GT(bottom, int((c.lines - 1) * 13 * scale + 10 * scale));
            if (surface.scale > 0) {
                EXPECT_EQ(rr::TextLayout::counts().linesDrawn, c.lines);
            } else if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
                const QString text = printedText(dir);
                EXPECT_TRUE(text.contains(c.last)) << text.toStdString();
                if (c.hidden) {
                    EXPECT_FALSE(text.contains(c.hidden)) << text.toStdString();
                }
            }
        }
    }
}

// A title in a font too large for its box shows its letters whole, as tall
// as in a box with room to spare, on the screen at every zoom and on paper:
// the line, taller than the room inside the frame's line, takes all of that
// room and is cut at the frame's inner edge only.
TEST(ReportDrawing, ALineTallerThanItsBoxShowsItsLettersWhole)
{
    QTemporaryDir dir;
    auto inkHeight = [&](int height, const Surface& surface) {
        ReportView v;
        v.setDataObject(framedColumnReport(dir, 2011, height));
        v.InsertRow(0);
        v.SetItem(1, "c", "Old Harbour Hall");
        EXPECT_EQ(v.Modify("c.font.height=-20"), "");
        const auto [img, scale] = objectAsDrawn(v, surface, dir);
        if (img.isNull())
            return -1;
        const auto [top, bottom] = inkRows(img, scale);
        EXPECT_GE(top, 0) << "no text drawn";
        return bottom - top;
    };
    for (const Surface& surface : kSurfaces) {
        SCOPED_TRACE(surface.name);
        const int roomy = inkHeight(400, surface);
        if (roomy < 0)
            continue; // pdftoppm is not installed: the PDF is not looked at
        EXPECT_GT(roomy, 0);
        EXPECT_EQ(inkHeight(124, surface), roomy);
    }
}

// A kept layout is drawn again only for a text that lays out as the one it
// was made of. A text that goes on after the last line of one with room
// for more draws its further lines, as a fresh layout does; one that goes
// on where nothing more can show is not laid out again.
TEST(ReportDrawing, AKeptLayoutIsDrawnOnlyForATextThatLaysOutTheSame)
{
    std::string tracks, tracksCr, tracksPs;
    for (int i = 1; i <= 20; ++i) {
        tracks += "Track " + std::to_string(i) + "\n";
        tracksCr += "Track " + std::to_string(i) + "\r";
        tracksPs += "Track " + std::to_string(i) + "\xE2\x80\xA9";
    }
    tracks.pop_back();
    tracksCr.pop_back();
    tracksPs.resize(tracksPs.size() - 3);
    const struct {
        const char* change;
        std::string before, after;
        int layouts; // made for the second text
    } cases[] = {
        {"a line after the only one", "123", "123\nabc", 1},
        {"a track after the only one", "Track 1", "Track 1\nTrack 2", 1},
        {"a track after one ending in CR", "Track 1\r", "Track 1\r\nTrack 2", 1},
        {"a track below the box's bottom", tracks, tracks + "\nTrack 21", 0},
        {"a track after a lone CR", "Track 1", "Track 1\rTrack 2", 1},
        {"a track after U+2029", "Track 1", "Track 1\xE2\x80\xA9Track 2", 1},
        {"a track below the box's bottom, lone CRs", tracksCr, tracksCr + "\rTrack 21", 0},
        {"a track below the box's bottom, U+2029", tracksPs, tracksPs + "\xE2\x80\xA9Track 21", 0},
    };
    QTemporaryDir dir;
    const Surface& screen = kSurfaces[2];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ReportView v;
        v.setDataObject(framedColumnReport(dir, 2011)); // four lines
        v.InsertRow(0);
        rr::TextLayout::clearCache();
        v.SetItem(1, "c", c.before);
        objectAsDrawn(v, screen, dir);
        v.SetItem(1, "c", c.after);
        rr::TextLayout::resetCounts();
        const QImage kept = objectAsDrawn(v, screen, dir).first;
        const auto counts = rr::TextLayout::counts();
        EXPECT_EQ(counts.layouts, c.layouts);

        rr::TextLayout::clearCache();
        rr::TextLayout::resetCounts();
        EXPECT_TRUE(objectAsDrawn(v, screen, dir).first == kept) << "drawn otherwise than a fresh layout draws";
        EXPECT_EQ(counts.linesDrawn, rr::TextLayout::counts().linesDrawn);
        EXPECT_GE(counts.linesDrawn, 2);
    }
}

namespace {

// The front panel of a DVD cover holding one text in its three boxes.
std::unique_ptr<ReportView> coverHolding(const std::string& text)
{
    auto v = std::make_unique<ReportView>();
    v->setDataObject("d_12cm_dvd");
    v->InsertRow(0);
    for (const char* box : {"title_left", "item_left", "mask_left"})
        v->SetItem(1, box, text);
    return v;
}

QImage drawn(const ReportView& v, double scale)
{
    QImage img(1200, 800, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    rr::Target t;
    t.scale = scale;
    t.fillLayoutColor = false;
    rr::paint(p, v, t);
    return img;
}

} // namespace

// A text far longer than its boxes show is laid out only as far as the
// boxes reach, and not again while it stays as it is; what is drawn is what
// the part of it that fits draws. Texts inside the limits the file list
// sets: many short lines, long lines, and mixed scripts.
TEST(ReportDrawing, ALargeTextIsLaidOutOnlyAsFarAsItsBoxesShow)
{
    std::string shortLines, longLines, mixed, mixedLine;
    for (int i = 1; i <= 100000; ++i)
        shortLines += std::to_string(i) + ". song\r\n";
    for (int i = 1; i <= 200; ++i)
        longLines += std::to_string(i) + std::string(32767 - std::to_string(i).size(), i % 7 ? 'x' : ' ') + "\r\n";
    mixedLine = ". \xD7\xA9\xD7\x99\xD7\xA8 \xD8\xA3\xD8\xBA\xD9\x86\xD9\x8A\xD8\xA9 a song\r\n";
    for (int i = 1; i <= 200; ++i)
        mixed += std::to_string(i) + mixedLine;
    // The items box is 619 pixels high at 96 dpi: 45 lines of 12-pixel text.
    const struct {
        const char* text;
        const std::string& value;
        size_t head; // bytes of the text that fill every box
    } cases[] = {
        {"100,000 short lines", shortLines, 100 * 12},
        {"200 lines of 32,767 characters", longLines, 3 * 32769},
        {"200 lines of mixed scripts", mixed, 60 * (mixedLine.size() + 3)},
    };
    for (const auto& c : cases) {
        for (double scale : {0.5, 1.0, 600 / 96.0}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(scale));
            rr::TextLayout::clearCache();
            auto whole = coverHolding(c.value);
            rr::TextLayout::resetCounts();
            const QImage first = drawn(*whole, scale);
            const auto counts = rr::TextLayout::counts();
            EXPECT_EQ(counts.layouts, 3);
            EXPECT_LE(counts.linesLaidOut, 3 * 100);
            EXPECT_LE(counts.charactersLaidOut, 3 * 40000);
            EXPECT_GE(counts.linesDrawn, 1 + 1 + 40);

            // Drawn again, nothing is laid out anew.
            rr::TextLayout::resetCounts();
            EXPECT_TRUE(drawn(*whole, scale) == first);
            EXPECT_EQ(rr::TextLayout::counts().layouts, 0);
            EXPECT_EQ(rr::TextLayout::counts().linesDrawn, counts.linesDrawn);

            // The same as the head of the text draws.
            auto head = coverHolding(c.value.substr(0, c.head));
            EXPECT_TRUE(drawn(*head, scale) == first);
        }
    }
}

// Vertical text (an "@" face) is drawn only as far as its boxes show:
// columns up to the box's left edge, characters down to its bottom. A text
// far larger than its boxes draws what the part of it that fits draws, and
// costs about that.
TEST(ReportDrawing, AVerticalTextIsDrawnOnlyAsFarAsItsBoxesShow)
{
    std::string longLines, shortLines, oneLine, longHead, mixed, mixedHead;
    for (int i = 1; i <= 200; ++i) {
        const std::string line = std::to_string(i) + std::string(32767 - std::to_string(i).size(), i % 7 ? 'x' : ' ');
        longLines += line + "\r\n";
        oneLine += line;
        if (i <= 60)
            longHead += line.substr(0, 300) + "\r\n";
    }
    for (int i = 1; i <= 100000; ++i)
        shortLines += std::to_string(i) + ". song\r\n";
    // Upright full-width characters and characters beyond U+FFFF among
    // turned ones, cut by the pieces the lines are read in.
    std::string mixedLine;
    for (int i = 0; i < 4000; ++i)
        mixedLine += i % 3 ? "\xE7\xB8\xA6" "a" : "\xF0\x9F\x8E\xB5" "b";
    for (int i = 1; i <= 200; ++i) {
        mixed += std::to_string(i) + mixedLine + "\n";
        if (i <= 60)
            mixedHead += std::to_string(i) + mixedLine.substr(0, 600) + "\n";
    }
    const struct {
        const char* text;
        const std::string& value;
        std::string head; // a part of the text that fills every box
    } cases[] = {
        {"200 lines of 32,767 characters", longLines, longHead},
        {"100,000 short lines", shortLines, shortLines.substr(0, 60 * 10)},
        {"one line of 6,553,400 characters", oneLine, oneLine.substr(0, 1000)},
        {"200 long lines of mixed widths", mixed, mixedHead},
    };
    auto vertical = [](const std::string& text) {
        auto v = coverHolding(text);
        EXPECT_EQ(v->Modify("title_left.Font.Face='@Arial' item_left.Font.Face='@Arial' "
                            "mask_left.Font.Face='@Arial'"),
                  "");
        return v;
    };
    for (const auto& c : cases) {
        for (double scale : {0.5, 1.0, 600 / 96.0}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(scale));
            auto whole = vertical(c.value);
            rr::VerticalText::resetCounts();
            const QImage first = drawn(*whole, scale);
            // The items box, the largest, has room for 45 columns of 100
            // characters at most.
            const auto counts = rr::VerticalText::counts();
            EXPECT_LE(counts.columns, 3 * 45);
            EXPECT_LE(counts.characters, 3 * 45 * 100);
            EXPECT_TRUE(drawn(*vertical(c.head), scale) == first);
        }
    }
    // Long lines are read a piece at a time; zero-width characters filling
    // the first pieces leave what follows them as it is.
    std::string shown, behindZeroWidth;
    for (int i = 1; i <= 30; ++i) {
        const std::string line = "\xE7\xB8\xA6\xF0\x9F\x8E\xB5 Track " + std::to_string(i) + " \xC3\xAB\r\n";
        shown += line;
        for (int k = 0; k < 200 + i; ++k)
            behindZeroWidth += "\xE2\x80\x8B";
        behindZeroWidth += line;
    }
    EXPECT_TRUE(drawn(*vertical(behindZeroWidth), 1.0) == drawn(*vertical(shown), 1.0));
}

// A vertical text cut at its box's bottom and left edge shows there every
// character a larger box with the same top and right edge shows, the ones
// cut by the edges included; a repaint of part of the box draws that part
// as a whole repaint does.
TEST(ReportDrawing, AVerticalTextIsCutAtItsBoxAsIfDrawnWhole)
{
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += std::to_string(i) + std::string(size_t(60 + i), i % 2 ? 'W' : 'i') + "\xE7\xB8\xA6\xE6\x9B\xB8" + "\r\n";
    for (double scale : {1.0, 2.0, 600 / 96.0}) {
        SCOPED_TRACE(scale);
        // The items box from `left` units across to 2309 (505 pixels),
        // from 184 units down (46 pixels).
        auto draw = [&](int left, int height, QRect clip = {}) {
            ReportView v;
            v.setDataObject("d_12cm_dvd");
            v.InsertRow(0);
            v.SetItem(1, "item_left", text);
            EXPECT_EQ(v.Modify("item_left.Font.Face='@Arial' mask_left.visible=0 item_left.x=" + std::to_string(left)
                               + " item_left.width=" + std::to_string(2309 - left)
                               + " item_left.height=" + std::to_string(height)),
                      "");
            QImage img(int(510 * scale), int(300 * scale), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            if (!clip.isNull())
                p.setClipRect(clip);
            rr::Target t;
            t.scale = scale;
            t.fillLayoutColor = false;
            rr::paint(p, v, t);
            return img;
        };
        const QImage whole = draw(32, 4000);
        // Boxes 1,000 units (250 pixels) high whose left edges cut a column
        // at different places. Their columns end at the room the frame keeps
        // on the left; down, they reach the frame line.
        for (int left : {1032, 1052, 1072}) {
            SCOPED_TRACE(left);
            const int inside = int(std::ceil(rr::Across{double(left)}.pixels() + 4));
            const QRect inSight(QPoint(inside, 47) * scale, QPoint(503, 294) * scale - QPoint(2, 2));
            const QImage cut = draw(left, 1000).copy(inSight);
            EXPECT_TRUE(cut == whole.copy(inSight));
            EXPECT_TRUE(inkIn(cut, QRect(0, cut.height() - int(8 * scale), cut.width(), int(8 * scale))));
        }
        const QRect part(QPoint(300, 100) * scale, QPoint(400, 200) * scale);
        EXPECT_TRUE(draw(32, 1000, part).copy(part) == draw(32, 1000).copy(part));
    }
}

namespace {

// The first and the last row of a framed object's image that hold text:
// rows with ink between the frame's side lines (well inside them) that are
// not the frame's own lines across; the part of them between those sides.
// Null images when no row holds text.
std::pair<QImage, QImage> firstAndLastInkRows(const QImage& img, double scale)
{
    const int side = int(std::ceil(8 * scale));
    const QRect columns(side, 0, img.width() - 2 * side, img.height());
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y) {
        int inkedColumns = 0;
        for (int x = columns.left(); x <= columns.right(); ++x)
            inkedColumns += inked(img, x, y);
        if (inkedColumns > 0 && inkedColumns < columns.width() * 9 / 10) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    if (first < 0)
        return {};
    return {img.copy(columns.left(), first, columns.width(), 1), img.copy(columns.left(), last, columns.width(), 1)};
}

// The lines of text pdftotext finds in the PDF a print of `v` writes, the
// empty ones left out.
QStringList printedLines(ReportView& v, const QTemporaryDir& dir)
{
    const QString pdf = dir.filePath("lines.pdf");
    EXPECT_TRUE(printedToPdf(v, pdf));
    QProcess proc;
    proc.start(QStandardPaths::findExecutable("pdftotext"), {pdf, "-"});
    EXPECT_TRUE(proc.waitForFinished(30000));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(proc.readAllStandardOutput()).split(QRegularExpression("[\n\f]")))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

} // namespace

// A line that shows keeps its letters whole at every zoom of the screen.
// Below 100 % the frame's line, a device pixel wide, is wider than on paper
// and leaves fewer rows inside it than the lines' own room: the lines move
// inside the frame, a row closer together where they must, so that the
// first and the last row of their ink are the very pixels of the same text
// in a roomy box. The screen puts glyphs on whole rows, so a line drawn
// whole is the same image wherever it stands.
TEST(ReportDrawing, ALineThatShowsKeepsItsLettersWholeAtEveryZoom)
{
    const std::string title =
        "Songs from the Old Harbour Hall, Second Night of the Long Winter Tour - Harbour Band and Friends, "
        "Playing Jigs by the Quay";
    const struct {
        const char* box;
        int height;
        rt::Long border;
        std::string text;
    } cases[] = {
        {"a 12 cm title of two lines", 124, 2, title},
        {"the title in a double frame, its first line", 124, 3, title},
        {"a copyright of two lines", 150, 2, "(c) 2026 Quayside Recordings, Glasgow.\r\nJigs played by the Quay"},
    };
    const double scales[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
    QTemporaryDir dir;
    int compared = 0;
    for (const auto& c : cases) {
        for (double scale : scales) {
            SCOPED_TRACE(std::string(c.box) + " at " + std::to_string(scale * 100) + " %");
            const Surface surface{"", scale};
            auto rows = [&](int height) {
                ReportView v;
                v.setDataObject(framedColumnReport(dir, 2011, height));
                v.InsertRow(0);
                v.SetItem(1, "c", c.text);
                EXPECT_EQ(v.Modify("c.border=" + std::to_string(c.border)), "");
                return firstAndLastInkRows(objectAsDrawn(v, surface, dir).first, scale);
            };
            const auto [first, last] = rows(c.height);
            const auto [roomyFirst, roomyLast] = rows(400);
            ASSERT_FALSE(first.isNull()) << "no text drawn";
            EXPECT_TRUE(first == roomyFirst) << "the tops of the first line's letters";
            // The double frame shows the first line only; the others, all.
            if (c.border != 3) {
                EXPECT_TRUE(last == roomyLast) << "the feet of the last line's letters";
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 18);
}

// A box in a double frame 40 to 44 units high has no row inside the frame at
// 50 %, where the frame's three lines, a device pixel each, fill it: its text
// draws nothing there, neither over the lines nor into the gap between them,
// while at 100 % and on paper the top of its first line shows inside the
// frame.
TEST(ReportDrawing, ADoubleFrameWithNoRowInsideAtASmallZoomKeepsItsGapClear)
{
    QTemporaryDir dir;
    for (int height = 40; height <= 44; ++height) {
        ReportView v;
        v.setDataObject(framedColumnReport(dir, 2011, height));
        v.InsertRow(0);
        v.SetItem(1, "c", "Harbour Band");
        ASSERT_EQ(v.Modify("c.border=3"), "");
        for (double scale : {0.5, 1.0, 600 / 96.0}) {
            SCOPED_TRACE(std::to_string(height) + " units at " + std::to_string(scale * 100) + " %");
            const QImage img = objectAsDrawn(v, Surface{"", scale}, dir).first;
            // The text's ink: where the box with the frame differs from the frame drawn alone.
            v.SetItem(1, "c", "");
            const QImage frame = objectAsDrawn(v, Surface{"", scale}, dir).first;
            v.SetItem(1, "c", "Harbour Band");
            ASSERT_EQ(img.size(), frame.size());
            int textInk = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    textInk += img.pixel(x, y) != frame.pixel(x, y);
            if (scale < 1) {
                EXPECT_EQ(textInk, 0);
            } else {
                EXPECT_GT(textInk, 0);
            }
        }
    }
}

// Every line break an edit box shows ends a line on the cover: LF, CR LF, a
// lone CR, U+2028 and U+2029, in lines and in vertical columns, on the
// screen at every zoom, on paper and in the PDF's text. CR LF is one break,
// LF CR two. The stored text stays as it was given.
TEST(ReportDrawing, EveryLineBreakABoxShowsEndsALineOnTheCover)
{
    const struct {
        const char* breaks;
        std::string text;
        std::string asLf; // the same lines broken by LF
        int lines;
    } cases[] = {
        {"LF", "Title A\nTitle B", "Title A\nTitle B", 2},
        {"CR LF", "Title A\r\nTitle B", "Title A\nTitle B", 2},
        {"a lone CR", "Title A\rTitle B", "Title A\nTitle B", 2},
        {"U+2028", "Title A\xE2\x80\xA8Title B", "Title A\nTitle B", 2},
        {"U+2029", "Title A\xE2\x80\xA9Title B", "Title A\nTitle B", 2},
        {"lone CRs", "Line 1\rLine 2\rLine 3", "Line 1\nLine 2\nLine 3", 3},
        {"two lone CRs", "Line 1\r\rLine 3", "Line 1\n\nLine 3", 3},
        {"CR LF twice", "Line 1\r\n\r\nLine 3", "Line 1\n\nLine 3", 3},
        {"LF CR", "Line 1\n\rLine 3", "Line 1\n\nLine 3", 3},
        {"all five", "A\rB\r\nC\xE2\x80\xA8" "D\xE2\x80\xA9" "E\nF", "A\nB\nC\nD\nE\nF", 6},
    };
    QTemporaryDir dir;
    const bool pdftotext = !QStandardPaths::findExecutable("pdftotext").isEmpty();
    for (const char* face : {"Arial", "@Arial"}) {
        const bool vertical = face[0] == '@';
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.breaks) + " in " + face);
            auto cover = [&](const std::string& text) {
                auto v = std::make_unique<ReportView>();
                v->setDataObject(framedColumnReport(dir, 2011, 400)); // seven lines
                v->InsertRow(0);
                v->SetItem(1, "c", text);
                EXPECT_EQ(v->Modify(std::string("c.font.face='") + face + "'"), "");
                return v;
            };
            auto v = cover(c.text);
            auto lf = cover(c.asLf);
            for (const Surface& surface : kSurfaces) {
                if (surface.scale == 0)
                    continue; // the PDF's text is read below
                SCOPED_TRACE(surface.name);
                rr::TextLayout::resetCounts();
                rr::VerticalText::resetCounts();
                const QImage drawnLf = objectAsDrawn(*lf, surface, dir).first;
                EXPECT_EQ(vertical ? rr::VerticalText::counts().columns : rr::TextLayout::counts().linesDrawn, c.lines);
                EXPECT_TRUE(objectAsDrawn(*v, surface, dir).first == drawnLf) << "drawn otherwise than with LF";
            }
            EXPECT_EQ(v->GetItemString(1, "c"), c.text);
            if (pdftotext && !vertical) {
                const QStringList printed = printedLines(*v, dir);
                EXPECT_EQ(printed, QString::fromStdString(c.asLf).split('\n', Qt::SkipEmptyParts));
            }
        }
    }
}

// Vertical text stays inside its frame, in single and double frames, on the
// screen at every zoom and on paper: a text that runs on past the box's
// bottom or left edge draws nothing on or beyond the frame's inner edge (the
// gap of a double line included), and reaches that edge where it is cut. A
// text that fits draws as in a larger box with the same top and right edge.
TEST(ReportDrawing, VerticalTextStaysInsideItsFrame)
{
    std::string columns, upright;
    for (int i = 1; i <= 40; ++i) {
        columns += "Track " + std::to_string(i) + "\r\n";
        upright += "\xE7\xB8\xA6";
    }
    const struct {
        const char* text;
        std::string value;
        const char* face;
        bool cutInWord; // past the bottom, its last letter cut by the frame's inner edge
        bool fits;
    } cases[] = {
        {"a long line", std::string(60, 'W'), "@Arial", true, false},
        {"a long line of upright characters", upright, "@\xE5\xAE\x8B\xE4\xBD\x93", false, false},
        {"forty lines", columns, "@Arial", false, false},
        {"a text that fits", "Title\r\nRecorded Live", "@Arial", false, true},
    };
    QTemporaryDir dir;
    for (int border : {2, 3}) {
        for (const auto& c : cases) {
            // 512 units (112 pixels) from the left, 100 pixels high.
            auto cover = [&](const std::string& text, int grow = 0) {
                auto v = std::make_unique<ReportView>();
                v->setDataObject(framedColumnReport(dir, 1024 + grow, 400 + grow));
                v->InsertRow(0);
                v->SetItem(1, "c", text);
                EXPECT_EQ(v->Modify("c.x=" + std::to_string(512 - grow) + " c.height=" + std::to_string(400 + grow)
                                    + " c.border=" + std::to_string(border) + " c.font.face='" + c.face + "'"),
                          "");
                return v;
            };
            auto v = cover(c.value);
            auto empty = cover("");
            for (const Surface& surface : kSurfaces) {
                SCOPED_TRACE(std::string(c.text) + ", border " + std::to_string(border) + ", " + surface.name);
                const auto [img, scale] = objectAsDrawn(*v, surface, dir);
                if (img.isNull())
                    continue; // pdftoppm is not installed: the PDF is not looked at
                const QImage frame = objectAsDrawn(*empty, surface, dir).first;
                ASSERT_EQ(img.size(), frame.size());
                // The text's ink: where the box differs from its empty frame.
                // The frame's line is a device pixel wide and no less than a
                // 96-dpi pixel; a pixel the inner edge cuts may take ink.
                const QMarginsF lines = rr::frameLines(border) * std::max(1.0, scale);
                const QRect inside = img.rect().marginsRemoved(QMargins(int(lines.left()), int(lines.top()),
                                                                        int(lines.right()), int(lines.bottom())));
                QRect ink;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        if (qAbs(qGray(img.pixel(x, y)) - qGray(frame.pixel(x, y))) > 16)
                            ink |= QRect(x, y, 1, 1);
                ASSERT_FALSE(ink.isEmpty()) << "no text drawn";
                EXPECT_TRUE(inside.contains(ink)) << "ink from " << ink.left() << "," << ink.top() << " to "
                                                  << ink.right() << "," << ink.bottom() << ", the frame's inner edge "
                                                  << inside.right() << "," << inside.bottom();
                // Cut at the frame's inner edge, not before it: the ink goes
                // into the room the frame keeps around the text.
                const double room = (rr::framePadding(border).bottom() - rr::frameLines(border).bottom()) * scale;
                if (c.cutInWord) {
                    EXPECT_GT(ink.bottom(), inside.bottom() - int(room));
                }
                // Where it fits, as in a box 128 units wider to the left and
                // 128 units taller (28 and 32 pixels): that box draws all of
                // the text, the top and right edges in the same places.
                if (surface.scale > 0 && c.fits) {
                    const QImage larger = objectAsDrawn(*cover(c.value, 128), surface, dir).first;
                    // The pixels the inner edge cuts hold the frame's line.
                    const QRect within = inside.marginsRemoved(QMargins(1, 1, 1, 1));
                    EXPECT_TRUE(larger.copy(QRect(QPoint(int(28 * scale), 0), img.size())).copy(within) == img.copy(within))
                        << "drawn otherwise than in a larger box";
                }
            }
        }
    }
}
