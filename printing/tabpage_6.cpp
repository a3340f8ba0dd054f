/*
 * Creates the print step's page controls in order: a report control, three captioned command
 * buttons and two round rectangles, each placed by insert from four layout numbers and a name.
 */
#include "printing/tabpage_6.h"

tabpage_6::tabpage_6() : rt::UserObject("tabpage_6") {}

void tabpage_6::create()
{
    dw_6 = insert<rt::ReportControl>(110, 1412, 302, 64, "dw_6");
    cb_6_blob = insert<rt::CommandButton>(69, 1236, 421, 68, "cb_6_blob");
    cb_6_blob->Text = "&Blob";
    cb_6_opencover = insert<rt::CommandButton>(64, 1316, 421, 68, "cb_6_opencover");
    cb_6_opencover->Text = "Open cover";
    cb_6_dialog = insert<rt::CommandButton>(69, 1156, 421, 68, "cb_6_dialog");
    cb_6_dialog->Text = "open dialog";
    rr_13 = insert<rt::RoundRectangle>(37, 212, 535, 224, "rr_13");
    rr_14 = insert<rt::RoundRectangle>(37, 468, 535, 224, "rr_14");
}
