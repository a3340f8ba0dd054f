#pragma once
// A test object for GDI drawing: when it is constructed it draws an ellipse
// with Pie into the open picture blob test window, and reports a failed
// draw.
#include "ui/ui.h"
#include "win32/api.h"

class uo_zoom : public rt::UserObject {
public:
    uo_zoom();

    // The object's own declaration of Pie; the constructor uses the
    // application's.
    RT_EXTERNAL(rt::Boolean, pie, Pie,
                (rt::ULong hwnd, rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2, rt::Long x3, rt::Long y3,
                 rt::Long x4, rt::Long y4),
                (hwnd, x1, y1, x2, y2, x3, y3, x4, y4))

    rt::Long constructor() override;
};
