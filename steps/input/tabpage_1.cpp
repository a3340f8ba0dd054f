#include "steps/input/tabpage_1.h"

tabpage_1::tabpage_1() : rt::UserObject("tabpage_1") {}

void tabpage_1::create()
{
    sp_1 = insert<u_lbs_stsplitbar>(1106, 416, 9, 1284, "sp_1");
    plb_subfile = insert<rt::PictureListBox>(1211, 416, 1093, 1268, "plb_subfile");
    plb_file = insert<rt::PictureListBox>(18, 416, 1088, 1268, "plb_file");
    rr_2 = insert<rt::RoundRectangle>(18, 172, 2286, 232, "rr_2");
}
