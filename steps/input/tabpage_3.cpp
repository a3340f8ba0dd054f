#include "steps/input/tabpage_3.h"

tabpage_3::tabpage_3() : rt::UserObject("tabpage_3") {}

void tabpage_3::create()
{
    mle_title = insert<rt::MultiLineEdit>(0, 0, 1000, 200, "mle_title");
    mle_item = insert<rt::MultiLineEdit>(0, 200, 1000, 800, "mle_item");
    mle_copyright = insert<rt::MultiLineEdit>(0, 1000, 1000, 200, "mle_copyright");
    rr_1 = insert<rt::RoundRectangle>(18, 168, 1902, 1528, "rr_1");
}
