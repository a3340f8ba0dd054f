// The "Print Cover" step inside the main window: the report of facts about
// this machine, and printing the designer's cover on the PDF printer, one
// job per copy, at its exact millimetre sizes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QKeyEvent>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTransform>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "app/globals.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "os/printers.h"
#include "steps/print/tabpage_6.h"
#include "report/print.h"
#include "report/render.h"
#include "runtime/os/ipp_scheduler_fake.h"
#include "runtime/os/os_fixture.h"
#include "runtime/os/print_system_fake.h"
#include "runtime/ui/ui_support.h"
#include "steps/designer/tabpage_4.h"
#include "win32/advapi32.h"

using namespace rt;
using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;
using rt::dialogs::PrintChoice;

namespace {

class PrintPageTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        if (!homeFolder.empty())
            setenv("TAVREL_HOME", host(homeFolder).c_str(), 1);
        // The system's facts, as the runtime writes them at start-up.
        win32::seedSystemRegistry();
        scoped_ = std::make_unique<dialogs::ScopedDialogHost>(dialog);
        gs_path = "D:\\prog";
        ASSERT_EQ(Open(w_main_left), 1);
        page = w_main_left->tab_1->tabpage_6;
    }
    void TearDown() override
    {
        setPrintDeviceFactory(nullptr);
        if (IsValid(w_main_left))
            Close(w_main_left);
        uitest::settle();
        scoped_.reset();
        gs_path = "";
        OsTest::TearDown();
    }

    // The user chooses a printer (the PDF printer unless named) and `copies`
    // in the print dialog and confirms the message that follows.
    void printCopies(int copies, const std::string& printer = "PDF")
    {
        PrintChoice choice;
        choice.printer = printer;
        choice.copies = copies;
        dialog.push(DialogAnswer::chosenPrint(choice));
        page->cb_6_print->clicked();
    }
    QStringList jobs() const
    {
        return QDir(QString::fromStdString(os::pdfOutputFolder())).entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& r : dialog.requests())
            if (r.kind == DialogKind::MessageBox)
                out.push_back(r.title + "|" + r.text);
        return out;
    }

    dialogs::ScriptedDialogHost dialog;
    tabpage_6* page = nullptr;
    // The runtime's home below the test's folder; empty: the usual one.
    std::string homeFolder;

private:
    std::unique_ptr<dialogs::ScopedDialogHost> scoped_;
};

// A home deep enough that the Windows, system and temporary folders are
// wider than the report's value column.
class PrintPageDeepHomeTest : public PrintPageTest {
protected:
    PrintPageDeepHomeTest() { homeFolder = "a_much_longer_home_folder_name/and_one_more_folder"; }
};

// A window of its own that holds a print page straight, with no step tab
// control between them.
struct w_lone_page : Window {
    tabpage_6* page = nullptr;
    w_lone_page() : Window("w_lone_page") { WindowType = Popup; }
    void create() override { page = insert<tabpage_6>(0, 0, 2000, 1600); }
};
w_lone_page* w_lone_page_var = nullptr;

} // namespace

TEST_F(PrintPageTest, ReportOfThisMachineRowByRow)
{
    ReportControl* dw_7 = page->dw_7;
    ASSERT_EQ(dw_7->RowCount(), 32);
    const char* labels[] = {"ComputerName: ", "Cpu ID: ", "Cpu Provider: ", "Cpu Status: ", "", "Memory",
                            "dlength: ", "dmemoryload: ", "dtotalphys: ", "davailphys: ", "dtotalpagefile: ",
                            "davailpagefile: ", "dtotalvirtual: ", "davailvirtual: ", "", "OS", "OSVersion: ",
                            "OSnum: ", "WindowsDir: ", "SystemDir: ", "TempDir: ", "", "Processor", "OemID: ",
                            "PageSize: ", "MinAppAddress: ", "MaxAppAddress: ", "ActiveProcessorMask: ",
                            "ProcessorNumber: ", "ProcessorType: ", "AllocationGranularity: ", "Reserved: "};
    for (Long row = 1; row <= 32; ++row) {
        const std::string label = labels[row - 1];
        EXPECT_EQ(dw_7->GetItemString(row, "item"), label) << row;
        const std::string value = dw_7->GetItemString(row, "para");
        // Blank and section rows carry no value; every fact has one.
        if (label.empty() || label.back() != ' ') {
            EXPECT_EQ(value, "") << row;
        } else if (label != "Cpu Provider: " && label != "OSnum: ") {
            EXPECT_FALSE(value.empty()) << label;
        }
    }
    EXPECT_EQ(dw_7->GetItemString(4, "para"), "0");
    EXPECT_EQ(dw_7->GetItemString(7, "para"), "32");
    const std::string load = dw_7->GetItemString(8, "para");
    EXPECT_EQ(load.back(), '%');
    EXPECT_EQ(load.find(' '), std::string::npos);
    EXPECT_EQ(dw_7->GetItemString(17, "para"), "Windows NT WorkStation");
    EXPECT_EQ(dw_7->GetItemString(25, "para"), "4096");
    EXPECT_EQ(dw_7->GetItemString(21, "para"), w_main_left->uo_1->of_gettemppath());
}

