/*
 * Draggable bar between two sets of controls, horizontal or vertical depending on its shape at
 * construction. Controls are registered on the left/top or right/bottom side with of_register,
 * which also saves their position and size as reals in parallel vectors. While the left button is
 * held, mouse moves drag only the bar, clamped by of_getextremepoint so that no control shrinks
 * below ii_minobjectsize. On release, of_lbuttonup applies the whole offset to the saved geometry:
 * it resizes the near side and moves and shrinks the far side. The bar holds the mouse capture
 * from the first drag move until endDrag or the button release.
 */
#include "controls/splitbar_tooltip/u_lbs_stsplitbar.h"

#include <cmath>

#include "app/palette.h"
#include "core/environment.h"
#include "core/numbers.h"
#include "core/text.h"
#include "win32/input_state.h"
#include "win32/user32.h"

namespace {

// The colour of the bar at rest until the program gives it its own.
const rt::Long restColor = palette::kBlueViolet;

// Every list walk uses this to skip entries whose controls are no longer valid.
bool holdsObject(const rt::DragObject* o)
{
    return rt::IsValid(o);
}

bool contains(const std::vector<rt::DragObject*>& list, const rt::DragObject* o)
{
    for (const rt::DragObject* entry : list)
        if (holdsObject(entry) && entry == o)
            return true;
    return false;
}

// Narrows a Long to rt::Integer; coordinates and their sums are taken through it throughout.
rt::Integer i16(rt::Long v) { return rt::Integer(v); }

// Index of the 1-based arrays of the bar, as the vectors hold them.
template <class T>
T& at(std::vector<T>& v, int index)
{
    // Index 1 maps to element 0.
    return v[std::size_t(index - 1)];
}

} // namespace

u_lbs_stsplitbar::u_lbs_stsplitbar(std::string name) : rt::StaticText(std::move(name))
{
    // The look of a bar placed without settings of its own.
    Width = 535;
    Height = 20;
    BackColor = palette::kSkyBlue;
    FaceName = "System";
    Weight = 400;
}

// ---- construction and registration ---------------------------------------

rt::Long u_lbs_stsplitbar::constructor()
{
    // Support is decided once, here. Orientation comes from the bar's shape: the default 535 by 20
    // bar is horizontal with ii_barwidth 20, and a square bar counts as vertical.
    ib_supported = of_issupported();
    SetPosition(rt::ToTop);

    // Only one of the three parent pointers is set, chosen by the parent's type; pointerInParent
    // later picks whichever is valid.
    rt::Object* parent = GetParent();
    if (parent) {
        switch (parent->TypeOf()) {
        case rt::ObjectType::Window: iw_parent = dynamic_cast<rt::Window*>(parent); break;
        case rt::ObjectType::UserObject: iuo_parent = dynamic_cast<rt::UserObject*>(parent); break;
        case rt::ObjectType::Tab: itab_parent = dynamic_cast<rt::Tab*>(parent); break;
        default: break;
        }
    }

    // An unsupported bar is disabled, hidden and shrunk to nothing. ii_style and ii_barwidth are
    // not set for it, and of_register and the drag handlers check them before doing anything.
    if (!ib_supported) {
        Enabled = false;
        Visible = false;
        Resize(0, 0);
    } else if (Height >= Width) {
        ii_style = VERTICAL;
        PointerName = is_verticalpointer;
        ii_barwidth = i16(Width);
    } else {
        ii_style = HORIZONTAL;
        PointerName = is_horizontalpointer;
        ii_barwidth = i16(Height);
    }
    // The rest colour is applied last, replacing whatever BackColor the bar was placed with.
    BackColor = restColor;
    return 0;
}

rt::Boolean u_lbs_stsplitbar::of_issupported()
{
    rt::Environment env;
    rt::GetEnvironment(env);
    return env.OSType != rt::ostypes::Macintosh;
}

