// The dialog's window and pages, and loading an item into them.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "properties_fixture.h"

namespace {

using dialog_t = class w_properties;

class PropertiesDialog : public PropertiesTest {};

TEST_F(PropertiesDialog, ShowsTheFivePages)
{
    withDialog("title_left", [](dialog_t& w) {
        for (rt::Integer i = 1; i <= 5; ++i) {
            w.tab_1->SelectTab(i);
            uitest::settle();
            const QImage shot = w.widget()->grab().toImage();
            shot.save(QString("properties_page_%1.png").arg(i));
            if (i == 1) // the tabs with their pictures, enlarged
                shot.copy(0, 15, 412, 40).scaled(1236, 120).save("properties_tabs.png");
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

} // namespace
