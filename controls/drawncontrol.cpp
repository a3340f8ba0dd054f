/*
 * Supplies the behaviour shared by the drawn controls, for the three control types instantiated at
 * the end. bindMessages routes the chosen window messages to the ue_ handlers. trackPointer and
 * releasePress follow the mouse through capture, and pressFromKey and releaseFromKey do the same
 * for Space and Enter, all sharing ib_captured, ib_pushdown and pressKey_. A press clicks only at
 * its release: by mouse, releasePress posts clicked; by key, releaseFromKey triggers ue_lbuttonup.
 */
#include "controls/drawncontrol.h"

#include "app/declarations.h"
#include "core/object.h"
#include "win32/input_state.h"

namespace {
// SetCapture and GetCapture are declared for this file alone; releasecapture is not among them.
RT_EXTERNAL(rt::ULong, setcapture, SetCapture, (rt::ULong hwnd), (hwnd))
RT_EXTERNAL(rt::ULong, getcapture, GetCapture, (), ())
} // namespace

template <class Control>
void drawncontrol<Control>::bindMessages(unsigned which)
{
    using rt::MessageArgs;
    // Each bit of which binds its own group, so a control that leaves out msg_keys, say, gets no
    // ue_keydown or ue_keyup from these bindings.
    if (which & msg_mouse) {
        this->bindUserEvent("ue_lbuttondown", rt::wm::LBUTTONDOWN,
                            [this](const MessageArgs& a) { return ue_lbuttondown(a.flags, a.xpos, a.ypos); });
        this->bindUserEvent("ue_mousemove", rt::wm::MOUSEMOVE,
                            [this](const MessageArgs& a) { return ue_mousemove(a.flags, a.xpos, a.ypos); });
        this->bindUserEvent("ue_lbuttonup", rt::wm::LBUTTONUP,
                            [this](const MessageArgs& a) { return ue_lbuttonup(a.flags, a.xpos, a.ypos); });
    }
    if (which & msg_size)
        this->bindUserEvent("ue_size", rt::wm::SIZE,
                            [this](const MessageArgs& a) { return ue_size(a.sizetype, a.newwidth, a.newheight); });
    if (which & msg_keys) {
        this->bindUserEvent("ue_keydown", rt::wm::KEYDOWN,
                            [this](const MessageArgs& a) { return ue_keydown(a.key, a.flags); });
        this->bindUserEvent("ue_keyup", rt::wm::KEYUP, [this](const MessageArgs& a) { return ue_keyup(a.key, a.flags); });
    }
    if (which & msg_enable)
        this->bindUserEvent("ue_enable", rt::wm::ENABLE, [this](const MessageArgs& a) { return ue_enable(a.enable); });
}

// ---- pointer ------------------------------------------------------------------

template <class Control>
bool drawncontrol<Control>::pointerInside(rt::Integer xpos, rt::Integer ypos) const
{
    return !(xpos < 0 || ypos < 0 || xpos >= this->Width || ypos > this->Height);
}

template <class Control>
bool drawncontrol<Control>::leftButtonHeld()
{
    return rt::win32::keyIsDown(vk_lbutton);
}

template <class Control>
typename drawncontrol<Control>::Hover drawncontrol<Control>::trackPointer(bool inside, bool buttonHeld)
{
    // Capture keeps mouse moves coming after the pointer leaves, which is how the outside branch
    // sees the exit; a move inside while already captured changes nothing.
    if (inside) {
        if (getcapture() == this->Handle())
            return Hover::unchanged;
        setcapture(this->Handle());
        ib_captured = true;
        // Entering with the left button already held shows the button pressed at once.
        if (buttonHeld)
            ib_pushdown = true;
        of_paint();
        return Hover::entered;
    }
    // Outside moves with neither hover nor press do nothing; otherwise leaving cancels the hover
    // and any mouse or key press, so a later release clicks nothing.
    if (!ib_captured && !ib_pushdown)
        return Hover::unchanged;
    ib_captured = false;
    ib_pushdown = false;
    pressKey_ = 0;
    releasecapture();
    of_paint();
    return Hover::left;
}

