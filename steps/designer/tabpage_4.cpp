#include "steps/designer/tabpage_4.h"

tabpage_4::tabpage_4() : rt::UserObject("tabpage_4") {}

void tabpage_4::create()
{
    dw_1 = insert<rt::ReportControl>(0, 0, 1600, 1600, "dw_1");
    dw_1->DataObject = "d_8cm";
    cb_4_save = insert<uo_imflatbutton>(1700, 0, 400, 100, "cb_4_save");
    cb_4_cvr = insert<uo_imflatbutton>(1700, 100, 400, 100, "cb_4_cvr");
    cb_4_bckcvr = insert<uo_imflatbutton>(1700, 200, 400, 100, "cb_4_bckcvr");
    cb_4_ccolor = insert<uo_imflatbutton>(1700, 300, 400, 100, "cb_4_ccolor");
    cb_4_bcolor = insert<uo_imflatbutton>(1700, 400, 400, 100, "cb_4_bcolor");
}
