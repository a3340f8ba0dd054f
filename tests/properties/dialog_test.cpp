// The dialog's window and pages, loading an item into them, and what an
// open and close of the dialog leaves behind.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <vector>

#include "properties_fixture.h"
#include "support/shots.h"
#include "win32/handles.h"

namespace {

using dialog_t = class w_properties;

class PropertiesDialog : public PropertiesTest {};

TEST_F(PropertiesDialog, ShowsTheFivePages)
{
    // An item with a picture behind the front cover, coloured rectangles and
    // a font of its own, so that every page has something to show.
    mkdir("pics");
    QImage sky(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < sky.height(); ++y)
        for (int x = 0; x < sky.width(); ++x)
            sky.setPixel(x, y, y < 80 ? qRgb(90 + y, 150 + y, 250) : qRgb(40, 140 - y / 4, 60));
    ASSERT_TRUE(sky.save(QString::fromStdString(host("pics/sky.jpg")), "JPG"));
    cover->Modify("pic_face.Filename='D:\\pics\\sky.jpg' t_left.background.color=13434828 "
                  "t_right.border.color=8421631 title_left.Font.Face='Times New Roman' "
                  "title_left.Font.height=-14 title_left.Font.italic=1 title_left.color=8388608");
    withDialog("title_left", [](dialog_t& w) {
        for (rt::Integer i = 1; i <= 5; ++i) {
            w.tab_1->SelectTab(i);
            uitest::settle();
            const QImage shot = w.widget()->grab().toImage();
            shot.save(testsupport::shotPath(QString("properties_page_%1.png").arg(i)));
            if (i == 1) // the tabs with their pictures, enlarged
                shot.copy(0, 15, 412, 40).scaled(1236, 120).save(testsupport::shotPath("properties_tabs.png"));
        }
        // The check boxes stand on the page's button face, with no box of another grey.
        for (rt::CheckBox* cbx : {w.tab_1->tabpage_e->cbx_p_move, w.tab_1->tabpage_e->cbx_p_resize}) {
            const QImage box = cbx->widget()->grab().toImage();
            EXPECT_EQ(box.pixel(box.width() - 2, box.height() / 2), qRgb(212, 208, 200));
        }
    });
}

TEST_F(PropertiesDialog, EnterAndEscOnTheWindowPressNoButton)
{
    const std::string before = cover->Describe("title_left.x");
    withDialog("title_left", [&](dialog_t& w) {
        w.tab_1->tabpage_a->sle_name->SetFocus();
        // The name cannot take the focus; Enter on a focused drawn button would
        // click it, so the keys go to the tab control and the window.
        w.tab_1->SetFocus();
        w.tab_1->tabpage_e->sle_x->Text = "999";
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.widget();
        uitest::key(target, Qt::Key_Escape);
        uitest::key(target, Qt::Key_Return);
        uitest::key(w.widget(), Qt::Key_Escape);
        uitest::key(w.widget(), Qt::Key_Return);
        uitest::settle();
        EXPECT_NE(w_properties, nullptr);
        // The name can be neither typed into nor reached; the check boxes only
        // with the mouse.
        EXPECT_FALSE(w.tab_1->tabpage_a->sle_name->widget()->isEnabled());
        EXPECT_EQ(w.tab_1->tabpage_e->cbx_p_move->widget()->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_EQ(w.tab_1->tabpage_e->cbx_p_resize->widget()->focusPolicy() & Qt::TabFocus, 0);
    });
    EXPECT_EQ(cover->Describe("title_left.x"), before);
}

TEST_F(PropertiesDialog, OpeningAndClosingAgainAndAgainKeepsNoHandles)
{
    using rt::win32::HandleKind;
    auto live = [] {
        std::vector<std::size_t> counts;
        for (HandleKind kind : {HandleKind::Font, HandleKind::Brush, HandleKind::Pen, HandleKind::Bitmap,
                                HandleKind::DC, HandleKind::Icon, HandleKind::Region, HandleKind::Window,
                                HandleKind::ImageList, HandleKind::Memory})
            counts.push_back(rt::win32::liveHandleCount(kind));
        return counts;
    };
    // The user looks at every page, so every drawn button paints.
    auto openLookAndClose = [&] {
        withDialog("title_left", [](dialog_t& w) {
            for (rt::Integer page = 1; page <= 5; ++page) {
                w.tab_1->SelectTab(page);
                w.widget()->grab();
            }
        });
    };
    // The first open makes what the runtime keeps for the run.
    openLookAndClose();
    const std::vector<std::size_t> before = live();
    for (int i = 0; i < 10; ++i)
        openLookAndClose();
    EXPECT_EQ(live(), before);
}

} // namespace
