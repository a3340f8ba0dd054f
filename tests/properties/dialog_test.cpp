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
            w.widget()->grab().toImage().save(QString("properties_page_%1.png").arg(i));
        }
    });
}

} // namespace
