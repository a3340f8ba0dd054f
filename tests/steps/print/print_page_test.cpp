// The "Print Cover" step inside the main window: the report of facts about
// this machine, and printing the designer's cover on the PDF printer, one
// job per copy, at its exact millimetre sizes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPdfWriter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/globals.h"
#include "dialogs/dialog_host.h"
#include "mainwindow/w_main_left.h"
#include "os/printers.h"
#include "steps/print/tabpage_6.h"
#include "report/print.h"
#include "report/render.h"
#include "runtime/os/os_fixture.h"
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

    // The user chooses the PDF printer and `copies` in the print dialog and
    // confirms the message that follows.
    void printCopies(int copies)
    {
        PrintChoice choice;
        choice.printer = "PDF";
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

// Each cover layout on the PDF printer: the page holds the whole layout and
// the front panel's frame lies where the layout puts it, within 0.2 mm, as
// wide and as high as the layout makes it.
TEST_F(PrintPageTest, CoversPrintAtTheirMillimetreSizes)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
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

        QTemporaryDir out;
        QProcess proc;
        proc.start(pdftoppm, {"-r", "254", "-gray", "-singlefile", pdf, out.filePath("page")});
        ASSERT_TRUE(proc.waitForFinished(60000));
        QImage img(out.filePath("page.pgm"));
        ASSERT_FALSE(img.isNull());
        const double pxPerMm = 10; // 254 dpi

        // Every cover layout has margins of 110 units across and 96 down.
        const double left = 110 + std::stod(dw_1->Describe("pic_face.x"));
        const double top = 96 + std::stod(dw_1->Describe("pic_face.y"));
        const double width = std::stod(dw_1->Describe("pic_face.width"));
        const double height = std::stod(dw_1->Describe("pic_face.height"));
        // The first and last dark pixel along a row (`across`) or a column, up to `limit`.
        auto darkSpan = [&](bool across, int at, int limit) {
            int first = -1, last = -1;
            for (int i = 0; i < std::min(limit, across ? img.width() : img.height()); ++i)
                if (qGray(across ? img.pixel(i, at) : img.pixel(at, i)) < 128) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            return std::pair{first, last};
        };
        // A row a little below the frame's top edge meets the frame's two sides
        // first; the back cover's frame starts a few units further on.
        auto [first, last] = darkSpan(true, int((top + height * 0.1) / report::kUnitsPerMmY * pxPerMm),
                                      int((left + width + 2) / report::kUnitsPerMmX * pxPerMm));
        ASSERT_GE(first, 0);
        EXPECT_NEAR(first / pxPerMm, left / report::kUnitsPerMmX, 0.2);
        EXPECT_NEAR((last + 1 - first) / pxPerMm, width / report::kUnitsPerMmX, 0.2);
        // A column just inside the frame's left line, left of the texts' frames,
        // meets the frame's top and bottom only.
        std::tie(first, last) = darkSpan(false, int((left + 8) / report::kUnitsPerMmX * pxPerMm),
                                         int((top + height + 2) / report::kUnitsPerMmY * pxPerMm));
        ASSERT_GE(first, 0);
        EXPECT_NEAR(first / pxPerMm, top / report::kUnitsPerMmY, 0.2);
        EXPECT_NEAR((last + 1 - first) / pxPerMm, height / report::kUnitsPerMmY, 0.2);
    }
}
