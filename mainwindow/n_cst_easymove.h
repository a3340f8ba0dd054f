#pragma once
// Moves a window that has no caption bar: called while the left button is
// down on the window, it hands the press to the system as a press on the
// caption, and the system's own moving loop drags the window.
#include "core/object.h"
#include "win32/declare.h"
#include "win32/user32.h"

class n_cst_easymove : public rt::Object {
public:
    n_cst_easymove();

    RT_EXTERNAL(rt::ULong, sendmessage, SendMessageA,
                (rt::ULong hwnd, rt::ULong wmsg, rt::ULong wparam, rt::ULong lparam), (hwnd, wmsg, wparam, lparam))
    RT_EXTERNAL(rt::ULong, releasecapture, ReleaseCapture, (), ())

    // Drags the window `whandle` until the left button is released.
    void of_easymove(rt::ULong whandle);
};