// The facts come from the main window's information object wherever the page
// stands, not from whatever window its parents lead to.
TEST_F(PrintPageTest, ReportAsksTheMainWindowWhereverThePageStands)
{
    ASSERT_EQ(Open(w_lone_page_var), 1);
    ReportControl* dw_7 = w_lone_page_var->page->dw_7;
    EXPECT_EQ(dw_7->RowCount(), 32);
    EXPECT_EQ(dw_7->GetItemString(21, "para"), w_main_left->uo_1->of_gettemppath());
    Close(w_lone_page_var);
}

// What the user sees of the three folders: each shows its beginning up to the
// edge of its one-line cell (the same pixels as the whole value drawn in a
// cell wide enough for it), not just the drive.
TEST_F(PrintPageDeepHomeTest, LongFoldersShowTheirBeginning)
{
    ASSERT_EQ(w_main_left->tab_1->SelectTab(7), 1);
    uitest::settle();
    ReportControl* dw_7 = page->dw_7;
    ASSERT_EQ(dw_7->GetItemString(21, "item"), "TempDir: ");
    ASSERT_GT(dw_7->GetItemString(21, "para").size(), 60u);
    ReportWidget* shown = dw_7->reportWidget();
    // Scrolled to its end, the report shows the three folders' rows.
    shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
    uitest::settle();
    const report::Layout layout = report::measure(dw_7->view());
    const int para = dw_7->view().definition().findObject("para");
    const QImage seen = shown->viewport()->grab().toImage();
    ASSERT_EQ(dw_7->Modify("para.width=8000"), "");
    uitest::settle();
    const QImage whole = shown->viewport()->grab().toImage();
    for (Long row : {19, 20, 21}) {
        SCOPED_TRACE(dw_7->GetItemString(row, "item"));
        const QRectF units = report::objectRect(dw_7->view(), layout, para, row);
        const QRect cell(shown->toWidget(units.topLeft()), shown->toWidget(units.bottomRight()));
        ASSERT_TRUE(seen.rect().contains(cell.topLeft())) << "the cell is in view";
        // Its last character may be cut off (24 pixels: two characters at
        // 9 points); everything before it shows.
        const QRect beginning = cell.adjusted(0, 0, -24, 0).intersected(seen.rect());
        bool inkInTheRightHalf = false;
        for (int x = beginning.center().x(); x < beginning.right(); ++x)
            for (int y = beginning.top(); y < beginning.bottom(); ++y)
                inkInTheRightHalf = inkInTheRightHalf || qGray(whole.pixel(x, y)) < 128;
        ASSERT_TRUE(inkInTheRightHalf) << "the folder is wider than its cell";
        EXPECT_TRUE(seen.copy(beginning) == whole.copy(beginning)) << "a cut-off folder differs from its beginning";
    }
}

