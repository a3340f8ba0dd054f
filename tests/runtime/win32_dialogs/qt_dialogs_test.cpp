// The Qt host's colour, print and page set-up dialogs, driven the way a user
// would once the modal dialog is up.
#include <gtest/gtest.h>

#include "runtime/ui/ui_support.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

#include "dialogs/dialog_host.h"
#include "os/printers.h"
#include "win32/comdlg32.h"
#include "win32/memory.h"

using namespace rt;
using namespace rt::win32;
using namespace rt::dialogs;

namespace {

using uitest::whenModal;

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
    cc.rgbResult = 0x336699;
    cc.lpCustColors = block.address();
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->currentColor(), QColor(0x99, 0x66, 0x33));
        dlg->accept();
    });
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(cc.rgbResult, 0x336699);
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
        auto* copies = w->findChild<QSpinBox*>();
        ASSERT_NE(copies, nullptr);
        copies->setValue(3);
        clickOk(w);
    });
    ASSERT_EQ(PrintDlgA(pd), 1);
    EXPECT_EQ(pd.nCopies, 3);
    EXPECT_EQ(pd.Flags & PD_PAGENUMS, 0u);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);

    PAGESETUPDLGA psd;
    psd.Flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS;
    psd.rtMargin = RECT{2500, 1500, 2000, 1000};
    whenModal([](QWidget* w) {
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
