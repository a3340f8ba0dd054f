#pragma once
// Shows controls as if one of their colours were see-through: for each
// control handed to it, it builds an image of the control in which that
// colour shows the parent's pixels, hides the control and draws the image at
// its place on the parent. The images live in memory device contexts until
// they are released; the owner triggers ue_paint whenever the parent has
// repainted the places of the images.
#include "core/object.h"
#include "core/types.h"
#include "services/service_records.h"
#include "ui/ui.h"
#include "win32/api.h"

// One control's image.
struct str_transobject {
    rt::DragObject* source = nullptr; // the control; the same control has the same window handle
    rt::Visual* dest = nullptr;       // its parent when the image was made: the image is drawn there
    rt::Boolean get = false;
    rt::Long dc = 0;        // memory device context holding the image (0 once released)
    rt::Long handle = 0;    // the image's bitmap, selected into dc
    rt::Long oldhandle = 0; // the bitmap dc held before; put back on release
    rt::Long transparentcolor = 0;
    rt::Integer width = 0;
    rt::Integer height = 0;
    rt::Integer x = 0; // the image's place in the parent, pixels
    rt::Integer y = 0;
};

class nvo_transparent : public rt::Object {
public:
    nvo_transparent();
    ~nvo_transparent() override;

    static constexpr rt::Long srccopy = 13369376, notsrccopy = 3342344, srcand = 8913094, srcinvert = 6684742;

    RT_EXTERNAL(rt::Long, bitblt, BitBlt,
                (rt::Long hdcdest, rt::Long xdest, rt::Long ydest, rt::Long nwidth, rt::Long nheight, rt::Long hdcsrc,
                 rt::Long xsrc, rt::Long ysrc, rt::Long dwrop),
                (rt::ULong(hdcdest), xdest, ydest, nwidth, nheight, rt::ULong(hdcsrc), xsrc, ysrc, rt::ULong(dwrop)))
    RT_EXTERNAL(rt::Long, createbitmap, CreateBitmap,
                (rt::Long nwidth, rt::Long nheight, rt::Long nplanes, rt::Long nbitcount, rt::Long lpbits),
                (nwidth, nheight, rt::ULong(nplanes), rt::ULong(nbitcount), rt::ULong(lpbits)))
    RT_EXTERNAL(rt::Long, setbkcolor, SetBkColor, (rt::Long hdc, rt::Long crcolor), (rt::ULong(hdc), rt::ULong(crcolor)))
    RT_EXTERNAL(rt::Long, selectobject, SelectObject, (rt::Long hdc, rt::Long hobject),
                (rt::ULong(hdc), rt::ULong(hobject)))
    RT_EXTERNAL(rt::Long, createcompatiblebitmap, CreateCompatibleBitmap,
                (rt::Long hdc, rt::Long nwidth, rt::Long nheight), (rt::ULong(hdc), nwidth, nheight))
    RT_EXTERNAL(rt::Long, createcompatibledc, CreateCompatibleDC, (rt::Long hdc), (rt::ULong(hdc)))
    RT_EXTERNAL(rt::Long, deletedc, DeleteDC, (rt::Long hdc), (rt::ULong(hdc)))
    // Declared but not called: the application's functions of these names are.
    RT_EXTERNAL(rt::Long, deleteobject, DeleteObject, (rt::Long hobject), (rt::ULong(hobject)))
    RT_EXTERNAL(rt::Long, getdc, GetDC, (rt::Long hwnd), (rt::ULong(hwnd)))
    RT_EXTERNAL(rt::Integer, releasedc, ReleaseDC, (rt::Long hwnd, rt::Long hdc), (rt::ULong(hwnd), rt::ULong(hdc)))

    // 1 when the image was made and drawn, 0 when the control has one
    // already, -1 when its parent is not valid (nothing is done then).
    rt::Integer of_createtransparent(rt::DragObject* source, rt::Long transparentcolor);
    // Draws image `index` on its parent; 1.
    rt::Integer of_draw(rt::Integer index);
    // Frees the device context and bitmap of image `index`; 1. The control
    // stays hidden.
    rt::Integer of_release(rt::Integer index);
    // Draws every image that has not been released, in the order they were made.
    rt::Long ue_paint();
    // Releases every image.
    rt::Long destructor();

    // For inspection: the number of images made and one of them.
    rt::Long upperbound() const { return istr_objects.UpperBound(); }
    const str_transobject& entry(rt::Integer index) const { return istr_objects[index]; }

private:
    unbounded_array<str_transobject> istr_objects;
};
