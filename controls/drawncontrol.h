#pragma once
// What the controls that draw themselves share, whatever control they stand
// on (a push button, a user object, a drop-down list): their mouse, size, key
// and enable messages bound to events, the hover held by pointer capture, the
// press by Space or Enter and its release, the click posted on release, the
// tip of a tooltip service, and calls posted to run after the current event.
#include <functional>

#include "controls/splitbar_tooltip/uo_tooltip.h"
#include "ui/ui.h"

template <class Control>
class drawncontrol : public Control {
public:
    using Control::Control;

    // The pointer is over the control, held by capture: hover.
    rt::Boolean ib_captured = false;
    // Pressed by the mouse, or by Space or Enter.
    rt::Boolean ib_pushdown = false;

    // Events of the control's window messages. Only those `bindMessages`
    // bound are raised, and a control that binds one handles it itself.
    virtual rt::Long ue_lbuttondown(rt::ULong /*flags*/, rt::Integer /*xpos*/, rt::Integer /*ypos*/) { return 0; }
    virtual rt::Long ue_mousemove(rt::ULong /*flags*/, rt::Integer /*xpos*/, rt::Integer /*ypos*/) { return 0; }
    virtual rt::Long ue_lbuttonup(rt::ULong /*flags*/, rt::Integer /*xpos*/, rt::Integer /*ypos*/) { return 0; }
    virtual rt::Long ue_size(rt::ULong /*sizetype*/, rt::Integer /*newwidth*/, rt::Integer /*newheight*/) { return 0; }
    virtual rt::Long ue_keydown(rt::ULong /*key*/, rt::ULong /*keyflags*/) { return 0; }
    virtual rt::Long ue_keyup(rt::ULong /*key*/, rt::ULong /*keyflags*/) { return 0; }
    virtual rt::Long ue_enable(rt::Boolean /*enable*/) { return 0; }

    // Draws the control as its state is now, on a DC of its own window.
    virtual void of_paint() = 0;

protected:
    // The messages `bindMessages` binds: the left button's press and release
    // and the mouse moves; the size; the key presses and releases; enabling.
    enum Messages : unsigned { msg_mouse = 1, msg_size = 2, msg_keys = 4, msg_enable = 8 };
    void bindMessages(unsigned which);

    // The hover test: the right edge is outside, the bottom edge inside.
    bool pointerInside(rt::Integer xpos, rt::Integer ypos) const;

    enum class Hover { unchanged, entered, left };
    // Hover by capture. Inside: unless the control holds the capture already,
    // it takes it, hovers, is pressed when `buttonHeld`, and repaints.
    // Outside: a hover or a press ends (both end together), the capture is
    // released and the control repaints. Holding the capture is what lets the
    // control see the pointer leave. A press needs no hover to end: when no
    // move came before it (the pointer stood still over the control while a
    // dialog was open and closed by a key) the control never hovered, and the
    // moves of the held button still reach it.
    Hover trackPointer(bool inside, bool buttonHeld);
    // The left mouse button is down at this moment.
    static bool leftButtonHeld();

    enum class KeyPress { none, pressed, held, repeated };
    // Space or Enter down: the first key down presses the control and
    // repaints; while it is pressed, only the other of the two keys repaints
    // (the auto-repeat of the held key does not). An auto-repeat
    // (`keyflags` with `kf_repeat`) never presses: a key held down since
    // before the control had the focus (on a message box that closed at
    // its press) is `repeated`, taken and otherwise ignored, so that its
    // release cannot click. `none` for any other key.
    KeyPress pressFromKey(rt::ULong key, rt::ULong keyflags);
    // The release of Space or Enter raises `ue_lbuttonup` at once and ends
    // the press, unless the mouse or the other of the two keys pressed the
    // control; false then, and for any other key.
    bool releaseFromKey(rt::ULong key);
    // The release of a press: posts `clicked` when the control is pressed and
    // the release is on it (a press cancelled by leaving arrives unpressed),
    // ends hover and press, releases the capture and repaints. The key that
    // releases a press by Space or Enter comes without a place: 0, 0.
    void releasePress(rt::Integer xpos = 0, rt::Integer ypos = 0);

    // The tip step of a mouse move: with `tooltiptype` 1 (standard) or 2
    // (balloon) the control stays registered with `tooltip` under its `Tag`
    // and the move is relayed; with any other type the service is untouched.
    void relayTip(uo_tooltip& tooltip, rt::Integer tooltiptype);

    // Runs `call` on the control after the current event, unless the control
    // is gone by then.
    void postCall(std::function<void(drawncontrol&)> call);
    void postPaint();

    static constexpr int vk_lbutton = 1, vk_return = 13, vk_space = 32;
    // The bit of the key flags that marks a key down as the auto-repeat of
    // a key that was down already.
    static constexpr rt::ULong kf_repeat = 0x40000000;

    // The key (Space or Enter) whose press pressed the control; 0 while
    // the control is not pressed by a key. A press that ends without a
    // click (the focus leaves) sets it back to 0.
    rt::ULong pressKey_ = 0;
};

extern template class drawncontrol<rt::CommandButton>;
extern template class drawncontrol<rt::UserObject>;
extern template class drawncontrol<rt::DropDownListBox>;
