// The status strip placed on a window: its panes, the date pane written
// once at construction, and the corner picture.
#include <QFile>
#include <QRegularExpression>

#include "core/datetime.h"
#include "support/shots.h"
#include "tools/uo_statusbar.h"
#include "tools_fixture.h"

using namespace rt;

namespace {

// The host window is wide enough for the strip and has a white background of its own.
struct w_statushost : Window {
    uo_statusbar* uo_1 = nullptr;
    w_statushost() : Window("w_statushost")
    {
        Width = 3200;
        Height = 300;
        BackColor = 0x00FFFFFF;
    }
    // The strip sits at 40,100 in window units, 3063 wide and 72 high.
    void create() override { uo_1 = insert<uo_statusbar>(40, 100, 3063, 72); }
};
w_statushost* w_statushost_var = nullptr;

class StatusBar : public ToolsTest {
protected:
    // The window is closed only if it was opened, because the datetext test never opens it.
    void TearDown() override
    {
        if (w_statushost_var)
            Close(w_statushost_var);
        ToolsTest::TearDown();
    }
};

} // namespace

TEST_F(StatusBar, ShowsTheNameTwoEmptyPanesAndTheDateOfItsConstruction)
{
    // The corner picture where the strip looks for it.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/corner.bmp", QString::fromStdString(host("corner.bmp"))));
    // The date is taken before the window opens, and the date pane is written while the strip is
    // being built.
    const Date today = Today();
    ASSERT_EQ(Open(w_statushost_var), 1);
    uo_statusbar& bar = *w_statushost_var->uo_1;

    // The strip holds five controls, with the corner picture first and the name pane last.
    EXPECT_EQ(bar.Control.size(), 5u);
    EXPECT_EQ(bar.Control[0], bar.p_1);
    EXPECT_EQ(bar.Control[4], bar.st_dbname);
    EXPECT_EQ(bar.st_dbname->Text.get(), "dbname");
    EXPECT_EQ(bar.st_2->Text.get(), "");
    EXPECT_EQ(bar.st_3->Text.get(), "");
    const std::string date = bar.st_date->Text;
    // Only the date part is compared, since the time depends on the moment of construction; the
    // pattern below checks the whole text's shape.
    EXPECT_EQ(date.substr(0, to::String(today, "yyyy年mm月dd日").size()), to::String(today, "yyyy年mm月dd日"));
    EXPECT_TRUE(QRegularExpression("^\\d{4}年\\d\\d月\\d\\d日 \\d\\d:\\d\\d:\\d\\d$").match(QString::fromStdString(date)).hasMatch())
        << date;
    for (StaticText* st : {bar.st_dbname, bar.st_2, bar.st_3, bar.st_date})
        EXPECT_FALSE(st->Enabled.get());

    // Pending paints run before the grab, so the shot shows the corner picture.
    uitest::settle();
    QImage shot = w_statushost_var->widget()->grab().toImage();
    shot.save(testsupport::shotPath("uo_statusbar.png"));
    // The corner picture shows at the right end: not the strip's grey there.
    const QRect corner = bar.p_1->widget()->geometry().translated(bar.widget()->pos());
    EXPECT_NE(shot.pixel(corner.center()), shot.pixel(bar.widget()->pos() + QPoint(5, 5)));
}

TEST_F(StatusBar, TheDatePaneText)
{
    // A bare date gives midnight, with month and day padded to two digits: 2024-03-05 gives
    // "2024年03月05日 00:00:00".
    EXPECT_EQ(uo_statusbar::datetext(Date(2024, 3, 5)), "2024年03月05日 00:00:00");
    EXPECT_EQ(uo_statusbar::datetext(Date(1999, 12, 31)), "1999年12月31日 00:00:00");
}
