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

    Long ll_dstdc = Long(::getdc(lgo_parent->Handle()));
    Long ll_srcdc = Long(::getdc(source->Handle()));

    const Long w = UnitsToPixels(source->Width, XUnitsToPixels);
    const Long h = UnitsToPixels(source->Height, YUnitsToPixels);
    const Long drawx = UnitsToPixels(source->X, XUnitsToPixels);
    const Long drawy = UnitsToPixels(source->Y, YUnitsToPixels);
    const Long li_srcx = 0, li_srcy = 0;

    // The mask, white where the control shows the transparent colour (the
    // colour-to-monochrome copy turns the source's background colour white),
    // and its inverse.
    Long ll_maskdc = createcompatibledc(ll_dstdc);
    Long ll_maskhandle = createbitmap(w, h, 1, 1, 0);
    Long ll_oldmaskhandle = selectobject(ll_maskdc, ll_maskhandle);
    Long ll_invertdc = createcompatibledc(ll_dstdc);
    Long ll_inverthandle = createbitmap(w, h, 1, 1, 0);
    Long ll_oldinverthandle = selectobject(ll_invertdc, ll_inverthandle);

    Long ll_oldbackground = setbkcolor(ll_srcdc, transparentcolor);
    bitblt(ll_maskdc, 0, 0, w, h, ll_srcdc, li_srcx, li_srcy, srccopy);
    setbkcolor(ll_srcdc, ll_oldbackground);
    bitblt(ll_invertdc, 0, 0, w, h, ll_maskdc, 0, 0, notsrccopy);

    // The finished image and the control with its transparent pixels black.
    Long ll_mapdstdc = createcompatibledc(ll_dstdc);
    Long ll_mapdsthandle = createcompatiblebitmap(ll_dstdc, w, h);
    Long ll_oldmapdsthandle = selectobject(ll_mapdstdc, ll_mapdsthandle);
    Long ll_mapsrcdc = createcompatibledc(ll_dstdc);
    Long ll_mapsrchandle = createcompatiblebitmap(ll_dstdc, w, h);
    Long ll_oldmapsrchandle = selectobject(ll_mapsrcdc, ll_mapsrchandle);

    bitblt(ll_mapsrcdc, 0, 0, w, h, ll_srcdc, li_srcx, li_srcy, srccopy);
    bitblt(ll_mapsrcdc, 0, 0, w, h, ll_invertdc, 0, 0, srcand);

    // The parent's own pixels under the control (its surface holds no
    // children), kept where the mask is white; the control goes in by xor.
    source->Hide();
    bitblt(ll_mapdstdc, 0, 0, w, h, ll_dstdc, drawx, drawy, srccopy);
    bitblt(ll_mapdstdc, 0, 0, w, h, ll_maskdc, 0, 0, srcand);
    bitblt(ll_mapdstdc, 0, 0, w, h, ll_mapsrcdc, 0, 0, srcinvert);

    Long li_i = istr_objects.UpperBound() + 1;
    str_transobject& entry = istr_objects[li_i];
    entry.source = source;
    entry.dest = lgo_parent;
    entry.dc = ll_mapdstdc;
    entry.handle = ll_mapdsthandle;
    entry.oldhandle = ll_oldmapdsthandle;
    entry.x = Integer(drawx);
    entry.y = Integer(drawy);
    entry.width = Integer(w);
    entry.height = Integer(h);

    ll_maskhandle = selectobject(ll_maskdc, ll_oldmaskhandle);
    ::deleteobject(ULong(ll_maskhandle));
    deletedc(ll_maskdc);
    ll_inverthandle = selectobject(ll_invertdc, ll_oldinverthandle);
    ::deleteobject(ULong(ll_inverthandle));
    deletedc(ll_invertdc);
    ll_mapsrchandle = selectobject(ll_mapsrcdc, ll_oldmapsrchandle);
    ::deleteobject(ULong(ll_mapsrchandle));
    deletedc(ll_mapsrcdc);

    releasedc(Long(lgo_parent->Handle()), ll_dstdc);
    releasedc(Long(source->Handle()), ll_srcdc);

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
    const Long ll_hwnd = Long(entry.dest->Handle());
    Long ll_dc = Long(::getdc(ULong(ll_hwnd)));
    bitblt(ll_dc, entry.x, entry.y, entry.width, entry.height, entry.dc, 0, 0, srccopy);
    releasedc(ll_hwnd, ll_dc);
    return 1;
}

Integer nvo_transparent::of_release(Integer index)
{
    // Read first: an index outside the table is a runtime error.
    const str_transobject& current = std::as_const(istr_objects)[index];
    if (current.dc == 0)
        return 1;
    str_transobject& entry = istr_objects[index];
    Long ll_handle = selectobject(entry.dc, entry.oldhandle);
    ::deleteobject(ULong(ll_handle));
    deletedc(entry.dc);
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
