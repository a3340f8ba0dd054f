/*
 * Sets up the about window. The constructor fixes a borderless popup frame, and create adds one
 * report control over the whole window. Open centres the window, fills the report and cuts the
 * outline, and the control's click handler acts on the name of the clicked object.
 */
#include "app/w_about.h"

#include "app/about_addresses.h"
#include "app/centerdesktop.h"
#include "app/declarations.h"
#include "app/f_mailto.h"
#include "app/f_open_homepage.h"
#include "app/globals.h"
#include "app/logo_outline.h"
#include "app/palette.h"

// The elaborated type is needed because the variable has the class's own name. It starts null.
class w_about* w_about = nullptr;

w_about::w_about() : rt::Window("w_about")
{
    X = 823;
    Y = 360;
    Width = 1504;
    Height = 924;
    Border = false;
    TitleBar = false;
    WindowType = rt::Popup;
    BackColor = palette::kButtonFaceWarm;
}

void w_about::create()
{
    dw_1 = insert<dw_1_t>(0, 0, 1509, 924, *this);
    dw_1->TabOrder = 10;
    dw_1->Border = false;
    dw_1->DataObject = "d_about";
}

rt::Long w_about::open()
{
    // Centred, and one empty row makes every object of the report show.
    centerdesktop(this);
    // sqlca must exist before the report is bound to it.
    dw_1->SetTransObject(sqlca);
    dw_1->InsertRow(0);

    // The same pixel measures as the start window's outline, except that the body and the third
    // bulge sit one pixel lower.
    setLogoOutline(*this, {0, 31, 326, 232}, {{30, 20, 80, 75}, {55, 10, 125, 80}, {80, 1, 200, 121}});
    return 0;
}

rt::Long w_about::dw_1_t::clicked(rt::Integer xpos, rt::Integer ypos, rt::Long row, const rt::Dwo& dwo)
{
    // Clicks on any other object do nothing.
    if (dwo.name == "p_about")
        rt::Close(&parent);
    else if (dwo.name == "t_homepage")
        f_open_homepage(kHomePageAddress);
    else if (dwo.name == "t_email")
        f_mailto(kSupportMailAddress);
    return 0;
}
