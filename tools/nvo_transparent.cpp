#include "tools/nvo_transparent.h"

#include <utility>

#include "app/declarations.h"
#include "core/numbers.h"

using namespace rt;

nvo_transparent::nvo_transparent() : Object("nvo_transparent", "nonvisualobject")
{
    bindEvent("ue_paint", [this] { return ue_paint(); });
    bindEvent("destructor", [this] { return destructor(); });
}

nvo_transparent::~nvo_transparent()
{
    runHandler(this, "destructor", [this] { return destructor(); });
}

Integer nvo_transparent::of_createtransparent(DragObject* source, Long transparentcolor)
{
    checked(source, "source");
    for (Long li_i = 1; li_i <= istr_objects.UpperBound(); ++li_i) {
        const str_transobject& entry = istr_objects[li_i];
        if (IsValid(entry.source) && entry.source->Handle() == source->Handle())
            return 0;
    }
    auto* lgo_parent = dynamic_cast<Visual*>(source->GetParent());
    if (!IsValid(lgo_parent))
        return -1;

    const Long w = UnitsToPixels(source->Width, XUnitsToPixels);
    const Long h = UnitsToPixels(source->Height, YUnitsToPixels);
    const Long drawx = UnitsToPixels(source->X, XUnitsToPixels);
    const Long drawy = UnitsToPixels(source->Y, YUnitsToPixels);
    const Long li_srcx = 0, li_srcy = 0;
    Long li_i = 0;
    {
        // Each DC, bitmap and selection is given back at the end of this
        // block, a runtime error on the way included; only the finished image
        // is handed to the table.
        using win32::ScopedDC;
        using win32::ScopedGdiObject;
        using win32::ScopedSelection;
        win32::WindowDC dstdc(lgo_parent->Handle());
        win32::WindowDC srcdc(source->Handle());
        const Long ll_dstdc = Long(dstdc.get()), ll_srcdc = Long(srcdc.get());

        // The mask, white where the control shows the transparent colour (the
        // colour-to-monochrome copy turns the source's background colour
        // white), and its inverse.
        ScopedDC maskdc(ULong(createcompatibledc(ll_dstdc)));
        ScopedGdiObject maskbmp(ULong(createbitmap(w, h, 1, 1, 0)));
        ScopedSelection maskselected(maskdc.get(), maskbmp.get());
        ScopedDC invertdc(ULong(createcompatibledc(ll_dstdc)));
        ScopedGdiObject invertbmp(ULong(createbitmap(w, h, 1, 1, 0)));
        ScopedSelection invertselected(invertdc.get(), invertbmp.get());
        const Long ll_maskdc = Long(maskdc.get()), ll_invertdc = Long(invertdc.get());

        Long ll_oldbackground = setbkcolor(ll_srcdc, transparentcolor);
        bitblt(ll_maskdc, 0, 0, w, h, ll_srcdc, li_srcx, li_srcy, srccopy);
        setbkcolor(ll_srcdc, ll_oldbackground);
        bitblt(ll_invertdc, 0, 0, w, h, ll_maskdc, 0, 0, notsrccopy);

        // The finished image and the control with its transparent pixels black.
        ScopedDC mapdstdc(ULong(createcompatibledc(ll_dstdc)));
        ScopedGdiObject mapdstbmp(ULong(createcompatiblebitmap(ll_dstdc, w, h)));
        ScopedSelection mapdstselected(mapdstdc.get(), mapdstbmp.get());
        ScopedDC mapsrcdc(ULong(createcompatibledc(ll_dstdc)));
        ScopedGdiObject mapsrcbmp(ULong(createcompatiblebitmap(ll_dstdc, w, h)));
        ScopedSelection mapsrcselected(mapsrcdc.get(), mapsrcbmp.get());
        const Long ll_mapdstdc = Long(mapdstdc.get()), ll_mapsrcdc = Long(mapsrcdc.get());

        bitblt(ll_mapsrcdc, 0, 0, w, h, ll_srcdc, li_srcx, li_srcy, srccopy);
        bitblt(ll_mapsrcdc, 0, 0, w, h, ll_invertdc, 0, 0, srcand);

        // The parent's own pixels under the control (its surface holds no
        // children), kept where the mask is white; the control goes in by xor.
        source->Hide();
        bitblt(ll_mapdstdc, 0, 0, w, h, ll_dstdc, drawx, drawy, srccopy);
        bitblt(ll_mapdstdc, 0, 0, w, h, ll_maskdc, 0, 0, srcand);
        bitblt(ll_mapdstdc, 0, 0, w, h, ll_mapsrcdc, 0, 0, srcinvert);

        li_i = istr_objects.UpperBound() + 1;
        str_transobject& entry = istr_objects[li_i];
        entry.source = source;
        entry.dest = lgo_parent;
        entry.oldhandle = Long(mapdstselected.release());
        entry.handle = Long(mapdstbmp.release());
        entry.dc = Long(mapdstdc.release());
        entry.x = Integer(drawx);
        entry.y = Integer(drawy);
        entry.width = Integer(w);
        entry.height = Integer(h);
    }

    of_draw(Integer(li_i));
    return 1;
}

Integer nvo_transparent::of_draw(Integer index)
{
    const str_transobject& entry = std::as_const(istr_objects)[index];
    // A released image has nothing left to draw, and a parent that is gone
    // has no window to draw on.
    if (entry.dc == 0 || !IsValid(entry.dest))
        return 1;
    win32::WindowDC dc(entry.dest->Handle());
    bitblt(Long(dc.get()), entry.x, entry.y, entry.width, entry.height, entry.dc, 0, 0, srccopy);
    return 1;
}

Integer nvo_transparent::of_release(Integer index)
{
    // Read first: an index outside the table is a runtime error.
    const str_transobject& current = std::as_const(istr_objects)[index];
    if (current.dc == 0)
        return 1;
    str_transobject& entry = istr_objects[index];
    // The bitmap that comes out of the DC goes first, then the DC.
    win32::ScopedDC dc(ULong(entry.dc));
    win32::ScopedGdiObject bitmap(ULong(selectobject(entry.dc, entry.oldhandle)));
    entry.dc = 0;
    entry.handle = 0;
    entry.oldhandle = 0;
    return 1;
}

Long nvo_transparent::ue_paint()
{
    for (Long li_i = 1; li_i <= istr_objects.UpperBound(); ++li_i)
        of_draw(Integer(li_i));
    return 0;
}

Long nvo_transparent::destructor()
{
    for (Long li_i = 1; li_i <= istr_objects.UpperBound(); ++li_i)
        of_release(Integer(li_i));
    return 0;
}