rt::Integer u_lbs_stsplitbar::of_register(rt::DragObject* control, rt::Integer position)
{
    // Each of these rejects returns -1 and adds nothing: an unset bar, an invalid control, a
    // position out of range, or a side across the bar's axis. That means LEFT or RIGHT for a
    // horizontal bar and ABOVE or BELOW for a vertical one. A control already registered on either
    // side is rejected too.
    if (ii_style < 0 || ii_barwidth < 0)
        return -1; // never set up
    if (!holdsObject(control))
        return -1;
    if (position < LEFT || position > BELOW)
        return -1;
    if (ii_style == HORIZONTAL && (position == LEFT || position == RIGHT))
        return -1;
    if (ii_style == VERTICAL && (position == ABOVE || position == BELOW))
        return -1;
    if (contains(idrg_lefttop, control) || contains(idrg_rightbottom, control))
        return -1;

    // Geometry is saved as reals at registration, and the drag works on these saved values, not on
    // the control's current ones.
    const rt::Real x = rt::Real(i16(control->X)), y = rt::Real(i16(control->Y));
    const rt::Real w = rt::Real(i16(control->Width)), h = rt::Real(i16(control->Height));
    if (position == LEFT || position == ABOVE) {
        idrg_lefttop.push_back(control);
        ir_lefttopx.push_back(x);
        ir_lefttopy.push_back(y);
        ir_lefttopwidth.push_back(w);
        ir_lefttopheight.push_back(h);
        // The bound counts follow the vector sizes and limit which controls of_redraw looks at.
        ii_lefttopbound = rt::Integer(idrg_lefttop.size());
    } else {
        idrg_rightbottom.push_back(control);
        ir_rightbottomx.push_back(x);
        ir_rightbottomy.push_back(y);
        ir_rightbottomwidth.push_back(w);
        ir_rightbottomheight.push_back(h);
        ii_rightbottombound = rt::Integer(idrg_rightbottom.size());
    }
    return 1;
}

rt::Integer u_lbs_stsplitbar::of_register(rt::DragObject* control, const rt::Nullable<rt::Integer>& position)
{
    if (position.IsNull())
        return -1;
    return of_register(control, position.value());
}

// Both sides and all their saved geometry are emptied together so the parallel vectors keep equal
// lengths.
rt::Integer u_lbs_stsplitbar::of_reset()
{
    ii_lefttopbound = 0;
    idrg_lefttop.clear();
    ir_lefttopx.clear();
    ir_lefttopy.clear();
    ir_lefttopwidth.clear();
    ir_lefttopheight.clear();
    ii_rightbottombound = 0;
    idrg_rightbottom.clear();
    ir_rightbottomx.clear();
    ir_rightbottomy.clear();
    ir_rightbottomwidth.clear();
    ir_rightbottomheight.clear();
    return 1;
}

rt::Integer u_lbs_stsplitbar::uf_possplitbar(rt::DragObject* control)
{
    if (!holdsObject(control))
        return 1;
    if (ii_style == HORIZONTAL) {
        idrg_posh = control;
        // This is the gap between the control's bottom edge and the bar, kept so of_lbuttonup can
        // put the bar back at that distance. A bar at Y 200 under a control at Y 50 with height
        // 140 gives 10.
        il_topspace = i16(i16(Y) - i16(i16(control->Y) + i16(control->Height)));
    } else if (ii_style == VERTICAL) {
        idrg_posv = control;
        il_leftspace = i16(i16(X) - i16(i16(control->X) + i16(control->Width)));
    }
    return 1;
}

// ---- setters ---------------------------------------------------------------

rt::Integer u_lbs_stsplitbar::of_setbarcolor(rt::Long color)
{
    // Negative colours are refused. The new colour shows at once and is restored when a drag is
    // released.
    if (color < 0)
        return -1;
    il_barcolor = color;
    BackColor = il_barcolor;
    return 1;
}