template <class Control>
void drawncontrol<Control>::releasePress(rt::Integer xpos, rt::Integer ypos)
{
    // A release off the control clicks nothing, whatever moves came before.
    if (ib_pushdown && pointerInside(xpos, ypos))
        this->PostEvent("clicked");
    // The state is cleared and capture released whether or not a click was posted.
    ib_pushdown = false;
    pressKey_ = 0;
    ib_captured = false;
    releasecapture();
    of_paint();
}

// ---- keyboard -----------------------------------------------------------------

template <class Control>
typename drawncontrol<Control>::KeyPress drawncontrol<Control>::pressFromKey(rt::ULong key, rt::ULong keyflags)
{
    // The keys' state is read directly, so key can be any key while Space or Enter is down.
    const bool space = rt::win32::keyIsDown(vk_space);
    const bool enter = rt::win32::keyIsDown(vk_return);
    if (!space && !enter)
        return KeyPress::none;
    if (!ib_pushdown) {
        // An auto-repeated keydown never starts a press; for example, after leaving cancels a
        // press while Space is still held, its repeats do not press again.
        if (keyflags & kf_repeat)
            return KeyPress::repeated;
        ib_pushdown = true;
        // Another key that comes while Space or Enter is down presses too;
        // the held one's release ends the press.
        pressKey_ = key == rt::ULong(vk_space) || key == rt::ULong(vk_return) ? key
                    : space                                                  ? rt::ULong(vk_space)
                                                                             : rt::ULong(vk_return);
        of_paint();
        return KeyPress::pressed;
    }
    // While pressed, a keydown repaints only for a key other than a held one, e.g. A while Space
    // is down; Space's own repeats return held without painting.
    if ((space && key != rt::ULong(vk_space)) || (enter && key != rt::ULong(vk_return)))
        of_paint();
    return KeyPress::held;
}

template <class Control>
bool drawncontrol<Control>::releaseFromKey(rt::ULong key)
{
    // Only Space and Enter can release; any other key returns false.
    if (key != rt::ULong(vk_space) && key != rt::ULong(vk_return))
        return false;
    // Pressed by the mouse or by the other key: not this key's press.
    if (ib_pushdown && key != pressKey_)
        return false;
    pressKey_ = 0;
    // ue_lbuttonup is triggered before ib_pushdown is cleared, so it still sees the key's press;
    // with no press active it is triggered all the same.
    this->TriggerEvent("ue_lbuttonup");
    ib_pushdown = false;
    return true;
}

// ---- tip and posted calls -------------------------------------------------------

template <class Control>
void drawncontrol<Control>::relayTip(uo_tooltip& tooltip, rt::Integer tooltiptype)
{
    // Any type other than 1 or 2 shows no tip from here.
    if (tooltiptype != 1 && tooltiptype != 2)
        return;
    tooltip.tipstyle = tooltiptype == 1 ? uo_tooltip::style_normal : uo_tooltip::style_balloontip;
    // Asked on every move: the service keeps one tool per control and brings
    // its text up to date with the `Tag` of the moment.
    tooltip.controlregister(this, this->Tag, 0);
    tooltip.showtip(this);
}

template <class Control>
void drawncontrol<Control>::postCall(std::function<void(drawncontrol&)> call)
{
    // The posted call holds an object reference rather than the pointer, and runs only if that
    // reference still resolves to a drawncontrol.
    rt::PostedQueue::post([control = rt::ObjectRef(this), call = std::move(call)] {
        if (auto* self = control.as<drawncontrol>())
            call(*self);
    });
}

template <class Control>
void drawncontrol<Control>::postPaint()
{
    // Defers the repaint to the posted queue instead of painting during the current message.
    postCall([](drawncontrol& self) { self.of_paint(); });
}

// The members are defined in this file, so any other control type needs its own instantiation here
// to link.
template class drawncontrol<rt::CommandButton>;
template class drawncontrol<rt::UserObject>;
template class drawncontrol<rt::DropDownListBox>;
