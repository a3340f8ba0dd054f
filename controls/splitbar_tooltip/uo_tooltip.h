#pragma once
// Tip service of the drawn controls: a tip window made at the first
// registration; mouse moves are relayed to it.
//
// A control is registered once however often it asks; a later call with
// another text or after the control changed its size brings its tool up to
// date. The tip texts live in memory blocks that the service frees when it
// goes.
#include <vector>

#include "controls/splitbar_tooltip/tooltip_api.h"
#include "core/object.h"
#include "ui/ui.h"

class uo_tooltip : public rt::Object {
public:
    uo_tooltip();
    ~uo_tooltip() override;

    using tag_rect = tooltip_api::rect;
    using toolinfo = tooltip_api::toolinfo;
    using point = tooltip_api::point;
    using msg = tooltip_api::msg;

    static constexpr rt::Integer style_normal = 0;
    static constexpr rt::Integer style_balloontip = 1;
    static constexpr rt::Integer ttf_centertip = 2;
    static constexpr rt::Integer ttf_rtlreading = 4;
    static constexpr rt::Integer tts_balloon = 64;
    static constexpr rt::Long toolinfo_size = 40;

    // The look of the tip window when it is made: style_normal or
    // style_balloontip.
    rt::Integer tipstyle = 0;
    // The tip window; 0 or less while there is none.
    rt::Long hwndtt = 0;
    // The id the next new tool gets.
    rt::Long toolid = 1;

    virtual rt::Long constructor();
    virtual rt::Long destructor();

    // Registers the control as a tool spanning it with the first 80 bytes of
    // `tip`; its tool id, or -1 when the tip window refused it.
    rt::Integer controlregister(rt::DragObject* controlobject, const rt::String& tip, rt::Integer flag);
    // Hands the mouse move being handled to the tip window as the control's.
    void showtip(rt::DragObject* controlobject);

    // How many controls have a tool (tests).
    int registeredcount() const { return int(registered_.size()); }

private:
    struct Registered {
        rt::Long hwnd = 0;
        rt::Long id = 0;
        rt::Long textBlock = 0;
        rt::String text;
        tag_rect rect;
    };
    void update(Registered& tool, const rt::String& text, const tag_rect& rect);

    std::vector<Registered> registered_;
    bool destroyed_ = false;
};