rt::Integer u_lbs_stsplitbar::of_setbarcolor(const rt::Nullable<rt::Long>& color)
{
    return color.IsNull() ? rt::Integer(-1) : of_setbarcolor(color.value());
}

rt::Integer u_lbs_stsplitbar::of_setbarmovecolor(rt::Long color)
{
    if (color < 0)
        return -1;
    // The move colour is only stored here; it is shown while the bar is dragged.
    il_barmovecolor = color;
    return 1;
}

rt::Integer u_lbs_stsplitbar::of_setbarmovecolor(const rt::Nullable<rt::Long>& color)
{
    return color.IsNull() ? rt::Integer(-1) : of_setbarmovecolor(color.value());
}

rt::Integer u_lbs_stsplitbar::of_setminobjectsize(rt::Integer size)
{
    if (size < 0)
        return -1;
    ii_minobjectsize = size;
    return 1;
}

rt::Integer u_lbs_stsplitbar::of_setminobjectsize(const rt::Nullable<rt::Integer>& size)
{
    return size.IsNull() ? rt::Integer(-1) : of_setminobjectsize(size.value());
}

rt::Integer u_lbs_stsplitbar::of_sethorizontalpointer(const rt::Nullable<rt::String>& icon)
{
    // A null or blank name is refused. The pointer changes at once only when the bar has this
    // orientation.
    if (icon.IsNull() || rt::Len(rt::Trim(icon.value())) == 0)
        return -1;
    is_horizontalpointer = icon.value();
    if (ii_style == HORIZONTAL)
        PointerName = is_horizontalpointer;
    return 1;
}

rt::Integer u_lbs_stsplitbar::of_setverticalpointer(const rt::Nullable<rt::String>& icon)
{
    if (icon.IsNull() || rt::Len(rt::Trim(icon.value())) == 0)
        return -1;
    is_verticalpointer = icon.value();
    if (ii_style == VERTICAL)
        PointerName = is_verticalpointer;
    return 1;
}

// ---- limits and saved geometry ---------------------------------------------

rt::Integer u_lbs_stsplitbar::of_getextremepoint(const rt::Nullable<rt::Integer>& extremetype) const
{
    // These are sentinels: a side with no valid control leaves extreme at one of them, and the
    // result is then -1.
    constexpr rt::Integer low_value = -16959, high_value = 16959;
    if (extremetype.IsNull())
        return -1;
    rt::Integer extreme = 0, limit = 0;
    switch (extremetype.value()) {
    case LEFTMOST:
    case TOPMOST: {
        const bool across = extremetype.value() == LEFTMOST;
        // The near limit is the largest X or Y among the left/top controls, plus ii_minobjectsize.
        // Controls at Y 10 and 40 with a minimum of 20 give 60.
        extreme = low_value;
        for (const rt::DragObject* o : idrg_lefttop) {
            if (!holdsObject(o))
                continue;
            rt::Integer edge = i16(across ? o->X : o->Y);
            if (edge > extreme)
                extreme = edge;
        }
        limit = i16(extreme + ii_minobjectsize);
        break;
    }
    case RIGHTMOST:
    case BOTTOMMOST: {
        const bool across = extremetype.value() == RIGHTMOST;
        // The far limit is the smallest right or bottom edge among the right/bottom controls, less
        // the bar's width and the minimum. Bottoms at 300 and 250, with width 5 and minimum 20,
        // give 225.
        extreme = high_value;
        for (const rt::DragObject* o : idrg_rightbottom) {
            if (!holdsObject(o))
                continue;
            rt::Integer edge = across ? i16(i16(o->X) + i16(o->Width)) : i16(i16(o->Y) + i16(o->Height));
            if (edge < extreme)
                extreme = edge;
        }
        limit = i16(extreme - i16(ii_barwidth + ii_minobjectsize));
        break;
    }
    default:
        return -1;
    }
    if (extreme == low_value || extreme == high_value)
        return -1; // nothing bounds that side
    return limit;
}