TEST_F(PrintPageTest, OnlyTheReportButtonsAndFramesShow)
{
    ASSERT_EQ(w_main_left->tab_1->SelectTab(7), 1);
    uitest::settle();
    for (DragObject* c : {static_cast<DragObject*>(page->dw_6), static_cast<DragObject*>(page->cb_6_blob),
                          static_cast<DragObject*>(page->cb_6_opencover), static_cast<DragObject*>(page->cb_6_dialog)})
        EXPECT_FALSE(c->Visible) << c->ClassName();
    for (DragObject* c : {static_cast<DragObject*>(page->st_1), static_cast<DragObject*>(page->dw_7),
                          static_cast<DragObject*>(page->cb_6_prntsetup), static_cast<DragObject*>(page->cb_6_print)})
        EXPECT_TRUE(c->Visible) << c->ClassName();
    EXPECT_EQ(page->cb_6_print->normalpicname, "D:\\prog\\ico\\print.ico");
    EXPECT_EQ(page->cb_6_prntsetup->normalpicname, "D:\\prog\\ico\\PrintSetup.ico");
}

TEST_F(PrintPageTest, OneJobPerCopyAfterTheConfirmation)
{
    printCopies(3);
    ASSERT_GE(dialog.requests().size(), 2u);
    EXPECT_EQ(dialog.requests()[0].kind, DialogKind::Print);
    EXPECT_FALSE(dialog.requests()[0].printToFileShown);
    EXPECT_EQ(messages(), std::vector<std::string>{"Message|Choose to print from page 1 to 1,  3 copies."});
    EXPECT_EQ(jobs().size(), 3);
    EXPECT_EQ(os::defaultPrinter(), "PDF");

    printCopies(1);
    EXPECT_EQ(messages().back(), "Message|Choose to print from page 1 to 1,  1 copies.");
    EXPECT_EQ(jobs().size(), 4);
}

// Holding Space or Enter on Print opens the print dialog once, when the key
// comes up, and prints only after the confirmation; a key held on from a
// box that closed at its press prints nothing more.
TEST_F(PrintPageTest, AHeldKeyOnPrintAsksOnceAndOnlyOnItsRelease)
{
    ASSERT_EQ(w_main_left->tab_1->SelectTab(7), 1);
    uitest::settle();
    QWidget* print = page->cb_6_print->widget();
    auto send = [](QWidget* to, QEvent::Type type, int key, bool autoRepeat) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(to, &e);
    };
    auto repeats = [&](int key) {
        for (int i = 0; i < 10; ++i) {
            send(print, QEvent::KeyRelease, key, true);
            send(print, QEvent::KeyPress, key, true);
            uitest::settle();
        }
    };
    for (int key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        const std::size_t asked = dialog.requests().size();
        const qsizetype printed = jobs().size();
        PrintChoice choice;
        choice.printer = "PDF";
        dialog.push(DialogAnswer::chosenPrint(choice));
        page->cb_6_print->SetFocus();
        send(print, QEvent::KeyPress, key, false);
        repeats(key);
        EXPECT_EQ(dialog.requests().size(), asked) << "nothing is asked while the key is down";
        EXPECT_EQ(jobs().size(), printed);
        send(print, QEvent::KeyRelease, key, false);
        uitest::settle();
        ASSERT_EQ(dialog.requests().size(), asked + 2);
        EXPECT_EQ(dialog.requests()[asked].kind, DialogKind::Print);
        EXPECT_EQ(dialog.requests()[asked + 1].kind, DialogKind::MessageBox);
        EXPECT_EQ(jobs().size(), printed + 1);

        // The key went down on the message box and is held on into Print.
        send(w_main_left->widget(), QEvent::KeyPress, key, false);
        page->cb_6_print->SetFocus();
        repeats(key);
        send(print, QEvent::KeyRelease, key, false);
        uitest::settle();
        EXPECT_EQ(dialog.requests().size(), asked + 2);
        EXPECT_EQ(jobs().size(), printed + 1);
    }
}

TEST_F(PrintPageTest, CancelPrintsNothing)
{
    dialog.push(DialogAnswer::cancelled());
    page->cb_6_print->clicked();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(jobs().empty());
}

TEST_F(PrintPageTest, AFailingJobIsReportedAndStopsTheCopies)
{
    int opened = 0;
    setPrintDeviceFactory([&](const String&) -> std::unique_ptr<QPagedPaintDevice> {
        ++opened;
        return nullptr;
    });
    printCopies(3);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1], "Error|Copy 1 of 3 could not be printed.");
}

