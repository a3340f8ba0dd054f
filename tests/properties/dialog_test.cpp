// The dialog's window and pages, and loading an item into them.
#include <QImage>
#include <QPixmap>

#include "properties_fixture.h"

namespace {

using dialog_t = class w_properties;

class DialogTest : public PropertiesTest {};

TEST_F(DialogTest, ShowsTheFivePages)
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
    });
}

} // namespace