rt::Integer u_lbs_stsplitbar::of_updateobjectdata()
{
    // A saved value is replaced by the control's current one only when they differ by more than
    // ii_rounding. With ii_rounding 1 and a saved 120, a current 121 keeps 120, while a current
    // 125 replaces it.
    auto refresh = [this](rt::Real& saved, rt::Long current) {
        const rt::Real now = rt::Real(i16(current));
        if (std::abs(saved - now) > rt::Real(ii_rounding))
            saved = now;
    };
    const int lefttop = int(idrg_lefttop.size());
    for (int i = 1; i <= lefttop; ++i) {
        rt::DragObject* o = at(idrg_lefttop, i);
        if (!holdsObject(o))
            continue;
        refresh(at(ir_lefttopx, i), o->X);
        refresh(at(ir_lefttopy, i), o->Y);
        refresh(at(ir_lefttopwidth, i), o->Width);
        refresh(at(ir_lefttopheight, i), o->Height);
    }
    const int rightbottom = int(idrg_rightbottom.size());
    for (int i = 1; i <= rightbottom; ++i) {
        rt::DragObject* o = at(idrg_rightbottom, i);
        if (!holdsObject(o))
            continue;
        refresh(at(ir_rightbottomx, i), o->X);
        refresh(at(ir_rightbottomy, i), o->Y);
        refresh(at(ir_rightbottomwidth, i), o->Width);
        refresh(at(ir_rightbottomheight, i), o->Height);
    }
    return 1;
}

// ---- dragging --------------------------------------------------------------

rt::Long u_lbs_stsplitbar::mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    // A move drags the bar only while the left button is down; with the button up it does nothing.
    if (rt::win32::keyIsDown(1)) // the left mouse button
        of_mousemove(flags, xpos, ypos);
    return 0;
}

rt::Long u_lbs_stsplitbar::lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    // restColor is set first, and of_lbuttonup overrides it with il_barcolor whenever it gets past
    // its checks.
    BackColor = restColor;
    of_lbuttonup(flags, xpos, ypos);
    // The button is up: the bar lets the pointer go even when the release
    // could not end the drag (its sides were emptied meanwhile).
    if (rt::win32::GetCapture() == Handle())
        rt::win32::ReleaseCapture();
    return 0;
}

bool u_lbs_stsplitbar::bothSidesRegistered() const
{
    // Dragging needs at least one entry on each side; entries are not checked for validity here.
    return !idrg_lefttop.empty() && !idrg_rightbottom.empty();
}

bool u_lbs_stsplitbar::pointerInParent(rt::Integer& x, rt::Integer& y) const
{
    const rt::Visual* parent = nullptr;
    // A valid user object parent is preferred, then a tab, then a window. With none, the pointer
    // cannot be read and the drag step fails.
    if (rt::IsValid(iuo_parent))
        parent = iuo_parent;
    else if (rt::IsValid(itab_parent))
        parent = itab_parent;
    else if (rt::IsValid(iw_parent))
        parent = iw_parent;
    if (!parent)
        return false;
    x = parent->PointerX();
    y = parent->PointerY();
    return true;
}

void u_lbs_stsplitbar::clamp(rt::Integer& x, rt::Integer& y) const
{
    // The pointer is clamped only along the bar's axis, between the two limits from
    // of_getextremepoint.
    if (ii_style == HORIZONTAL) {
        const rt::Integer miny = of_getextremepoint(TOPMOST);
        const rt::Integer maxy = of_getextremepoint(BOTTOMMOST);
        if (y < miny)
            y = miny;
        else if (y > maxy)
            y = maxy;
    } else if (ii_style == VERTICAL) {
        const rt::Integer minx = of_getextremepoint(LEFTMOST);
        const rt::Integer maxx = of_getextremepoint(RIGHTMOST);
        if (x < minx)
            x = minx;
        else if (x > maxx)
            x = maxx;
    }
}

