/*
 * Keeps one topmost tooltip window for the program's controls, made when the object is constructed
 * and destroyed once when it goes. addtip and addtool register a control as a tool: the record
 * goes into toolinfo_ at index id − 1, and its text goes into a fresh memory block kept in
 * ownedText_ under the same index. Later calls look the record up by id, refresh its window handle
 * and id, and send it to the tip window by address through tooltipmsg. Text blocks are freed when
 * replaced and in the destructor, after the window is gone.
 */
#include "controls/splitbar_tooltip/nvoc_tooltip.h"

#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/dialogs.h"

using namespace tooltip_api;

namespace {

// Windows made by the services need no module handle of the program's own.
constexpr ULong applicationInstance = 0;

} // namespace

nvoc_tooltip::nvoc_tooltip() : rt::Object("nvoc_tooltip", "nonvisualobject")
{
    // The runtime's constructor and destructor events are bound to these methods. The constructor
    // event is then run at once, so the tip window exists when construction ends.
    bindEvent("constructor", [this] { return constructor(); });
    bindEvent("destructor", [this] { return destructor(); });
    rt::runHandler(this, "constructor", [this] { return constructor(); });
}

nvoc_tooltip::~nvoc_tooltip()
{
    rt::runHandler(this, "destructor", [this] { return destructor(); });
    // The destructor handler has already destroyed the tip window, so no block is freed while the
    // window still points at it.
    for (Long block : ownedText_)
        if (block)
            localfree(block);
}

rt::Long nvoc_tooltip::constructor()
{
    initcommoncontrols();
    hwndtt = createwindowexa(ws_ex_topmost, tooltips_class, 0, tts_noprefix, cw_usedefault, cw_usedefault,
                             cw_usedefault, cw_usedefault, 0, 0, applicationInstance, 0);
    return 0;
}

rt::Long nvoc_tooltip::destructor()
{
    if (!destroyed_) {
        // The flag makes DestroyWindow run only once, even when the destructor event fires again,
        // as it does from the C++ destructor.
        destroyed_ = true;
        destroywindow(hwndtt);
    }
    return 0;
}

rt::Long nvoc_tooltip::textBlock(const rt::String& text, rt::Long bytes)
{
    // The block is one byte longer than the cut text so the closing zero fits: bytes 80 makes an
    // 81-byte block.
    Long block = localalloc(0, bytes + 1);
    lstrcpy(block, rt::Left(text, bytes));
    return block;
}

rt::Integer nvoc_tooltip::addtip(rt::DragObject* control, const rt::String& tiptext)
{
    return addtip(control, tiptext, 0);
}

rt::Integer nvoc_tooltip::addtip(rt::DragObject* control, const rt::String& tiptext, rt::Integer flags)
{
    return addtool(control, tiptext, flags);
}

rt::Integer nvoc_tooltip::addtool(rt::DragObject* control, const rt::String& tiptext, rt::Integer flags)
{
    rt::checked(control, "control");
    // The id is raised before use, so with toolid starting at 1 the first tool is 2. Element 0 of
    // both vectors stays zero, and its cbsize of 0 makes filledRecord reject id 1.
    ++toolid;
    const std::size_t id = std::size_t(toolid);
    if (toolinfo_.size() < id) {
        toolinfo_.resize(id);
        ownedText_.resize(id, 0);
    }
    toolinfo& record = toolinfo_[id - 1];
    record.cbsize = toolinfo_size;
    record.uflags = flags;
    record.hwnd = Long(control->Handle());
    record.hinstance = 0;
    record.uid = toolid;
    // The text block belongs to the tool from now on.
    if (ownedText_[id - 1])
        localfree(ownedText_[id - 1]);
    record.lpsztext = textBlock(tiptext, tiptext_bytes);
    ownedText_[id - 1] = record.lpsztext;
    record.rect.left = 0;
    record.rect.top = 0;
    // The tool spans the whole control, its size converted from units to pixels.
    record.rect.right = rt::UnitsToPixels(control->Width, rt::XUnitsToPixels);
    record.rect.bottom = rt::UnitsToPixels(control->Height, rt::YUnitsToPixels);
    // On refusal the id stays used and the block stays in ownedText_, to be freed with the
    // service.
    if (tooltipmsg(hwndtt, ttm_addtool, 0, record) == 0) {
        rt::MessageBox("Warning", "Register Tip window failed!", rt::Icon::StopSign, rt::Button::OK);
        return -1;
    }
    return rt::Integer(toolid);
}