// A printer that fails names itself and its reason: here the PDF printer,
// whose folder is a file.
TEST_F(PrintPageTest, AFailingPrinterIsNamedWithItsReason)
{
    write("not-a-folder", "x");
    ASSERT_TRUE(os::setPdfOutputFolder(host("not-a-folder")));
    const int written = os::pdfJobsWritten();
    printCopies(2);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1], "Error|Copy 1 of 2 could not be printed.\n\nPDF: the folder " + host("not-a-folder") +
                                 " cannot be made");
    EXPECT_EQ(os::pdfJobsWritten(), written);
}

// A print system that accepts and never answers, one whose list trickles
// without end, and one that wants a password hold the print dialog up no
// longer than the runtime's bounds: it opens with the PDF printer alone and
// says why.
TEST_F(PrintPageTest, APrintSystemThatGivesNoListLeavesThePrintDialogThePdfPrinterAndSaysWhy)
{
    dialogs::QtDialogHost qt;
    dialogs::ScopedDialogHost guard(qt);
    // Only a print system gone or mute was not reached; one that was slow
    // or asked for a password answered, and the note says what it did.
    const std::pair<std::function<void(IppSchedulerFake&)>, QString> cases[] = {
        {[](IppSchedulerFake& fake) { fake.setMuteAfter(0); },
         "The system's printers could not be reached: the print system does not answer."},
        {[](IppSchedulerFake& fake) {
             fake.setBounds(300, 2000);
             fake.setEndlessTrickle(IPP_OP_CUPS_GET_PRINTERS, IppSchedulerFake::Part::Head, 20);
         },
         "The system's printers are not listed: the print system's answer does not come in time."},
        {[](IppSchedulerFake& fake) { fake.setAuthorization("Basic realm=\"CUPS\""); },
         "The system's printers are not listed: the print system asks for a password that this program cannot "
         "give."},
    };
    for (const auto& [set, words] : cases) {
        SCOPED_TRACE(words.toStdString());
        IppSchedulerFake fake({{"tb-pdf", "", true, false}}, "tb-pdf", 300);
        set(fake);
        QStringList printers;
        QString note;
        uitest::whenModal([&](QWidget* w) {
            if (auto* list = w->findChild<QComboBox*>("printer"))
                for (int i = 0; i < list->count(); ++i)
                    printers << list->itemText(i);
            if (auto* label = w->findChild<QLabel*>("printSystemNote"))
                note = label->text();
            qobject_cast<QDialog*>(w)->reject();
        });
        page->cb_6_print->clicked();
        EXPECT_EQ(printers, QStringList{"PDF"});
        EXPECT_EQ(note, words);
        EXPECT_TRUE(jobs().empty());
    }
}

// A scheduler that hangs in the middle of printing: after it took copy 1 of
// 3, or after it gave the list of printers, before the queue's details. The
// copy that meets the silence fails naming the queue and why, within the
// bound; each question after the silence began is asked once (none again
// through another connection), and the PDF printer prints nothing.
TEST_F(PrintPageTest, ASchedulerThatHangsMidPrintFailsTheCopyNamingTheQueue)
{
    struct Case {
        const char* what;
        ipp_op_t lastAnswered;
        std::string message;
    };
    const Case cases[] = {
        {"after copy 1", IPP_OP_SEND_DOCUMENT,
         "Error|Copy 2 of 3 could not be printed.\n\ntb-fake: the print system does not answer"},
        {"after the list", IPP_OP_CUPS_GET_PRINTERS,
         "Error|Copy 1 of 3 could not be printed.\n\ntb-fake: the print system does not answer"},
    };
    ReportControl* cover = w_main_left->tab_1->tabpage_4->dw_1;
    cover->DataObject = "d_12cm";
    cover->InsertRow(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake({{"tb-fake", "Covers"}}, "tb-fake", 1000);
        fake.setMuteAfter(1, c.lastAnswered);
        const int written = os::pdfJobsWritten();
        const std::size_t seen = messages().size();
        printCopies(3, "tb-fake");
        const std::vector<ipp_op_t> asked = fake.asked();
        ASSERT_EQ(messages().size(), seen + 2);
        EXPECT_EQ(messages().back(), c.message);
        const auto silence = std::find(asked.begin(), asked.end(), c.lastAnswered);
        ASSERT_NE(silence, asked.end());
        std::map<ipp_op_t, int> after;
        for (auto it = std::next(silence); it != asked.end(); ++it)
            EXPECT_EQ(++after[*it], 1) << ippOpString(*it);
        EXPECT_EQ(os::pdfJobsWritten(), written);
    }
}

