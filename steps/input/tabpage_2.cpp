#include "steps/input/tabpage_2.h"

tabpage_2::tabpage_2() : rt::UserObject("tabpage_2") {}

void tabpage_2::create()
{
    sp_2 = insert<u_lbs_stsplitbar>(1211, 348, 23, 1312, "sp_2");
    dw_3 = insert<rt::ReportControl>(1243, 348, 1019, 1312, "dw_3");
    dw_2 = insert<rt::ReportControl>(55, 348, 1152, 1312, "dw_2");
    rr_11 = insert<rt::RoundRectangle>(14, 176, 2286, 1516, "rr_11");
}