void u_lbs_stsplitbar::endDrag()
{
    // Resetting both values to UNITIALIZED makes the next drag move start a new drag.
    ii_prevpositionx = UNITIALIZED;
    ii_prevpositiony = UNITIALIZED;
    if (rt::win32::GetCapture() == Handle())
        rt::win32::ReleaseCapture();
}

rt::Integer u_lbs_stsplitbar::of_mousemove(rt::ULong, rt::Integer, rt::Integer)
{
    if (ii_style < 0)
        return -1;
    if (!bothSidesRegistered())
        return -1;
    SetPosition(rt::ToTop);
    // The first move of a drag saves the bar's start position, and the release measures the whole
    // offset from it.
    if (ii_prevpositionx == UNITIALIZED || ii_prevpositiony == UNITIALIZED) {
        // A drag begins. The bar holds the pointer until the release, so a
        // fast drag that leaves its narrow strip still reaches it, and so
        // does the release wherever it happens.
        ii_prevpositionx = i16(X);
        ii_prevpositiony = i16(Y);
        if (Handle())
            rt::win32::SetCapture(Handle());
    }
    // This is the bar's rectangle before this move, which of_redraw uses to find the controls the
    // bar leaves.
    const rt::Integer prevx = i16(X), prevwidth = i16(Width), prevy = i16(Y), prevheight = i16(Height);

    rt::Integer pointerx = 0, pointery = 0;
    if (!pointerInParent(pointerx, pointery))
        return -1;
    clamp(pointerx, pointery);

    // Only the bar moves during the drag; the controls change on release.
    BackColor = il_barmovecolor;
    if (ii_style == HORIZONTAL) {
        Y = pointery;
        Height = ii_barwidth;
        // Controls are repainted only when ib_performredraw is set and the bar actually moved
        // along its axis.
        if (ib_performredraw && prevy != i16(Y))
            of_redraw(prevx, prevwidth, prevy, prevheight);
    } else if (ii_style == VERTICAL) {
        X = pointerx;
        Width = ii_barwidth;
        if (ib_performredraw && prevx != i16(X))
            of_redraw(prevx, prevwidth, prevy, prevheight);
    }
    return 1;
}