// The scheduler took the whole document of copy 1 and its answer never
// came: the copy may have printed. It is not called failed: the user is
// told it was sent and not confirmed, and which copies were not sent; no
// later copy goes, and the job is not cancelled.
TEST_F(PrintPageTest, ACopySentWholeWithoutAnAnswerIsReportedUnconfirmed)
{
    struct Case {
        int copies;
        std::string notSent;
    };
    const Case cases[] = {
        {1, ""},
        {2, "\n\nCopy 2 of 2 was not sent."},
        {3, "\n\nCopies 2 to 3 were not sent."},
    };
    ReportControl* cover = w_main_left->tab_1->tabpage_4->dw_1;
    cover->DataObject = "d_12cm";
    cover->InsertRow(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        IppSchedulerFake fake({{"tb-fake", "Covers"}}, "tb-fake", 300);
        fake.dropAnswerTo(IPP_OP_SEND_DOCUMENT);
        const std::size_t seen = messages().size();
        printCopies(c.copies, "tb-fake");
        ASSERT_EQ(messages().size(), seen + 2);
        EXPECT_EQ(messages().back(), "Warning|Copy 1 of " + std::to_string(c.copies)
                                         + " was sent to the printer, but the print system did not confirm it. It "
                                           "may have printed: look at the printer's queue before printing again."
                                         + c.notSent + "\n\ntb-fake: the print system does not answer");
        EXPECT_EQ(dialog.requests().back().icon, Icon::Exclamation);
        EXPECT_GT(fake.documentBytes(), 0u);
        EXPECT_EQ(fake.requests(IPP_OP_CREATE_JOB), 1);
        EXPECT_EQ(fake.requests(IPP_OP_SEND_DOCUMENT), 1);
        EXPECT_EQ(fake.requests(IPP_OP_CANCEL_JOB), 0);
    }
}

TEST_F(PrintPageTest, PrinterSetUpIsOffered)
{
    int shown = 0;
    setPrintSetupHandler([&] {
        ++shown;
        return Integer(0);
    });
    page->cb_6_prntsetup->clicked();
    setPrintSetupHandler(nullptr);
    EXPECT_EQ(shown, 1);
}

