/*
 * Keeps one tip window for many controls and relays mouse moves to it. The first call to
 * controlregister makes the window, with the look set by tipstyle at that moment. Each later call
 * either brings an already registered control's tool up to date or adds a new tool with a fresh
 * text block. registered_ holds each tool's handle, id, block, text and rect, so that updates can
 * compare against them and the C++ destructor can free every block.
 */
#include "controls/splitbar_tooltip/uo_tooltip.h"

#include "core/numbers.h"
#include "core/text.h"

using namespace tooltip_api;

namespace {

constexpr ULong applicationInstance = 0;
// The balloon look: TTS_BALLOON (64) together with bit 4.
constexpr ULong balloonStyle = 68;

// The block has room for tiptext_bytes plus a terminator, so a tip cut to tiptext_bytes fits; the
// caller owns the block and must localfree it.
Long newTextBlock(const rt::String& text)
{
    Long block = localalloc(0, tiptext_bytes + 1);
    lstrcpy(block, text);
    return block;
}

} // namespace

uo_tooltip::uo_tooltip() : rt::Object("uo_tooltip", "nonvisualobject")
{
    bindEvent("constructor", [this] { return constructor(); });
    bindEvent("destructor", [this] { return destructor(); });
    rt::runHandler(this, "constructor", [this] { return constructor(); });
}

uo_tooltip::~uo_tooltip()
{
    rt::runHandler(this, "destructor", [this] { return destructor(); });
    for (const Registered& tool : registered_)
        localfree(tool.textBlock);
}

rt::Long uo_tooltip::constructor()
{
    initcommoncontrols();
    return 0;
}

rt::Long uo_tooltip::destructor()
{
    // The handler can run twice, once by the event and once from ~uo_tooltip; destroyed_ lets only
    // the first call destroy the window.
    if (!destroyed_) {
        destroyed_ = true;
        destroywindow(hwndtt);
    }
    return 0;
}

rt::Integer uo_tooltip::controlregister(rt::DragObject* controlobject, const rt::String& tip, rt::Integer flag)
{
    // tipstyle is read only here, so changing it once the window exists changes nothing.
    if (hwndtt <= 0) {
        const ULong style = tipstyle == style_balloontip ? balloonStyle : tts_noprefix;
        hwndtt = createwindowexa(ws_ex_topmost, tooltips_class, 0, style, cw_usedefault, cw_usedefault,
                                 cw_usedefault, cw_usedefault, 0, 0, applicationInstance, 0);
    }
    rt::checked(controlobject, "controlobject");
    const Long hwnd = Long(controlobject->Handle());
    const rt::String text = rt::Left(tip, tiptext_bytes);
    tag_rect lrect;
    lrect.right = rt::UnitsToPixels(controlobject->Width, rt::XUnitsToPixels);
    lrect.bottom = rt::UnitsToPixels(controlobject->Height, rt::YUnitsToPixels);

    // A control is matched by its handle, so a repeat call updates its tool in place and returns
    // the id it already has.
    for (Registered& tool : registered_)
        if (tool.hwnd == hwnd) {
            update(tool, text, lrect);
            return rt::Integer(tool.id);
        }

    toolinfo record;
    record.cbsize = toolinfo_size;
    record.uflags = flag;
    record.hwnd = hwnd;
    record.hinstance = 0;
    record.uid = toolid;
    // The id advances before the add, so a refused add still uses one up. Example: with toolid 1
    // the tool gets uid 1, toolid becomes 2, and 1 is returned.
    ++toolid;
    record.lpsztext = newTextBlock(text);
    record.rect = lrect;
    if (tooltipmsg(hwndtt, ttm_addtool, 0, record) == 0) {
        // No tool came of it: its text goes at once, and the next call
        // tries again.
        localfree(record.lpsztext);
        return -1;
    }
    registered_.push_back(Registered{hwnd, toolid - 1, record.lpsztext, text, lrect});
    return rt::Integer(toolid - 1);
}

void uo_tooltip::update(Registered& tool, const rt::String& text, const tag_rect& rect)
{
    toolinfo record;
    record.cbsize = toolinfo_size;
    record.hwnd = tool.hwnd;
    record.uid = tool.id;
    if (text != tool.text) {
        // The new block is sent before the old one is freed, so the tip window never holds freed
        // text.
        Long block = newTextBlock(text);
        record.lpsztext = block;
        tooltipmsg(hwndtt, ttm_updatetiptext, 0, record);
        localfree(tool.textBlock);
        tool.textBlock = block;
        tool.text = text;
    }
    if (rect.right != tool.rect.right || rect.bottom != tool.rect.bottom) {
        record.rect = rect;
        tooltipmsg(hwndtt, ttm_newtoolrect, 0, record);
        tool.rect = rect;
    }
}

void uo_tooltip::showtip(rt::DragObject* controlobject)
{
    rt::checked(controlobject, "controlobject");
    // The move being handled is read from rt::message, so this only makes sense from inside a
    // mouse-move handler.
    msg m;
    m.hwnd = Long(controlobject->Handle());
    m.message = wm_mousemove;
    m.wparam = Long(rt::message.WordParm);
    m.lparam = rt::message.LongParm;
    relaymsg(hwndtt, ttm_relayevent, 0, m);
}
