#include "tools/uo_zoom.h"

#include "app/declarations.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "dialogs/dialogs.h"
#include "tools/w_test_blob.h"
#include "win32/scoped_handles.h"

using namespace rt;

uo_zoom::uo_zoom() : UserObject("uo_zoom")
{
    Width = 233;
    Height = 196;
    BackColor = palette::kOwnBlueViolet;
    Border = true;
    BorderStyle = StyleLowered;
}

Long uo_zoom::constructor()
{
    // The ellipse goes into the blob test window; without one open there is
    // nothing to draw on.
    if (!IsValid(w_test_blob))
        return 0;

    Long x1 = UnitsToPixels(10, XUnitsToPixels);
    Long y1 = UnitsToPixels(10, YUnitsToPixels);
    Long x2 = UnitsToPixels(90, XUnitsToPixels);
    Long y2 = UnitsToPixels(90, YUnitsToPixels);
    Long x3 = UnitsToPixels(50, XUnitsToPixels);
    Long y3 = UnitsToPixels(10, YUnitsToPixels);
    Long x4 = UnitsToPixels(50, XUnitsToPixels);
    Long y4 = UnitsToPixels(10, YUnitsToPixels);

    Boolean lb_rc = false;
    {
        const win32::WindowDC ll_dc(w_test_blob->Handle());
        // The application's Pie, not this object's declaration of it.
        lb_rc = ::pie(ll_dc.get(), x1, y1, x2, y2, x3, y3, x4, y4);
    }
    if (!lb_rc)
        MessageBox("Return Code", to::String(lb_rc));
    return 0;
}