namespace {

// The front panel's frame on the first page of a PDF, in millimetres from the
// page's corner, as pdftoppm renders it at 254 dpi: the first and last dark
// pixel along a row a little below its top edge, and along a column just
// inside its left line. The layout's frame (`expected`, in millimetres) tells
// where to look; the page may lie shifted by a few millimetres (a printer's
// printable area). The back cover's frame starts a few units to the right.
// `onUprightPaper`: the landscape page came out on upright paper, turned a
// quarter counter-clockwise as CUPS lays landscape pages; it is turned back.
struct Frame {
    double left = -1, top = -1, width = 0, height = 0;
};
Frame measureFrontFrame(const QString& pdf, const Frame& expected, bool onUprightPaper = false)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    QTemporaryDir out;
    QProcess proc;
    proc.start(pdftoppm, {"-r", "254", "-gray", "-singlefile", pdf, out.filePath("page")});
    if (!proc.waitForFinished(60000))
        return {};
    QImage img(out.filePath("page.pgm"));
    if (img.isNull())
        return {};
    if (onUprightPaper) {
        if (img.width() > img.height())
            return {};
        img = img.transformed(QTransform().rotate(90));
    }
    const double pxPerMm = 10; // 254 dpi
    auto darkSpan = [&](bool across, int at, int from, int limit) {
        int first = -1, last = -1;
        for (int i = std::max(0, from); i < std::min(limit, across ? img.width() : img.height()); ++i)
            if (qGray(across ? img.pixel(i, at) : img.pixel(at, i)) < 128) {
                if (first < 0)
                    first = i;
                last = i;
            }
        return std::pair{first, last};
    };
    // Up to where the back cover's frame begins.
    const double gapX = 2 / report::kUnitsPerMmX, gapY = 2 / report::kUnitsPerMmY;
    Frame f;
    auto [first, last] = darkSpan(true, int((expected.top + expected.height * 0.1) * pxPerMm), 0, img.width());
    if (first < 0)
        return {};
    std::tie(first, last) = darkSpan(true, int((expected.top + expected.height * 0.1) * pxPerMm), first,
                                     first + int((expected.width + gapX) * pxPerMm));
    f.left = first / pxPerMm;
    f.width = (last + 1 - first) / pxPerMm;
    std::tie(first, last) = darkSpan(false, int((f.left + 8 / report::kUnitsPerMmX) * pxPerMm), 0, img.height());
    if (first < 0)
        return {};
    std::tie(first, last) = darkSpan(false, int((f.left + 8 / report::kUnitsPerMmX) * pxPerMm), first,
                                     first + int((expected.height + gapY) * pxPerMm));
    f.top = first / pxPerMm;
    f.height = (last + 1 - first) / pxPerMm;
    return f;
}

// The front panel's frame as the designer lays it out, in millimetres from
// the page's corner: every cover layout has margins of 110 units across and
// 96 down.
Frame layoutFrontFrame(ReportControl* dw_1)
{
    return Frame{(110 + std::stod(dw_1->Describe("pic_face.x"))) / report::kUnitsPerMmX,
                 (96 + std::stod(dw_1->Describe("pic_face.y"))) / report::kUnitsPerMmY,
                 std::stod(dw_1->Describe("pic_face.width")) / report::kUnitsPerMmX,
                 std::stod(dw_1->Describe("pic_face.height")) / report::kUnitsPerMmY};
}

} // namespace

// Each cover layout on the PDF printer: the page holds the whole layout and
// the front panel's frame lies where the layout puts it, within 0.2 mm, as
// wide and as high as the layout makes it.
TEST_F(PrintPageTest, CoversPrintAtTheirMillimetreSizes)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm not installed";
    ReportControl* dw_1 = w_main_left->tab_1->tabpage_4->dw_1;
    int expectedJobs = 0;
    for (const char* layout : {"d_12cm", "d_12cm_dvd", "d_8cm"}) {
        SCOPED_TRACE(layout);
        dw_1->DataObject = layout;
        dw_1->InsertRow(0);
        printCopies(1);
        ASSERT_EQ(jobs().size(), ++expectedJobs);
        const QString pdf = QDir(QString::fromStdString(os::pdfOutputFolder())).filePath(jobs().last());
        const Frame expected = layoutFrontFrame(dw_1);
        const Frame printed = measureFrontFrame(pdf, expected);
        ASSERT_GE(printed.left, 0);
        EXPECT_NEAR(printed.left, expected.left, 0.2);
        EXPECT_NEAR(printed.width, expected.width, 0.2);
        EXPECT_NEAR(printed.top, expected.top, 0.2);
        EXPECT_NEAR(printed.height, expected.height, 0.2);
    }
}