void nvoc_tooltip::relaymsg(rt::DragObject* control)
{
    rt::checked(control, "control");
    msg m;
    // The record takes the runtime's current message parameters as the mouse move's wParam and
    // lParam; time and point stay zero.
    m.hwnd = Long(control->Handle());
    m.message = wm_mousemove;
    m.wparam = Long(rt::message.WordParm);
    m.lparam = rt::message.LongParm;
    tooltip_api::relaymsg(hwndtt, ttm_relayevent, 0, m);
}

void nvoc_tooltip::setfont(rt::Long hfont)
{
    rt::win32::SendMessageA(ULong(hwndtt), ULong(wm_setfont), ULong(hfont), 1);
}

void nvoc_tooltip::settipposition(rt::Integer x, rt::Integer y)
{
    rt::win32::SendMessageA(ULong(hwndtt), ULong(ttm_trackposition), 0, ULong(rt::to::Long(x, y)));
}

const nvoc_tooltip::toolinfo* nvoc_tooltip::toolrecord(rt::Long uid) const
{
    // Unlike filledRecord, this never throws and also returns the empty record of id 1.
    if (uid < 1 || std::size_t(uid) > toolinfo_.size())
        return nullptr;
    return &toolinfo_[std::size_t(uid) - 1];
}

nvoc_tooltip::toolinfo* nvoc_tooltip::filledRecord(rt::Long uid)
{
    if (uid < 1)
        throw rt::RuntimeError("Array boundary exceeded: tool id " + rt::to::String(uid));
    // An id never handed out names no tool of this service.
    if (std::size_t(uid) > toolinfo_.size())
        return nullptr;
    toolinfo& record = toolinfo_[std::size_t(uid) - 1];
    // A zero cbsize marks a slot that no tool was added to.
    return record.cbsize == 0 ? nullptr : &record;
}

nvoc_tooltip::toolinfo* nvoc_tooltip::controlRecord(rt::DragObject* control, rt::Long uid)
{
    toolinfo* record = filledRecord(uid);
    if (!record)
        return nullptr;
    rt::checked(control, "control");
    record->hwnd = Long(control->Handle());
    record->uid = uid;
    return record;
}

void nvoc_tooltip::settiptext(rt::DragObject* control, rt::Long uid, rt::Long tiptext)
{
    toolinfo* record = controlRecord(control, uid);
    if (!record)
        return;
    // ownedText_ is left as it was. The record now points at the caller's address, and the tool's
    // own block stays owned until it is replaced or freed at the end.
    record->lpsztext = tiptext;
    tooltipmsg(hwndtt, ttm_updatetiptext, 0, *record);
}

void nvoc_tooltip::settiptext(rt::DragObject* control, rt::Long uid, const rt::String& tiptext)
{
    // The id is checked first so that no block is made for an id that holds no tool.
    if (!filledRecord(uid))
        return;
    Long block = textBlock(tiptext, 255);
    settiptext(control, uid, block);
    // The new block replaces the tool's old one, so the record never keeps
    // the address of a block that was given back.
    Long& owned = ownedText_[std::size_t(uid) - 1];
    // The old block is freed only after the window has taken the new text.
    if (owned)
        localfree(owned);
    owned = block;
}

void nvoc_tooltip::settrack(rt::DragObject* control, rt::Integer uid, const rt::Nullable<rt::Boolean>& status)
{
    toolinfo* record = controlRecord(control, uid);
    if (!record)
        return;
    record->cbsize = toolinfo_size;
    // wParam 1 turns tracking on for the tool, 0 turns it off.
    tooltipmsg(hwndtt, ttm_trackactivate, status ? 1 : 0, *record);
}

void nvoc_tooltip::updatetiprect(rt::DragObject* control, rt::Long uid, rt::Long left, rt::Long top,
                                 rt::Long right, rt::Long bottom)
{
    toolinfo* record = controlRecord(control, uid);
    if (!record)
        return;
    record->rect = rect{left, top, right, bottom};
    tooltipmsg(hwndtt, ttm_newtoolrect, 0, *record);
}
