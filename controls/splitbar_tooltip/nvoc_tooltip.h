#pragma once
// Tooltip service: one tip window; controls register their tips with it and
// relay their mouse moves to it.
//
// Each tool's text lives in a memory block that the service owns: the tool
// record keeps the block's address for as long as the service lives, and the
// service frees every block when it goes.
#include <vector>

#include "controls/splitbar_tooltip/tooltip_api.h"
#include "core/object.h"
#include "ui/ui.h"

class nvoc_tooltip : public rt::Object {
public:
    nvoc_tooltip();
    ~nvoc_tooltip() override;

    using rect = tooltip_api::rect;
    using toolinfo = tooltip_api::toolinfo;
    using point = tooltip_api::point;
    using msg = tooltip_api::msg;

    // Tool flags, as the common controls number them.
    static constexpr rt::Integer ttf_centertip = 2;
    static constexpr rt::Integer ttf_rtlreading = 4;
    static constexpr rt::Integer ttf_subclass = 16;
    static constexpr rt::Integer ttf_track = 32;
    static constexpr rt::Integer ttf_absolute = 128;
    static constexpr rt::Integer ttf_transparent = 256;
    static constexpr rt::Integer ttf_di_setitem = -32768;

    // The tip window; 0 when it could not be made.
    rt::Long hwndtt = 0;
    // The last tool id handed out (the first one is 2).
    rt::Long toolid = 1;

    // Make and destroy the tip window.
    virtual rt::Long constructor();
    virtual rt::Long destructor();

    // Registers the control as a tool spanning it, with the first 80 bytes
    // of the text; the new tool id, or -1 (after a warning box) when the tip
    // window refuses it.
    rt::Integer addtip(rt::DragObject* control, const rt::String& tiptext);
    rt::Integer addtip(rt::DragObject* control, const rt::String& tiptext, rt::Integer flags);
    rt::Integer addtool(rt::DragObject* control, const rt::String& tiptext, rt::Integer flags);
    // Hands the mouse move being handled to the tip window as the control's.
    void relaymsg(rt::DragObject* control);
    void setfont(rt::Long hfont);
    // Moves a tracking tip to (x, y), screen pixels.
    void settipposition(rt::Integer x, rt::Integer y);
    // A new text for tool `uid`: at an address the caller keeps valid for
    // the call, or the first 255 bytes of a text.
    void settiptext(rt::DragObject* control, rt::Long uid, rt::Long tiptext);
    void settiptext(rt::DragObject* control, rt::Long uid, const rt::String& tiptext);
    void settrack(rt::DragObject* control, rt::Integer uid, const rt::Nullable<rt::Boolean>& status);
    // A new rectangle for tool `uid`, pixels in the control's client area.
    void updatetiprect(rt::DragObject* control, rt::Long uid, rt::Long left, rt::Long top, rt::Long right,
                       rt::Long bottom);

    // The record of tool `uid` (nullptr for an id never handed out).
    const toolinfo* toolrecord(rt::Long uid) const;

private:
    // The record of `uid` when it holds a tool; a uid below 1 is an error.
    toolinfo* filledRecord(rt::Long uid);
    // The same record, made out to `control` and `uid` for a message about
    // the tool (nullptr when `uid` holds no tool).
    toolinfo* controlRecord(rt::DragObject* control, rt::Long uid);
    // A new block holding the first `bytes` bytes of the text and a zero.
    static rt::Long textBlock(const rt::String& text, rt::Long bytes);

    std::vector<toolinfo> toolinfo_;  // element n: tool id n
    std::vector<rt::Long> ownedText_; // element n: the text block of tool n, 0 for none
    bool destroyed_ = false;
};