// Printing through a real CUPS scheduler: scripts/cups_run.sh starts a
// private cupsd whose default queue (TAVREL_CUPS_QUEUE) leaves each job as a
// PDF file in TAVREL_CUPS_OUTPUT, beside a queue that refuses jobs
// (TAVREL_CUPS_REFUSING) and a stopped one (TAVREL_CUPS_STOPPED). Without
// it these tests skip themselves.
class CupsRun : public PrintPageTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"TAVREL_CUPS_QUEUE", "TAVREL_CUPS_OUTPUT", "TAVREL_CUPS_REFUSING",
                                 "TAVREL_CUPS_STOPPED"})
            if (!std::getenv(name))
                GTEST_SKIP() << "no private CUPS scheduler (scripts/cups_run.sh runs these tests)";
        queue = std::getenv("TAVREL_CUPS_QUEUE");
        output = std::getenv("TAVREL_CUPS_OUTPUT");
        refusing = std::getenv("TAVREL_CUPS_REFUSING");
        stopped = std::getenv("TAVREL_CUPS_STOPPED");
        PrintPageTest::SetUp();
        dw_1 = w_main_left->tab_1->tabpage_4->dw_1;
        dw_1->DataObject = "d_12cm";
        dw_1->InsertRow(0);
    }

    // The scheduler's jobs on a queue ("all", "completed" or "not-completed").
    static int schedulerJobs(const std::string& printer, const char* which)
    {
        QProcess lpstat;
        lpstat.start("lpstat", {"-W", which, "-o", QString::fromStdString(printer)});
        if (!lpstat.waitForFinished(30000))
            return -1;
        return int(QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size());
    }
    // Waits (up to two minutes) until the queue has no job left to do.
    static bool queueDone(const std::string& printer)
    {
        for (int i = 0; i < 600; ++i) {
            if (schedulerJobs(printer, "not-completed") == 0)
                return true;
            QThread::msleep(200);
        }
        return false;
    }
    // The PDF files the default queue has written, the newest first.
    QStringList outputs() const
    {
        return QDir(QString::fromStdString(output)).entryList({"*.pdf"}, QDir::Files, QDir::Time);
    }
    static int pages(const QString& pdf)
    {
        QProcess info;
        info.start("pdfinfo", {pdf});
        if (!info.waitForFinished(30000))
            return -1;
        const QRegularExpressionMatch m =
            QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
                .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    std::string queue, output, refusing, stopped;
    ReportControl* dw_1 = nullptr;  // the cover: a 12 cm disc's
};

// Passes every dialog on to another host, and does something of its own the
// moment the first message box shows.
class HostWithAMoment : public dialogs::DialogHost {
public:
    HostWithAMoment(dialogs::DialogHost& inner, std::function<void()> atMessage)
        : inner_(inner), atMessage_(std::move(atMessage))
    {
    }
    DialogAnswer show(const dialogs::DialogRequest& request) override
    {
        if (request.kind == DialogKind::MessageBox && atMessage_)
            std::exchange(atMessage_, nullptr)();
        return inner_.show(request);
    }

private:
    dialogs::DialogHost& inner_;
    std::function<void()> atMessage_;
};

TEST_F(CupsRun, TheQueuesAreListedWithTheirStatusAndTheDefault)
{
    const std::vector<os::PrinterInfo> list = os::Printers();
    auto find = [&](const std::string& name) {
        auto it = std::find_if(list.begin(), list.end(), [&](const os::PrinterInfo& p) { return p.name == name; });
        return it == list.end() ? std::optional<os::PrinterInfo>() : *it;
    };
    ASSERT_EQ(list.front().name, "PDF");
    const auto host = find(queue);
    ASSERT_TRUE(host.has_value());
    EXPECT_EQ(host->status, 0u);
    EXPECT_EQ(host->portName, "CUPS:");
    EXPECT_TRUE(host->attributes & os::kAttributeDefault) << "the host's default, while no choice is stored";
    EXPECT_EQ(os::defaultPrinter(), queue);
    ASSERT_TRUE(find(refusing).has_value());
    ASSERT_TRUE(find(stopped).has_value());
    EXPECT_EQ(find(stopped)->status, os::kStatusError);
}