rt::Integer u_lbs_stsplitbar::of_lbuttonup(rt::ULong, rt::Integer, rt::Integer)
{
    if (ii_style < 0 || ii_barwidth < 0)
        return -1;
    if (!bothSidesRegistered())
        return -1;
    SetPosition(rt::ToTop);
    BackColor = il_barcolor;
    // Without a saved start position there is no drag to finish, so nothing moves; lbuttonup still
    // releases the capture.
    if (ii_prevpositionx == UNITIALIZED || ii_prevpositiony == UNITIALIZED)
        return 0; // a click without a drag

    rt::Integer pointerx = 0, pointery = 0;
    if (!pointerInParent(pointerx, pointery)) {
        endDrag();
        return -1;
    }
    clamp(pointerx, pointery);
    // This is the offset of the whole drag, from the start position to the clamped release point.
    const rt::Integer deltax = i16(pointerx - ii_prevpositionx);
    const rt::Integer deltay = i16(pointery - ii_prevpositiony);

    // Saved geometry is refreshed first, so controls that other code moved by more than
    // ii_rounding are taken from where they are now.
    of_updateobjectdata();

    // The saved reals follow the drag; each control gets them cut to whole
    // units (toward zero), the dimensions the drag leaves alone included.
    auto whole = [](rt::Real v) { return rt::to::Integer(v); };
    // Near-side controls grow by the offset, and far-side ones move by it and shrink by as much,
    // so their shared edge follows the bar. A drag from Y 200 released at 230 gives 30: a top
    // control 180 high becomes 210, and a bottom control at Y 225, 300 high, moves to 255 and
    // becomes 270.
    if (ii_style == HORIZONTAL) {
        Y = pointery;
        Height = ii_barwidth;
        for (int i = 1; i <= int(idrg_lefttop.size()); ++i) {
            rt::DragObject* o = at(idrg_lefttop, i);
            if (!holdsObject(o))
                continue;
            at(ir_lefttopheight, i) += rt::Real(deltay);
            o->Resize(whole(at(ir_lefttopwidth, i)), whole(at(ir_lefttopheight, i)));
        }
        for (int i = 1; i <= int(idrg_rightbottom.size()); ++i) {
            rt::DragObject* o = at(idrg_rightbottom, i);
            if (!holdsObject(o))
                continue;
            at(ir_rightbottomy, i) += rt::Real(deltay);
            at(ir_rightbottomheight, i) -= rt::Real(deltay);
            o->Move(whole(at(ir_rightbottomx, i)), whole(at(ir_rightbottomy, i)));
            o->Resize(whole(at(ir_rightbottomwidth, i)), whole(at(ir_rightbottomheight, i)));
        }
        // When uf_possplitbar named a control, the bar is placed again at the saved gap below that
        // control's bottom edge, read after that control may have been resized.
        if (holdsObject(idrg_posh))
            Y = i16(i16(idrg_posh->Y) + i16(idrg_posh->Height) + il_topspace);
    } else if (ii_style == VERTICAL) {
        X = pointerx;
        Width = ii_barwidth;
        for (int i = 1; i <= int(idrg_lefttop.size()); ++i) {
            rt::DragObject* o = at(idrg_lefttop, i);
            if (!holdsObject(o))
                continue;
            at(ir_lefttopwidth, i) += rt::Real(deltax);
            o->Resize(whole(at(ir_lefttopwidth, i)), whole(at(ir_lefttopheight, i)));
        }
        for (int i = 1; i <= int(idrg_rightbottom.size()); ++i) {
            rt::DragObject* o = at(idrg_rightbottom, i);
            if (!holdsObject(o))
                continue;
            at(ir_rightbottomx, i) += rt::Real(deltax);
            at(ir_rightbottomwidth, i) -= rt::Real(deltax);
            o->Move(whole(at(ir_rightbottomx, i)), whole(at(ir_rightbottomy, i)));
            o->Resize(whole(at(ir_rightbottomwidth, i)), whole(at(ir_rightbottomheight, i)));
        }
        if (holdsObject(idrg_posv))
            X = i16(i16(idrg_posv->X) + i16(idrg_posv->Width) + il_leftspace);
    }
    endDrag();
    return 1;
}

rt::Integer u_lbs_stsplitbar::of_redraw(rt::Integer prevx, rt::Integer prevwidth, rt::Integer prevy,
                                        rt::Integer prevheight)
{
    if (ii_style < 0 || ii_barwidth < 0)
        return -1;
    // The bar's previous span along its axis, far edge included, against
    // each registered control's span, far edge excluded.
    auto meets = [](long start, long length, long objStart, long objLength) {
        // A bar previously at Y 100, 5 high, meets a control at Y 50, 60 high, since 100 >= 50 and
        // 100 < 110. It does not meet one at Y 110.
        return (start >= objStart || start + length >= objStart) && start < objStart + objLength;
    };
    const bool horizontal = ii_style == HORIZONTAL;
    // A bar with neither orientation redraws nothing but still reports 1.
    if (!horizontal && ii_style != VERTICAL)
        return 1;
    for (auto* list : {&idrg_lefttop, &idrg_rightbottom}) {
        // Only the first bound entries of each side are looked at, and never more than the list
        // holds.
        const int bound = list == &idrg_lefttop ? ii_lefttopbound : ii_rightbottombound;
        for (int i = 1; i <= bound && i <= int(list->size()); ++i) {
            rt::DragObject* o = at(*list, i);
            if (!holdsObject(o))
                continue;
            const bool hit = horizontal ? meets(prevy, prevheight, i16(o->Y), i16(o->Height))
                                        : meets(prevx, prevwidth, i16(o->X), i16(o->Width));
            if (hit)
                o->SetRedraw(true);
        }
    }
    return 1;
}
