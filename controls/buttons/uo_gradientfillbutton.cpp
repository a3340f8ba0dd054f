#include "controls/buttons/uo_gradientfillbutton.h"

#include <cstdlib>

#include "app/declarations.h"
#include "core/numbers.h"

namespace {
constexpr rt::ULong kTransparent = 1;
} // namespace

uo_gradientfillbutton::uo_gradientfillbutton(std::string name) : drawnpushbutton(std::move(name)) {}

uo_gradientfillbutton::~uo_gradientfillbutton() = default;

rt::Integer uo_gradientfillbutton::disabledIconSide()
{
    return 0;
}

void uo_gradientfillbutton::drawFace(rt::ULong hdc)
{
    of_drawbmpbk(rt::Long(hdc), winrect);
}

// ---- the gradient face ------------------------------------------------------

void uo_gradientfillbutton::of_color2rgb(rt::Long lg_color, rt::Integer& r, rt::Integer& g, rt::Integer& b)
{
    b = rt::to::Integer(lg_color / 65536.0);
    g = rt::to::Integer((lg_color - b * 65536.0) / 256.0);
    r = rt::to::Integer(lg_color - g * 256.0 - b * 65536.0);
}

void uo_gradientfillbutton::of_gradientfill(rt::Long hdc, tagrect rect, rt::Long ai_colorfrom, rt::Long ai_colorto,
                                            rt::Integer ai_style)
{
    const rt::ULong dc = rt::ULong(hdc);
    auto fill = [&](rt::Long colour, const tagrect& area) {
        const rt::win32::ScopedGdiObject brush(createsolidbrush(rt::ULong(colour)));
        fillrect(dc, area, brush.get());
    };
    const rt::Long left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const rt::Long height = bottom - top;

    if (ai_style < style_hgradient || ai_style > style_vedgegradient) {
        fill(rt::Long(drawnbutton::gdiColor(colorfrom)), rect);
        return;
    }
    // Styles 2 and 3 start at the middle or the edges with `colorto`.
    bool fromEdges = ai_style == style_vheadergradient || ai_style == style_vedgegradient;
    rt::Long start = fromEdges ? ai_colorto : ai_colorfrom;
    rt::Long end = fromEdges ? ai_colorfrom : ai_colorto;
    rt::Integer sr, sg, sb, er, eg, eb;
    of_color2rgb(start, sr, sg, sb);
    of_color2rgb(end, er, eg, eb);

    rt::Integer n = ai_style == style_hgradient   ? rt::Integer(right - left)
                    : ai_style == style_vgradient ? rt::Integer(height)
                                                  : rt::to::Integer(height * 0.5);
    // Each channel steps by the truncated share of its difference, so the
    // last strip falls short of the end colour by the remainder.
    auto step = [n](rt::Integer s, rt::Integer e) -> rt::Integer {
        if (n == 0)
            return 0;
        rt::Integer d = rt::to::Integer(std::abs(s - e) / double(n));
        return e < s ? rt::Integer(-d) : d;
    };
    const rt::Integer dr = step(sr, er), dg = step(sg, eg), db = step(sb, eb);
    auto strip = [&](rt::Integer k) {
        return rt::Long(rt::RGB(rt::Integer(sr + k * dr), rt::Integer(sg + k * dg), rt::Integer(sb + k * db)));
    };

    setbkmode(dc, kTransparent);
    switch (ai_style) {
    case style_hgradient:
        for (rt::Integer k = 1; k <= n + 1; ++k)
            fill(strip(k), tagrect{left + k - 1, top, left + k, bottom});
        break;
    case style_vgradient:
        for (rt::Integer k = 1; k <= n + 1; ++k)
            fill(strip(k), tagrect{left, top + k - 1, right, top + k});
        break;
    case style_vheadergradient:
        for (rt::Integer k = 1; k <= n; ++k)
            fill(strip(k), tagrect{left, top + k - 1, right, top + k});
        fill(n > 0 ? strip(n) : end, tagrect{left, top + n, right, bottom});
        break;
    case style_vedgegradient:
        // Row k from the top and row k from the bottom share a colour: each
        // step fills the band between them, and the next step paints over its
        // inside, so the middle ends in the last strip's colour.
        for (rt::Integer k = 1; k <= n; ++k)
            fill(strip(k), tagrect{left, top + k - 1, right, bottom - (k - 1)});
        break;
    default:
        break;
    }
}

void uo_gradientfillbutton::of_loadbkbmp()
{
    ii_bkw = rt::Integer(rt::UnitsToPixels(Width, rt::XUnitsToPixels));
    ii_bkh = rt::Integer(rt::UnitsToPixels(Height, rt::YUnitsToPixels));
    const rt::win32::WindowDC windc(Handle());
    const rt::win32::ScopedDC bkdc(createcompatibledc(windc.get()));
    // Declared before its selection, so that it is out of the DC when it goes.
    const rt::win32::ScopedGdiObject ll_bmp(createcompatiblebitmap(rt::Long(windc.get()), ii_bkw, ii_bkh));
    const rt::win32::ScopedSelection selected(bkdc.get(), ll_bmp.get());

    // The brushes of an earlier build are replaced, not kept alive beside
    // the new ones.
    ih_downbkbmp.reset();
    ih_bkbmp.reset();

    // Colour codes of the runtime become the plain colours they name.
    rt::Long from = rt::Long(drawnbutton::gdiColor(colorfrom));
    rt::Long to = rt::Long(drawnbutton::gdiColor(colorto));
    of_gradientfill(rt::Long(bkdc.get()), winrect, from, to, gradienttype);
    ih_bkbmp.reset(createpatternbrush(ll_bmp.get()));
    if (pushdowninvertgradient) {
        of_gradientfill(rt::Long(bkdc.get()), winrect, to, from, gradienttype);
        ih_downbkbmp.reset(createpatternbrush(ll_bmp.get()));
    }
}

void uo_gradientfillbutton::of_drawbmpbk(rt::Long hdc, tagrect)
{
    if (pushdowninvertgradient && ib_pushdown && ih_downbkbmp)
        fillrect(rt::ULong(hdc), winrect, ih_downbkbmp.get());
    else
        fillrect(rt::ULong(hdc), winrect, ih_bkbmp.get());
}

void uo_gradientfillbutton::of_destroyrc()
{
    drawnpushbutton::of_destroyrc();
    // Cleared like the icons, so that no freed brush is used again.
    ih_downbkbmp.reset();
    ih_bkbmp.reset();
}

// ---- set-up -----------------------------------------------------------------

void uo_gradientfillbutton::of_init_draw(const rt::String& picname)
{
    loadIcons(picname);
    of_loadbkbmp();
    of_paint();
}
