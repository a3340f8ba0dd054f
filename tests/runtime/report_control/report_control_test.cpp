// The report control on a window: loading, events, editing, moving and
// sizing, zoom and preview, message-bound user events, and printing on the
// runtime's printers.
#include <gtest/gtest.h>

#include "runtime/report/report_support.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "db/transaction.h"
#include "dialogs/dialog_host.h"
#include "os/printers.h"
#include "ui/ui.h"

#include "../ui/ui_support.h"

namespace {

// One recorded handler call. Each handler fills only the fields its event has, so the rest keep
// their zero or empty defaults.
struct Event {
    std::string name;
    rt::Long row = 0;
    rt::Dwo dwo;
    std::string data;
    rt::Integer x = 0, y = 0;
};

// A report control that appends every handler call to events, so tests can check the order and
// arguments. The constructor sets DataObject and the scroll options before the widget loads the
// layout.
struct dw_cover_t : rt::ReportControl {
    std::vector<Event> events;
    // Returned from itemchanged; a test sets it to 1 to refuse the typed value.
    rt::Long changeResult = 0;
    int rightPresses = 0;
    dw_cover_t() : rt::ReportControl("dw_1")
    {
        DataObject = "d_12cm_dvd";
        HScrollBar = true;
        VScrollBar = true;
        LiveScroll = true;
    }
    rt::Long constructor() override
    {
        // The constructor handler also sets two objects' visibility; the first test reads them
        // back through Describe as "1\n0".
        events.push_back({"constructor", 0, {}, {}});
        Object("pic_face")["visible"] = true;
        Object("t_left")["visible"] = false;
        return 0;
    }
    // When set, a click closes the parent window from inside the press handler; one test checks
    // that this raises no runtime error.
    bool closeOnClick = false;
    rt::Long clicked(rt::Integer x, rt::Integer y, rt::Long row, const rt::Dwo& dwo) override
    {
        events.push_back({"clicked", row, dwo, {}, x, y});
        if (closeOnClick) // as the about window's logo does
            rt::Close(static_cast<rt::Window*>(GetParent()));
        return 0;
    }
    rt::Long doubleclicked(rt::Integer x, rt::Integer y, rt::Long row, const rt::Dwo& dwo) override
    {
        events.push_back({"doubleclicked", row, dwo, {}, x, y});
        return 0;
    }
    rt::Long itemchanged(rt::Long row, const rt::Dwo& dwo, const rt::String& data) override
    {
        events.push_back({"itemchanged", row, dwo, data});
        return changeResult;
    }
    rt::Long itemerror(rt::Long row, const rt::Dwo& dwo, const rt::String& data) override
    {
        events.push_back({"itemerror", row, dwo, data});
        // Records the call and always returns 1, whatever the row or data.
        return 1;
    }
    rt::Long rbuttondown(rt::ULong, rt::Integer, rt::Integer) override
    {
        // Counts right presses so a test can check that one press arrives exactly once.
        ++rightPresses;
        return 0;
    }
    // The event names in order, so a whole sequence can be compared in one expectation.
    std::vector<std::string> names() const
    {
        std::vector<std::string> n;
        for (const Event& e : events)
            n.push_back(e.name);
        return n;
    }
};

struct w_cover : rt::Window {
    dw_cover_t* dw_1 = nullptr;
    w_cover() : rt::Window("w_cover")
    {
        Width = 2000;
        Height = 1700;
    }
    // Places dw_1 in the window and keeps the pointer that the fixture reads after rt::Open.
    void create() override { dw_1 = insert<dw_cover_t>(41, 196, 1783, 1416); }
};
// Set by rt::Open; the tests expect it to be null once the window has closed.
w_cover* w_cover_var = nullptr;

// Units of the report at a zoom to viewport pixels, computed here.
QPoint pixel(double ux, double uy, int zoom = 100)
{
    // Converts report units to viewport pixels: x units scale by 7/32 and y units by 1/4, then
    // both scale by zoom percent, and the results are truncated. For example, pixel(300, 90) gives
    // (65, 22), and pixel(20, 1000, 200) gives (8, 500).
    return QPoint(int(ux * 7.0 / 32.0 * zoom / 100.0), int(uy / 4.0 * zoom / 100.0));
}

QStringList pdfFiles()
{
    // Sorted by name, so the tests treat the last entry as the newest job and entries past an
    // earlier count as new ones.
    return QDir(QString::fromStdString(rt::os::pdfOutputFolder())).entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
}

QByteArray readPdf(const QString& name)
{
    QFile f(QDir(QString::fromStdString(rt::os::pdfOutputFolder())).filePath(name));
    // Returns an empty array when the file cannot be opened, so later checks fail instead of
    // crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page sizes of a PDF in whole points, "842x595" each.
QStringList mediaBoxes(const QByteArray& pdf)
{
    QStringList sizes;
    // Only boxes with a 0 0 origin match; each size is rounded, so 841.89 becomes 842.
    QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        auto m = it.next();
        sizes << QString("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return sizes;
}

int pageCount(const QByteArray& pdf)
{
    // Counting "/Type /Page" only when a newline, carriage return or " /" follows leaves "/Type
    // /Pages" uncounted, because there an 's' follows.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page /"));
}

class ReportControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest runs these tests side by side: each has a runtime home, and
        // so a default printer and a PDF folder, of its own.
        ASSERT_TRUE(home.isValid());
        qputenv("TAVREL_HOME", home.path().toLocal8Bit());
        rt::Open(w_cover_var);
        w = w_cover_var;
        dw = w->dw_1;
        // Gives the report its one row, so row 1 exists for clicks and GetItemString; the first
        // test sees RowCount 1.
        dw->InsertRow(0);
        // Simulated mouse input goes to the viewport, the widget the report paints into.
        viewport = dw->reportWidget()->viewport();
    }
    void TearDown() override
    {
        // A test may already have closed the window, leaving the variable null.
        if (w_cover_var)
            rt::Close(w_cover_var);
        // Lets queued events and deferred deletions run before the next test opens a window.
        uitest::settle();
    }
    void drag(QPoint from, QPoint to)
    {
        uitest::mouse(viewport, QEvent::MouseButtonPress, from);
        // A move halfway along before the final move gives the control an intermediate position,
        // as a real drag would.
        uitest::mouse(viewport, QEvent::MouseMove, from + (to - from) / 2);
        uitest::mouse(viewport, QEvent::MouseMove, to);
        // Release with no buttons still held, which ends the drag.
        uitest::mouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    QTemporaryDir home;
    w_cover* w = nullptr;
    dw_cover_t* dw = nullptr;
    QWidget* viewport = nullptr;
};

} // namespace

TEST_F(ReportControlTest, DefinitionSetBeforeTheWidgetLoadsAndTheConstructorRunsAgainWhenPosted)
{
    EXPECT_EQ(dw->TypeOf(), rt::ObjectType::ReportControl);
    EXPECT_EQ(dw->loadStatus(), rt::LoadStatus::Loaded);
    EXPECT_EQ(dw->RowCount(), 1);
    EXPECT_EQ(dw->names(), std::vector<std::string>{"constructor"});
    EXPECT_EQ(dw->Describe("pic_face.visible t_left.visible"), "1\n0");
    EXPECT_TRUE(dw->reportWidget()->horizontalScrollBar()->hasTracking());

    rt::Transaction sqlca;
    EXPECT_EQ(dw->SetTransObject(&sqlca), 1);
    // A null transaction is refused with -1.
    EXPECT_EQ(dw->SetTransObject(nullptr), -1);

    // A failed load leaves the control empty with a status to check.
    dw->DataObject = "d_no_such_layout";
    // Assigning DataObject reloads at once: the status changes right after the assignment.
    EXPECT_EQ(dw->loadStatus(), rt::LoadStatus::NotFound);
    EXPECT_EQ(dw->RowCount(), 0);
    // "!" is what Describe answers for an object the layout does not have.
    EXPECT_EQ(dw->Describe("title_left.x"), "!");
    // The designer's reset: empty, reload, one row, the constructor posted.
    dw->DataObject = "";
    dw->DataObject = "d_8cm";
    dw->Reset();
    dw->InsertRow(0);
    EXPECT_TRUE(dw->PostEvent("constructor"));
    // PostEvent only queues: the handler has not run until the event loop settles.
    EXPECT_EQ(dw->events.size(), 1u);
    uitest::settle();
    EXPECT_EQ(dw->names(), (std::vector<std::string>{"constructor", "constructor"}));
    EXPECT_EQ(dw->Describe("t_left.visible"), "0");
    EXPECT_EQ(dw->GetItemString(1, "title_left"), "");
}

TEST_F(ReportControlTest, ClicksNameTheObjectAndTypingRaisesItemChanged)
{
    // Below the band the click names the background with row 0; events[0] is the constructor,
    // hence three events.
    uitest::click(viewport, pixel(100, 2950)); // below the band
    uitest::click(viewport, pixel(300, 90));   // title_left
    ASSERT_EQ(dw->events.size(), 3u);
    EXPECT_EQ(dw->events[1].dwo.name, "");
    EXPECT_EQ(dw->events[1].dwo.type, "background");
    EXPECT_EQ(dw->events[1].row, 0);
    EXPECT_EQ(dw->events[2].dwo.name, "title_left");
    EXPECT_EQ(dw->events[2].dwo.type, "column");
    EXPECT_EQ(dw->events[2].row, 1);
    // One pixel is about 4.6 units across and 4 down, so the truncation in pixel() needs these
    // tolerances.
    EXPECT_NEAR(dw->events[2].x, 300, 5);
    EXPECT_NEAR(dw->events[2].y, 90, 4);

    // The click opened the in-place editor; Tab takes the text to the row.
    QPlainTextEdit* editor = dw->reportWidget()->editor();
    ASSERT_TRUE(dw->reportWidget()->isEditing());
    editor->setPlainText("My disc");
    uitest::key(editor, Qt::Key_Tab);
    ASSERT_EQ(dw->events.back().name, "itemchanged");
    EXPECT_EQ(dw->events.back().dwo.name, "title_left");
    EXPECT_EQ(dw->events.back().data, "My disc");
    EXPECT_EQ(dw->GetItemString(1, "title_left"), "My disc");
    // A handler's 1 refuses the value.
    dw->changeResult = 1;
    editor->setPlainText("refused");
    uitest::key(editor, Qt::Key_Tab);
    EXPECT_EQ(dw->GetItemString(1, "item_left"), "");
    // Closes the editor so the refused text is not applied later.
    dw->reportWidget()->cancelEdit();
    // The program's own writes raise nothing.
    size_t before = dw->events.size();
    // SetItem returns 1, and the event count must stay unchanged.
    EXPECT_EQ(dw->SetItem(1, "title_left", "by program"), 1);
    EXPECT_EQ(dw->events.size(), before);
}

TEST_F(ReportControlTest, AClickThatClosesTheWindowEndsThePressQuietly)
{
    dw->closeOnClick = true;
    rt::clearRuntimeErrors();
    // pixel(20, 1000) lies on pic_face. The handler closes the window while the press is still
    // being handled.
    uitest::click(viewport, pixel(20, 1000));
    EXPECT_EQ(w_cover_var, nullptr);
    uitest::settle(); // the control and its widget go
    EXPECT_TRUE(rt::runtimeErrors().empty());
}

TEST_F(ReportControlTest, ValuesAColumnCannotTakeGoThroughItemError)
{
    QTemporaryDir dir;
    // Writes a layout whose column holds numbers, so text typed into it cannot convert.
    const std::string definition = reporttest::writeDefinition(dir, "n.rvd", reporttest::kNumberColumnGrid);
    dw->DataObject = definition;
    dw->InsertRow(0);
    uitest::click(viewport, pixel(100, 30));
    ASSERT_TRUE(dw->reportWidget()->isEditing());
    dw->reportWidget()->editor()->setPlainText("abc");
    // acceptEdit reports false when the value is refused, and the item stays null.
    EXPECT_FALSE(dw->reportWidget()->acceptEdit());
    ASSERT_EQ(dw->events.back().name, "itemerror");
    EXPECT_EQ(dw->events.back().data, "abc");
    EXPECT_TRUE(dw->view().GetItem(1, 1).IsNull());
}

TEST_F(ReportControlTest, MovingAndSizingAreReadBackAndZoomScalesTheClicks)
{
    // 70 px × 32/7 = 320 units and −4 px × 4 = −16 units; the expected 352, 12 means title_left
    // started at 32, 28.
    drag(pixel(300, 90), pixel(300, 90) + QPoint(70, -4)); // 320 x -16 units
    EXPECT_EQ(dw->Describe("title_left.x title_left.y"), "352\n12");
    // Grabs mask_left's lower-right corner. −35 px is −160 units and −10 px is −40 units, so 2277
    // − 160 = 2117 and 160 − 40 = 120.
    drag(pixel(32 + 2277, 2684 + 160), pixel(32 + 2277, 2684 + 160) + QPoint(-35, -10));
    EXPECT_EQ(dw->Describe("mask_left.width mask_left.height"), "2117\n120");

    // Modify answers an empty string when it succeeds.
    EXPECT_EQ(dw->Modify("ReportView.Zoom=200"), "");
    EXPECT_EQ(dw->Describe("ReportView.Zoom"), "200");
    dw->events.clear();
    uitest::click(viewport, pixel(20, 1000, 200));
    ASSERT_EQ(dw->events.size(), 1u);
    EXPECT_EQ(dw->events[0].dwo.name, "pic_face");
    // Positions stay the pointer's, in units of the control.
    EXPECT_NEAR(dw->events[0].x, 40, 5);
}

TEST_F(ReportControlTest, PreviewWithItsZoomAndRulers)
{
    // The preview zoom is set before the preview is turned on.
    dw->Object("ReportView")["Print.Preview.Zoom"] = rt::Long(100);
    dw->Object("ReportView")["Print.Preview"] = "Yes";
    dw->Object("ReportView")["Print.Preview.Rulers"] = "yes";
    EXPECT_EQ(dw->Describe("ReportView.Print.Preview ReportView.Print.Preview.Rulers"), "1\n1");
    QImage ruled = viewport->grab().toImage();
    EXPECT_EQ(QColor(ruled.pixel(5, 150)), QColor(255, 255, 225)); // the left ruler
    EXPECT_EQ(QColor(ruled.pixel(40, 40)), QColor(Qt::white));     // the paper
    // The full scrollable height is the scroll range plus the visible part.
    int height100 = dw->reportWidget()->verticalScrollBar()->maximum() + viewport->height();
    dw->Object("ReportView")["Print.Preview.Zoom"] = rt::Long(300);
    int height300 = dw->reportWidget()->verticalScrollBar()->maximum() + viewport->height();
    // The bound is below three times because the gaps around the paper keep their size.
    EXPECT_GT(height300, 2.5 * height100); // the paper grows, the gaps around it do not
    // The preview takes no edits.
    uitest::click(viewport, QPoint(200, 200));
    EXPECT_FALSE(dw->reportWidget()->isEditing());
    dw->Object("ReportView")["Print.Preview"] = "No";
    EXPECT_EQ(dw->Describe("ReportView.Print.Preview"), "0");
}

TEST_F(ReportControlTest, MessageBoundUserEventsSeeThePressesOnTheReport)
{
    std::vector<rt::MessageArgs> presses;
    rt::Long result = 1;
    // The handler's return decides the press: 1 keeps it from the report, 0 lets it through to
    // clicked.
    dw->bindUserEvent("lbottondown", rt::wm::LBUTTONDOWN, [&](const rt::MessageArgs& a) {
        presses.push_back(a);
        return result;
    });
    dw->events.clear();
    uitest::click(viewport, pixel(300, 90));
    ASSERT_EQ(presses.size(), 1u);
    // Positions of messages are the control's, whose frame surrounds the report.
    QPoint inControl = pixel(300, 90) + viewport->pos();
    // These invert pixel() at zoom 100: x × 32/7 and y × 4.
    EXPECT_NEAR(presses[0].xpos, inControl.x() * 32.0 / 7.0, 3);
    EXPECT_NEAR(presses[0].ypos, inControl.y() * 4.0, 3);
    EXPECT_TRUE(presses[0].flags & rt::MK_LBUTTON);
    EXPECT_TRUE(dw->events.empty()); // handled: the report saw no press
    EXPECT_FALSE(dw->reportWidget()->isEditing());
    result = 0;
    uitest::click(viewport, pixel(300, 90));
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_EQ(dw->names(), std::vector<std::string>{"clicked"});
    // A right press reaches the control once.
    uitest::mouse(viewport, QEvent::MouseButtonPress, pixel(20, 1000), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(dw->rightPresses, 1);
}

TEST_F(ReportControlTest, CoversPrintOnTheDefaultPrinterOnePerJob)
{
    // With the PDF printer as default, every job lands as a file in pdfOutputFolder.
    ASSERT_TRUE(rt::os::setDefaultPrinter(rt::os::kPdfPrinterName));
    dw->SetItem(1, "title_left", "Title");
    QStringList before = pdfFiles();
    // Print() makes one file and the loop makes two more, so three new files are expected.
    EXPECT_EQ(dw->Print(), 1);
    // The print step: one job per copy.
    for (int copy = 0; copy < 2; ++copy) {
        rt::Long job = rt::PrintOpen();
        ASSERT_GT(job, 0);
        EXPECT_EQ(rt::PrintReport(job, dw), 1);
        EXPECT_EQ(rt::PrintClose(job), 1);
    }
    QStringList after = pdfFiles();
    ASSERT_EQ(after.size(), before.size() + 3);
    for (const QString& name : after.mid(before.size())) {
        QByteArray pdf = readPdf(name);
        EXPECT_TRUE(pdf.startsWith("%PDF")) << name.toStdString();
        EXPECT_EQ(pageCount(pdf), 1) << name.toStdString();
        // 842 × 595 points is A4 in landscape.
        EXPECT_EQ(mediaBoxes(pdf), QStringList{"842x595"}) << name.toStdString(); // A4 landscape
    }
    // Two reports in one job: two pages, each on its own paper.
    rt::ReportControl* other = w->insert<rt::ReportControl>(0, 0, 100, 100);
    other->DataObject = "d_8cm";
    other->InsertRow(0);
    rt::Long job = rt::PrintOpen("two");
    EXPECT_EQ(rt::PrintReport(job, dw), 1);
    EXPECT_EQ(rt::PrintReport(job, other), 1);
    EXPECT_EQ(rt::PrintClose(job), 1);
    QByteArray two = readPdf(pdfFiles().last());
    EXPECT_EQ(pageCount(two), 2);
    // Each report takes a page with its own orientation even when both share one job.
    EXPECT_EQ(mediaBoxes(two), (QStringList{"842x595", "595x842"})); // d_8cm fits upright

    // Nothing printed into a job: no file.
    job = rt::PrintOpen("empty");
    EXPECT_EQ(rt::PrintClose(job), 1);
    // The only new file is the "two" job's, so the empty job wrote nothing.
    EXPECT_EQ(pdfFiles().size(), after.size() + 1);
    // A closed job is refused with -1, while a null report throws instead.
    EXPECT_EQ(rt::PrintReport(job, dw), -1); // closed
    rt::ReportControl* missing = nullptr;
    EXPECT_THROW(rt::PrintReport(1, missing), rt::RuntimeError);
}

TEST_F(ReportControlTest, PrintedCoverHasTheLayoutsMillimetreSizes)
{
    ASSERT_TRUE(rt::os::setDefaultPrinter(rt::os::kPdfPrinterName));
    ASSERT_EQ(dw->Print(), 1);
    QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed: the PDF itself is not measured";
    QTemporaryDir dir;
    QString pdf = QDir(QString::fromStdString(rt::os::pdfOutputFolder())).filePath(pdfFiles().last());
    QProcess proc;
    // At 254 dpi one millimetre is exactly 10 pixels; -singlefile with -gray writes page.pgm.
    proc.start(pdftoppm, {"-r", "254", "-gray", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(proc.waitForFinished(30000));
    QImage page(dir.filePath("page.pgm"));
    ASSERT_FALSE(page.isNull());
    // 297 mm, the width of A4 in landscape.
    EXPECT_NEAR(page.width(), 2970, 2); // 10 pixels a millimetre
    // The front picture's frame starts at the margin plus its x: (110 + 9) units.
    int row = int((96 + 1000) / 15.12 * 10);
    int left = -1;
    for (int x = 0; x < 600 && left < 0; ++x)
        if (qGray(page.pixel(x, row)) < 128)
            left = x;
    // (110 + 9) / 17.28 is about 6.89 mm, to be matched within 0.2 mm.
    EXPECT_NEAR(left / 10.0, (110 + 9) / 17.28, 0.2);
}

TEST_F(ReportControlTest, PrinterSetupMakesTheChosenPrinterTheDefaultWithItsPaper)
{
    rt::dialogs::ScriptedDialogHost host;
    rt::dialogs::ScopedDialogHost scoped(host);
    ASSERT_TRUE(rt::os::setDefaultPrinter(rt::os::kPdfPrinterName));

    // A cancelled dialog gives 0. The one request is prefilled with the current default, and the
    // paper stays A4.
    host.push(rt::dialogs::DialogAnswer::cancelled());
    EXPECT_EQ(rt::PrintSetup(), 0);
    ASSERT_EQ(host.requests().size(), 1u);
    EXPECT_EQ(host.requests()[0].kind, rt::dialogs::DialogKind::PrinterChoice);
    EXPECT_EQ(host.requests()[0].print.printer, "PDF");
    EXPECT_EQ(rt::os::printerSettings("PDF")->paperSize, rt::os::kPaperA4);

    rt::dialogs::PrintChoice unknown;
    unknown.printer = "No such printer";
    host.push(rt::dialogs::DialogAnswer::chosenPrint(unknown));
    // An unknown printer gives -1, and the default printer is left as it was.
    EXPECT_EQ(rt::PrintSetup(), -1);
    EXPECT_EQ(rt::os::defaultPrinter(), "PDF");

    rt::dialogs::PrintChoice letter;
    letter.printer = "PDF";
    letter.paperSize = rt::os::kPaperLetter;
    host.push(rt::dialogs::DialogAnswer::chosenPrint(letter));
    // A valid choice gives 1 and stores its paper on that printer.
    EXPECT_EQ(rt::PrintSetup(), 1);
    EXPECT_EQ(rt::os::defaultPrinter(), "PDF");
    EXPECT_EQ(rt::os::printerSettings("PDF")->paperSize, rt::os::kPaperLetter);
    // The cover now prints on Letter, turned to landscape.
    ASSERT_EQ(dw->Print(), 1);
    // 792 × 612 points is Letter, 11 × 8.5 inches, in landscape.
    EXPECT_EQ(mediaBoxes(readPdf(pdfFiles().last())), QStringList{"792x612"});
}
