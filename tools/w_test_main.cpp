#include "tools/w_test_main.h"

#include "app/declarations.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "dialogs/dialogs.h"

using namespace rt;

class w_test_main* w_test_main = nullptr;

w_test_main::w_test_main() : Window("w_test_main")
{
    X = 837;
    Y = 376;
    Width = 2011;
    Height = 1544;
    BackColor = palette::kButtonFaceWarm;
    WindowType = Response;
    TitleBar = false;
    ControlMenu = false;
}

void w_test_main::create()
{
    r_1 = insert<Rectangle>(398, 192, 1349, 788, "r_1");
    r_1->LineThickness = 4;
    r_1->FillColor = rt::kColorWindowText;
}

Long w_test_main::open()
{
    // The window keeps the part of the circle round (250, 250) that lies in
    // the rectangle; the region given to the window is the system's from
    // then on, the circle is ours to delete.
    ULong ll_ellipse = createellipticrgn(100, 100, 400, 400);
    ULong ll_rect = createrectrgn(200, 200, 400, 350);
    combinergn(ll_rect, ll_ellipse, ll_rect, 1);
    setwindowrgn(Handle(), ll_rect, true);
    deleteobject(ll_ellipse);
    return 0;
}

Long w_test_main::clicked(ULong flags, Integer xpos, Integer ypos)
{
    ULong ll_hwnd = Handle();
    il_handle = Long(getdc(ll_hwnd));
    ULong ll_color = getbkcolor(ULong(il_handle));
    win32::ReleaseDC(ll_hwnd, ULong(il_handle));
    MessageBox("", to::String(ll_color));
    // The window may have gone while the message was up.
    if (IsValid(this) && !isClosing())
        Close(this);
    return 0;
}
