/*
 * Radio button that takes its box from a strip of square cells, boxpiclength pixels wide. Painting
 * picks the cell from the check state and the pressed, hover or disabled state, and the mouse and
 * keyboard handlers set those states and repaint. Group membership is read from the parent
 * window's Control list. of_setchecked clears the other buttons there with the same rb_group, and
 * the arrow keys and Tab use findInGroup to step to the next or previous one, check it and post it
 * a clicked event.
 */
#include "controls/skinned/uo_xpradiobutton.h"

#include "app/declarations.h"
#include "core/numbers.h"

namespace {

using rt::Boolean;
using rt::Integer;
using rt::Long;
using rt::String;
using rt::ULong;

constexpr ULong lr_loadtransparent = 32, lr_loadmap3dcolors = 4096;
constexpr ULong srccopy = 13369376;
constexpr ULong vk_left = 37, vk_up = 38, vk_right = 39, vk_down = 40;

} // namespace

// Both load flags are passed to skinnedbox as one sum. The default name gives the class name
// "userobject", and any other name gives "uo_xpradiobutton".
uo_xpradiobutton::uo_xpradiobutton(std::string name)
    : skinnedbox(name, name == "uo_xpradiobutton" ? "userobject" : "uo_xpradiobutton",
                 lr_loadtransparent + lr_loadmap3dcolors)
{
    Width = 329;
    Height = 100;
    Text = "确定";
    resbmp = "RESOURCE_XP_RadioButtonNew";
}

uo_xpradiobutton::~uo_xpradiobutton() = default;

rt::Long uo_xpradiobutton::ue_enable(Boolean)
{
    SetRedraw(true);
    return 0;
}

// ---- painting ---------------------------------------------------------------

void uo_xpradiobutton::of_drawxpstyle(Long hdc)
{
    // The strip holds four unchecked cells, then four checked ones, each group in the order
    // normal, pressed, hover, disabled. Disabled outranks pressed, which outranks hover. With a
    // boxpiclength of 13, a checked button under the pointer gives x = 52 + 26 = 78.
    Integer x = checked ? 4 * boxpiclength : 0;
    if (!Enabled)
        x += 3 * boxpiclength;
    else if (ib_pushdown)
        x += boxpiclength;
    else if (ib_captured)
        x += 2 * boxpiclength;
    bitblt(ULong(hdc), ULong(boxrect.left), ULong(boxrect.top), boxpiclength, boxpiclength, ULong(il_bkdc), ULong(x), 0,
           srccopy);
}

void uo_xpradiobutton::of_drawfocusrect(Long)
{
    // The frame ends one pixel beyond the caption's far end.
    drawCaptionFocus(1);
}

// ---- mouse, keyboard and focus ---------------------------------------------

rt::Long uo_xpradiobutton::ue_lbuttondown(ULong, Integer, Integer)
{
    // The pressed flag is set before painting so of_paint draws the pressed cell; checking waits
    // for clicked.
    ib_pushdown = true;
    SetFocus();
    of_paint();
    return 0;
}

rt::Long uo_xpradiobutton::clicked()
{
    of_setchecked(true);
    return 0;
}

rt::Long uo_xpradiobutton::ue_keydown(ULong key, ULong keyflags)
{
    // Keys that pressByKey handles end here with 1, before the group keys are looked at.
    if (pressByKey(key, keyflags))
        return 1;
    uo_xpradiobutton* target = nullptr;
    if (key == vk_left || key == vk_up)
        target = of_findpriorrb();
    else if (key == vk_right || key == vk_down || key == vk_tab)
        target = of_findnextrb();
    else
        return 0;
    // The key is the group's: without another button of the group it does
    // nothing, and the runtime's own Tab handling does not move the focus.
    if (target) {
        target->SetFocus();
        target->of_setchecked(true);
        // The window reacts to the button that now shows as checked as it
        // does to a click on it.
        target->PostEvent("clicked");
    }
    return 1;
}

rt::Long uo_xpradiobutton::getfocus()
{
    // The flag is set before the redraw so the repaint sees the button as focused.
    focused_ = true;
    SetRedraw(true);
    return 0;
}

// ---- window and group ------------------------------------------------------

bool uo_xpradiobutton::isCandidate(const rt::DragObject* control) const
{
    // A candidate is a control with the same ancestor name that really is a uo_xpradiobutton,
    // which keeps the static casts in the group walks valid.
    return control && control->AncestorName() == AncestorName()
           && dynamic_cast<const uo_xpradiobutton*>(control) != nullptr;
}

uo_xpradiobutton* uo_xpradiobutton::findInGroup(bool forward) const
{
    rt::Window* li_win = of_getparentwin();
    if (!li_win)
        return nullptr;
    const std::vector<rt::DragObject*>& controls = li_win->Control;
    const int upper = int(controls.size());
    // This button's own place among the window's top-level controls; 0 for a
    // button on a tab page or inside another user object.
    int li_index = 0;
    for (int i = 1; i <= upper; ++i)
        if (controls[i - 1] && controls[i - 1]->ClassName() == ClassName()) {
            li_index = i;
            break;
        }
    // Indices are 1-based, skip li_index itself and wrap around. With five controls and li_index
    // 2, forward visits 3, 4, 5, 1 and backward visits 1, 5, 4, 3. With li_index 0, forward visits
    // 1 to 5 and backward visits 5 down to 1.
    std::vector<int> order;
    if (forward) {
        for (int i = li_index + 1; i <= upper; ++i)
            order.push_back(i);
        for (int i = 1; i <= li_index - 1; ++i)
            order.push_back(i);
    } else {
        for (int i = li_index - 1; i >= 1; --i)
            order.push_back(i);
        for (int i = upper; i >= li_index + 1; --i)
            order.push_back(i);
    }
    // The first candidate in that order with the same rb_group wins. The button itself is skipped,
    // so a group of one yields nullptr.
    for (int i : order) {
        rt::DragObject* c = controls[i - 1];
        if (!isCandidate(c) || c == this)
            continue;
        auto* rb = static_cast<uo_xpradiobutton*>(c);
        if (rb->rb_group == rb_group)
            return rb;
    }
    return nullptr;
}

uo_xpradiobutton* uo_xpradiobutton::of_findnextrb() const { return findInGroup(true); }
uo_xpradiobutton* uo_xpradiobutton::of_findpriorrb() const { return findInGroup(false); }

void uo_xpradiobutton::of_setchecked(Boolean ab_checked)
{
    checked = ab_checked;
    // Unchecking touches only this button; only checking walks the window to clear the rest of the
    // group.
    rt::Window* li_win = ab_checked ? of_getparentwin() : nullptr;
    if (li_win) {
        for (rt::DragObject* c : li_win->Control) {
            if (!isCandidate(c) || c == this)
                continue;
            auto* rb = static_cast<uo_xpradiobutton*>(c);
            if (rb->rb_group != rb_group)
                continue;
            // Each other member of the group is cleared and repainted directly rather than through
            // of_setchecked, so the walk does not recurse.
            rb->checked = false;
            rb->of_paint();
        }
    }
    of_paint();
}
