// The report-engine sample window: the preview, ruler and zoom settings as
// the report takes them, the pen-width edit that rebuilds the row and
// changes three objects, the radio group, printing and closing.
#include <QDir>
#include <QLineEdit>

#include "os/registry.h"
#include "report/report.h"
#include "support/shots.h"
#include "tools/w_databack.h"
#include "tools_fixture.h"

using namespace rt;

namespace {

class DataBack : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        clearRuntimeErrors();
        ASSERT_EQ(Open(w_databack), 1);
        w = w_databack;
    }
    void TearDown() override
    {
        if (w_databack)
            Close(w_databack);
        clearRuntimeErrors();
        ToolsTest::TearDown();
    }
    // Types the text into the edit as the user does and confirms it with Enter.
    static void type(SingleLineEdit* sle, const QString& text)
    {
        auto* line = static_cast<QLineEdit*>(sle->widget());
        line->setFocus();
        line->clear();
        for (QChar c : text)
            uitest::key(line, c.unicode(), QString(c));
        uitest::key(line, Qt::Key_Return);
        uitest::settle();
    }
    static void press(CommandButton* cb)
    {
        uitest::click(cb->widget(), cb->widget()->rect().center());
        uitest::settle();
    }
    std::string describe(const std::string& what) { return w->dw_1->Describe(what); }

    class w_databack* w = nullptr;
};

} // namespace

TEST_F(DataBack, ThePenWidthEditRebuildsTheRowAndChangesThreeObjects)
{
    ASSERT_EQ(w->dw_1->loadStatus(), LoadStatus::Loaded) << w->dw_1->loadError();
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    ASSERT_EQ(w->Control.size(), 15u);
    EXPECT_EQ(w->Control.front(), w->uo_3);
    EXPECT_EQ(w->Control[12], w->dw_1);
    EXPECT_EQ(w->Control.back(), w->gb_1);

    type(w->sle_1, "20");
    EXPECT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemString(1, Integer(1)), "Y");
    EXPECT_EQ(describe("c_ext.pen.width"), "20");
    EXPECT_EQ(describe("ext_1.visible"), "0");
    EXPECT_EQ(describe("p_1.color"), "536870912");
    EXPECT_EQ(describe("pic.filename"), "img\\bkgd.bmp");
    uitest::settle();
    w->widget()->grab().save(testsupport::shotPath("w_databack.png"));

    // A value typed into the column meanwhile goes with the next rebuild.
    w->dw_1->SetItem(1, Integer(1), "abc");
    type(w->sle_1, "7");
    EXPECT_EQ(w->dw_1->RowCount(), 1);
    EXPECT_EQ(w->dw_1->GetItemString(1, Integer(1)), "Y");
    EXPECT_EQ(describe("c_ext.pen.width"), "7");
    EXPECT_TRUE(runtimeErrors().empty());
}

TEST_F(DataBack, PreviewRulersAndZoomsAreSetIndependently)
{
    press(w->cb_1);
    EXPECT_EQ(describe("ReportView.Print.Preview.Rulers"), "1");
    EXPECT_EQ(describe("ReportView.Print.Preview"), "0");
    press(w->cb_2);
    press(w->cb_2);
    EXPECT_EQ(describe("ReportView.Print.Preview"), "1");

    type(w->sle_2, "150");
    EXPECT_EQ(describe("ReportView.Zoom"), "150");
    type(w->sle_3, "80");
    EXPECT_EQ(describe("ReportView.Print.Preview.Zoom"), "80");
    EXPECT_TRUE(runtimeErrors().empty());
    w->widget()->grab().save(testsupport::shotPath("w_databack_preview.png"));

    // A text that is no number reaches the engine as 0, which it refuses.
    type(w->sle_2, "big");
    EXPECT_EQ(describe("ReportView.Zoom"), "150");
    EXPECT_EQ(runtimeErrors().size(), 1u);
}

TEST_F(DataBack, RadioButtonsKeepTheirDefaultsAndQuitCloses)
{
    for (uo_xpradiobutton* uo : {w->uo_1, w->uo_2, w->uo_3}) {
        EXPECT_EQ(uo->radiotext, "none");
        EXPECT_EQ(uo->rb_group, 0);
        EXPECT_FALSE(uo->checked);
    }

    press(w->cb_quit);
    EXPECT_EQ(w_databack, nullptr);
}

TEST_F(DataBack, PrintWritesAJobOnTheDefaultPrinter)
{
    RegistrySet("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", "Device",
                "PDF,winspool,PDF:");
    type(w->sle_1, "5");
    press(w->cb_3);
    const QDir jobs(QString::fromStdString(root + "/.home/pdf"));
    EXPECT_EQ(jobs.entryList({"job-*.pdf"}, QDir::Files).size(), 1);
}
