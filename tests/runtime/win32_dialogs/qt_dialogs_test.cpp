// The Qt host's colour, print and page set-up dialogs, driven the way a user
// would once the modal dialog is up.
#include <gtest/gtest.h>

#include "runtime/ui/ui_support.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>
#include <optional>

#include "dialogs/dialog_host.h"
#include "os/printers.h"
#include "win32/comdlg32.h"
#include "win32/memory.h"

using namespace rt;
using namespace rt::win32;
using namespace rt::dialogs;

namespace {

using uitest::whenModal;

// Presses Ok on the dialog's button box as a user would. A failed ASSERT ends only this helper,
// and the test records the failure.
void clickOk(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

} // namespace

TEST(QtDialogs, ColourDialogStartsOnTheColourAndGivesTheCustomColoursBack)
{
    QtDialogHost host;
    ScopedDialogHost guard(host);
    ULong custom[16] = {0x0000FF};
    memory::ScopedBlock block(custom, sizeof custom);
    CHOOSECOLORA cc;
    cc.Flags = CC_RGBINIT;
    // A COLORREF keeps red in its low byte, so 0x336699 is red 0x99, green 0x66 and blue 0x33, the
    // QColor the dialog must start on.
    cc.rgbResult = 0x336699;
    cc.lpCustColors = block.address();
    // whenModal's callback gets the dialog once it is modal; accepting without a change must leave
    // rgbResult as it was.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->currentColor(), QColor(0x99, 0x66, 0x33));
        dlg->accept();
    });
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(cc.rgbResult, 0x336699);
    // Reading the block back over the local array shows custom[0] survived the round trip through
    // the dialog.
    memory::read(block.address(), custom, sizeof custom);
    EXPECT_EQ(custom[0], 0x0000FFu);
}

TEST(QtDialogs, PrintDialogTakesTheCopiesAndPageSetupKeepsTheMargins)
{
    QtDialogHost host;
    ScopedDialogHost guard(host);
    PRINTDLGA pd;
    pd.Flags = PD_HIDEPRINTTOFILE;
    pd.nMinPage = pd.nMaxPage = pd.nFromPage = pd.nToPage = 1;
    whenModal([](QWidget* w) {
        // The first spin box found is taken as the copies field. Without
        // PD_USEDEVMODECOPIESANDCOLLATE, its value 3 comes back in nCopies.
        auto* copies = w->findChild<QSpinBox*>();
        ASSERT_NE(copies, nullptr);
        copies->setValue(3);
        clickOk(w);
    });
    ASSERT_EQ(PrintDlgA(pd), 1);
    EXPECT_EQ(pd.nCopies, 3);
    // No page range was chosen, so PD_PAGENUMS stays clear.
    EXPECT_EQ(pd.Flags & PD_PAGENUMS, 0u);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);

    PAGESETUPDLGA psd;
    psd.Flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS;
    psd.rtMargin = RECT{2500, 1500, 2000, 1000};
    whenModal([](QWidget* w) {
        // The four margins appear as double spin boxes, and Ok without edits must return them
        // exactly, with nothing lost to unit conversion.
        EXPECT_EQ(w->findChildren<QDoubleSpinBox*>().size(), 4);
        clickOk(w);
    });
    ASSERT_TRUE(PageSetupDlgA(psd));
    EXPECT_EQ(psd.rtMargin.left, 2500);
    EXPECT_EQ(psd.rtMargin.top, 1500);
    EXPECT_EQ(psd.rtMargin.right, 2000);
    EXPECT_EQ(psd.rtMargin.bottom, 1000);
    GlobalFree(psd.hDevMode);
    GlobalFree(psd.hDevNames);
}

// A dialog asks the print system for its list once and for the details of
// the printer shown once, and of another printer once when the user picks
// it, however long the user takes: here what the print system said is kept
// no time at all outside a dialog, so every question asked twice would show.
TEST(QtDialogs, ThePrintDialogAsksThePrintSystemOnceForEachThing)
{
    int lists = 0;
    std::map<std::string, int> details;
    std::vector<std::string> queues{"tb-pdf", "office"};
    os::PrintSystemAnswers answers;
    // Each list question is counted; queues is taken by reference, so a name added later shows in
    // the next list.
    answers.list = [&lists, &queues] {
        ++lists;
        os::CupsQueues q;
        q.scheduler = os::cupsScheduler();
        q.answered = true;
        for (const std::string& name : queues) {
            os::CupsQueue queue;
            queue.name = name;
            // "tb-pdf" is marked default, so the dialog starts on it.
            queue.isDefault = queue.name == "tb-pdf";
            q.queues.push_back(queue);
        }
        return q;
    };
    answers.details = [&details](const std::string& name) {
        ++details[name];
        return std::optional<os::CupsQueueDetails>(os::CupsQueueDetails{});
    };
    answers.keptMs = 0;
    os::answerPrintSystemWith(answers);

    QtDialogHost host;
    ScopedDialogHost guard(host);
    PRINTDLGA pd;
    pd.Flags = PD_HIDEPRINTTOFILE;
    pd.nMinPage = pd.nMaxPage = pd.nFromPage = pd.nToPage = 1;
    whenModal([](QWidget* w) {
        auto* printer = w->findChild<QComboBox*>(QStringLiteral("printer"));
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->currentText(), QStringLiteral("tb-pdf"));
        // The list came back answered, so no print-system note is shown.
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("printSystemNote")), nullptr);
        // Switching to office, back, and to office again must ask once for each printer's details,
        // as the map checked below shows.
        printer->setCurrentText(QStringLiteral("office"));
        printer->setCurrentText(QStringLiteral("tb-pdf"));
        printer->setCurrentText(QStringLiteral("office"));
        clickOk(w);
    });
    const Long result = PrintDlgA(pd);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(details, (std::map<std::string, int>{{"office", 1}, {"tb-pdf", 1}}));
    // The next dialog asks anew, once: a printer added meanwhile shows.
    queues.push_back("lab");
    PRINTDLGA again;
    again.Flags = PD_HIDEPRINTTOFILE;
    again.nMinPage = again.nMaxPage = again.nFromPage = again.nToPage = 1;
    whenModal([](QWidget* w) {
        auto* printer = w->findChild<QComboBox*>(QStringLiteral("printer"));
        ASSERT_NE(printer, nullptr);
        EXPECT_GE(printer->findText(QStringLiteral("lab")), 0);
        clickOk(w);
    });
    EXPECT_EQ(PrintDlgA(again), 1);
    // nullopt takes back the answers set above.
    os::answerPrintSystemWith(std::nullopt);
    EXPECT_EQ(lists, 2);
    GlobalFree(again.hDevMode);
    GlobalFree(again.hDevNames);
    // pd's blocks are read last: "office", left selected in the first dialog, is the device in its
    // DEVNAMES.
    const ULong names = GlobalLock(pd.hDevNames);
    DEVNAMES head;
    memory::read(names, &head, sizeof head);
    EXPECT_EQ(memory::textAt(names + head.wDeviceOffset), "office");
    GlobalUnlock(pd.hDevNames);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}
