#include "tools/w_test_main.h"

#include "app/declarations.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "dialogs/dialogs.h"
#include "win32/scoped_handles.h"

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
    const win32::ScopedGdiObject ll_ellipse(createellipticrgn(100, 100, 400, 400));
    win32::ScopedGdiObject ll_rect(createrectrgn(200, 200, 400, 350));
    combinergn(ll_rect.get(), ll_ellipse.get(), ll_rect.get(), 1);
    setwindowrgn(Handle(), ll_rect.release(), true);
    return 0;
}

Long w_test_main::clicked(ULong flags, Integer xpos, Integer ypos)
{
    ULong ll_color = 0;
    {
        const win32::WindowDC ll_dc(Handle());
        ll_color = getbkcolor(ll_dc.get());
    }
    MessageBox("", to::String(ll_color));
    // The window may have gone while the message was up.
    if (IsValid(this) && !isClosing())
        Close(this);
    return 0;
}