// One cover: one job of one page, its panels as large as on the PDF printer.
// Three copies: three jobs of one cover each.
TEST_F(CupsRun, ACoverIsOneJobOfOnePageAtItsMillimetreSizes)
{
    const int before = schedulerJobs(queue, "all");
    printCopies(1, queue);
    EXPECT_EQ(messages(), std::vector<std::string>{"Message|Choose to print from page 1 to 1,  1 copies."});
    EXPECT_EQ(schedulerJobs(queue, "all"), before + 1);
    ASSERT_TRUE(queueDone(queue));
    EXPECT_EQ(schedulerJobs(queue, "completed"), before + 1);
    ASSERT_FALSE(outputs().isEmpty());
    const QString pdf = QDir(QString::fromStdString(output)).filePath(outputs().first());
    EXPECT_EQ(pages(pdf), 1);
    const Frame expected = layoutFrontFrame(dw_1);
    // The queue lays the landscape cover on upright A4.
    const Frame printed = measureFrontFrame(pdf, expected, true);
    std::cout << "The front panel as the CUPS queue printed it: " << printed.width << " x " << printed.height
              << " mm at " << printed.left << ", " << printed.top << " mm (the layout: " << expected.width << " x "
              << expected.height << " mm at " << expected.left << ", " << expected.top << " mm)\n";
    ASSERT_GE(printed.left, 0);
    EXPECT_NEAR(printed.width, expected.width, 0.3);
    EXPECT_NEAR(printed.height, expected.height, 0.3);
    // Within the paper, a few millimetres at most from where the layout puts it.
    EXPECT_NEAR(printed.left, expected.left, 5);
    EXPECT_NEAR(printed.top, expected.top, 5);

    printCopies(3, queue);
    EXPECT_EQ(messages().back(), "Message|Choose to print from page 1 to 1,  3 copies.");
    EXPECT_EQ(schedulerJobs(queue, "all"), before + 4);
    ASSERT_TRUE(queueDone(queue));
    EXPECT_EQ(schedulerJobs(queue, "completed"), before + 4);
    EXPECT_EQ(pages(QDir(QString::fromStdString(output)).filePath(outputs().first())), 1);
}

// A queue that takes no jobs: the first copy fails with the printer's name
// and the scheduler's reason, the others are not tried, no job is made.
TEST_F(CupsRun, ARefusedJobIsReportedAndNothingIsPrinted)
{
    const int before = schedulerJobs(refusing, "all");
    printCopies(3, refusing);
    const std::vector<std::string> seen = messages();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].rfind("Error|Copy 1 of 3 could not be printed.\n\n" + refusing + ": ", 0), 0u) << seen[1];
    EXPECT_NE(seen[1].find("not accepting jobs"), std::string::npos) << seen[1];
    EXPECT_EQ(schedulerJobs(refusing, "all"), before);
}

// The queue is chosen, and while the message after the print dialog shows,
// its scheduler goes away or stops answering: the job fails naming the queue
// and why, nothing is printed, on the PDF printer neither, and the queue
// stays the one chosen.
TEST_F(CupsRun, AJobWhoseSchedulerLeftFailsNamingTheQueue)
{
    const std::pair<PrintSystemFake::Kind, std::string> cases[] = {
        {PrintSystemFake::Gone, "the print system cannot be reached"},
        {PrintSystemFake::Mute, "the print system does not answer"},
    };
    for (const auto& [kind, why] : cases) {
        SCOPED_TRACE(why);
        const int before = schedulerJobs(queue, "all");
        const int written = os::pdfJobsWritten();
        std::unique_ptr<PrintSystemFake> away;
        HostWithAMoment host(dialog, [&, kind = kind] { away = std::make_unique<PrintSystemFake>(kind); });
        dialogs::ScopedDialogHost guard(host);
        const std::size_t seen = messages().size();
        printCopies(1, queue);
        ASSERT_TRUE(away);
        EXPECT_EQ(os::chosenPrinter(), queue);
        away.reset();  // the scheduler is back
        ASSERT_EQ(messages().size(), seen + 2);
        EXPECT_EQ(messages().back(), "Error|Copy 1 of 1 could not be printed.\n\n" + queue + ": " + why);
        EXPECT_EQ(schedulerJobs(queue, "all"), before);
        EXPECT_EQ(os::pdfJobsWritten(), written);
        EXPECT_TRUE(jobs().empty());
    }
}

// A stopped queue takes the job and holds it: that is no failure.
TEST_F(CupsRun, AStoppedQueueHoldsTheJob)
{
    const int before = schedulerJobs(stopped, "not-completed");
    printCopies(1, stopped);
    EXPECT_EQ(messages(), std::vector<std::string>{"Message|Choose to print from page 1 to 1,  1 copies."});
    EXPECT_EQ(schedulerJobs(stopped, "not-completed"), before + 1);
}
