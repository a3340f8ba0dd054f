/*
 * A check box on `skinnedbox`: it picks the strip cell from the check state and the look, advances
 * the state when a click is posted, and on Tab moves the focus to the control whose tab order is
 * ten higher, or else to the one at 10.
 */
#include "controls/skinned/uo_xpcheckbox.h"

#include "app/declarations.h"
#include "core/numbers.h"

namespace {

using rt::Boolean;
using rt::Integer;
using rt::Long;
using rt::String;
using rt::ULong;

// The BitBlt raster operation that copies the source as it is.
constexpr ULong srccopy = 13369376;

} // namespace

uo_xpcheckbox::uo_xpcheckbox(std::string name) : skinnedbox(std::move(name), "userobject", 0)
{
    Width = 457;
    Height = 100;
    resbmp = "RESOURCE_XP_Checkbox";
    bindUserEvent("setfocus", rt::wm::SETFOCUS, [this](const rt::MessageArgs&) { return setfocus(); });
}

uo_xpcheckbox::~uo_xpcheckbox() = default;

rt::Long uo_xpcheckbox::ue_enable(Boolean)
{
    postPaint();
    return 0;
}

// ---- painting ---------------------------------------------------------------

void uo_xpcheckbox::of_drawxpstyle(Long hdc)
{
    // Cells 0-3 are unchecked, 4-7 checked and 8-11 indeterminate, each as normal, hover, pressed
    // and disabled. Checked and pressed gives 4+2 = 6, so the copy starts at x 78. `thirdstate`
    // without `checked` shows as unchecked.
    Integer cell = (checked && thirdstate) ? 8 : checked ? 4 : 0;
    if (!Enabled)
        cell += 3;
    else if (ib_pushdown)
        cell += 2;
    else if (ib_captured)
        cell += 1;
    bitblt(ULong(hdc), ULong(boxrect.left), ULong(boxrect.top), boxpiclength, boxpiclength, ULong(il_bkdc),
           ULong(cell * boxpiclength), 0, srccopy);
}

void uo_xpcheckbox::of_drawfocusrect(Long)
{
    // The frame ends two pixels beyond the caption's far end.
    drawCaptionFocus(2);
}

// ---- mouse, keyboard and focus ---------------------------------------------

rt::Long uo_xpcheckbox::ue_lbuttondown(ULong, Integer, Integer)
{
    // Only marks the press; `clicked` comes from `releasePress` on the release.
    ib_pushdown = true;
    of_paint();
    SetFocus();
    return 0;
}

rt::Long uo_xpcheckbox::clicked()
{
    of_setchecked();
    return 0;
}

rt::Long uo_xpcheckbox::ue_keydown(ULong key, ULong keyflags)
{
    if (pressByKey(key, keyflags))
        return 1;
    // Asks whether Tab is held now, whatever `key` is.
    if (keyDown(vk_tab)) {
        // Shift+Tab moves forward too; the runtime's own Tab handling does
        // not move the focus a second time.
        of_focusonnextcon();
        return 1;
    }
    return 0;
}

rt::Long uo_xpcheckbox::setfocus()
{
    focused_ = true;
    SetRedraw(true);
    return 0;
}

rt::Long uo_xpcheckbox::getfocus()
{
    postPaint();
    return 0;
}

// ---- state and focus order -------------------------------------------------

void uo_xpcheckbox::of_setchecked()
{
    // With `threestate`: unchecked, then checked, then indeterminate, then unchecked.
    if (!threestate) {
        checked = !checked;
    } else if (checked && thirdstate) {
        thirdstate = false;
        checked = false;
    } else if (checked) {
        thirdstate = true;
    } else {
        thirdstate = false;
        checked = true;
    }
    of_paint();
}

void uo_xpcheckbox::of_focusonnextcon()
{
    // Tab order 20 looks for 30 first.
    const Integer wanted = Integer(TabOrder + 10);
    rt::Window* win = of_getparentwin();
    if (!win)
        return;
    // Only the window's own controls count; shapes never take the focus.
    auto takesPart = [](const rt::DragObject* c) {
        if (!c)
            return false;
        switch (c->TypeOf()) {
        case rt::ObjectType::Line:
        case rt::ObjectType::Oval:
        case rt::ObjectType::Rectangle:
        case rt::ObjectType::RoundRectangle: return false;
        default: return true;
        }
    };
    // The next control first, then the one at 10 as a wrap; the first match in `Control` order
    // wins, and with none the focus stays.
    for (Integer target : {wanted, Integer(10)})
        for (rt::DragObject* c : win->Control)
            if (takesPart(c) && c->TabOrder == target) {
                c->SetFocus();
                return;
            }
}
