#pragma once
// What the two skinned boxes (uo_xpcheckbox, uo_xpradiobutton) share: a
// 13 x 13 box copied from a strip of "ButtonSkin.dll" and a caption drawn in
// a font of the control's own beside it, the layout of box and caption, and
// on the steps of `drawncontrol` the hover by capture, the tip, and the press
// and release by mouse, Space and Enter that post `clicked`.
#include "controls/drawncontrol.h"
#include "controls/splitbar_tooltip/uo_tooltip.h"
#include "ui/ui.h"
#include "win32/api.h"

// The boxes' declarations of Windows functions. GetDC, DeleteObject and
// ReleaseCapture are called through the application object's declarations
// instead (app/declarations.h).
struct skinnedbox_externals {
    using ULong = rt::ULong;
    using Long = rt::Long;
    using String = rt::String;

    RT_EXTERNAL(ULong, setbkmode, SetBkMode, (ULong hdc, ULong nbkmode), (hdc, Long(nbkmode)))
    RT_EXTERNAL(ULong, settextcolor, SetTextColor, (ULong hdc, ULong crcolor), (hdc, crcolor))
    RT_EXTERNAL(ULong, drawtext, DrawTextA,
                (ULong hdc, String lpstr, ULong ncount, rt::win32::RECT& lprect, ULong wformat),
                (hdc, lpstr, Long(ncount), lprect, wformat))
    RT_EXTERNAL(ULong, releasedc, ReleaseDC, (ULong hwnd, ULong hdc), (hwnd, hdc))
    RT_EXTERNAL(ULong, deletedc, DeleteDC, (ULong hdc), (hdc))
    RT_EXTERNAL(ULong, selectobject, SelectObject, (ULong hdc, ULong hobject), (hdc, hobject))
    RT_EXTERNAL(ULong, createcompatibledc, CreateCompatibleDC, (ULong hdc), (hdc))
    RT_EXTERNAL(ULong, bitblt, BitBlt,
                (ULong hdestdc, ULong xx, ULong yy, ULong nwidth, ULong nheight, ULong hsrcdc, ULong xsrc,
                 ULong ysrc, ULong dwrop),
                (hdestdc, Long(xx), Long(yy), Long(nwidth), Long(nheight), hsrcdc, Long(xsrc), Long(ysrc), dwrop))
    RT_EXTERNAL(ULong, createfontindirect, CreateFontIndirectA, (rt::win32::LOGFONTA& lplogfont), (lplogfont))
    RT_EXTERNAL(Long, loadlibrary, LoadLibraryA, (String& lplibfilename2), (lplibfilename2))
    RT_EXTERNAL(Long, freelibrary, FreeLibrary, (Long hinstance), (ULong(hinstance)))
    RT_EXTERNAL(ULong, loadimage, LoadImageA, (ULong hinst, String lpsz, ULong un1, ULong n1, ULong n2, ULong un2),
                (hinst, lpsz, un1, Long(n1), Long(n2), un2))
    RT_EXTERNAL(ULong, setcapture, SetCapture, (ULong hwnd), (hwnd))
    RT_EXTERNAL(ULong, getcapture, GetCapture, (), ())
    RT_EXTERNAL(ULong, getclientrect, GetClientRect, (ULong hwnd, rt::win32::RECT& lprect), (hwnd, lprect))
    RT_EXTERNAL(Long, muldiv, MulDiv, (Long nnumber, Long nnumerator, Long ndenominator),
                (nnumber, nnumerator, ndenominator))
    RT_EXTERNAL(ULong, getdevicecaps, GetDeviceCaps, (ULong hdc, ULong nindex), (hdc, Long(nindex)))
    RT_EXTERNAL(ULong, drawfocusrect, DrawFocusRect, (ULong hdc, rt::win32::RECT& lprect), (hdc, lprect))
    RT_EXTERNAL(ULong, gettextextentpoint32, GetTextExtentPoint32A,
                (ULong hdc, String& lpsz, ULong cbstring, rt::win32::SIZE& lpsize),
                (hdc, lpsz, Long(cbstring), lpsize))
};

// The ancestor of the two skinned boxes.
class skinnedbox : public drawncontrol<rt::UserObject>, protected skinnedbox_externals {
public:
    using tagrect = rt::win32::RECT;
    using tagsize = rt::win32::SIZE;
    using logfont = rt::win32::LOGFONTA;

    // `ancestor` is the ancestor name the control reports; `skinflags` the
    // load flags of its strip.
    skinnedbox(std::string name, std::string ancestor, rt::ULong skinflags);
    ~skinnedbox() override;

    // Settings, read when the drawing is initialised (creation, resize) or,
    // for the colours and states, at every paint.
    rt::Boolean checked = false;
    rt::Boolean lefttext = false;
    rt::Boolean righttoleft = false;
    rt::Boolean parentcolor = true;
    rt::String facename = "宋体";
    rt::Integer textsize = 9;
    rt::Boolean bold = false;
    rt::Boolean italic = false;
    rt::Boolean underline = false;
    rt::Boolean strikeout = false;
    rt::Long fontcolor = 0;
    // 0 no tooltip, 1 a standard tip, 2 a balloon tip; the tip text is `Tag`.
    rt::Integer tooltiptype = 0;
    rt::Boolean havefocusrect = true;

    rt::Long constructor() override;
    rt::Long destructor() override;

    // The control's window messages.
    rt::Long ue_paint(rt::ULong hdc) override;
    rt::Long ue_size(rt::ULong sizetype, rt::Integer newwidth, rt::Integer newheight) override;
    rt::Long ue_enable(rt::Boolean enable) override = 0;
    rt::Long ue_lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override = 0;
    rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_lbuttonup(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    rt::Long ue_keydown(rt::ULong key, rt::ULong keyflags) override = 0;
    rt::Long ue_keyup(rt::ULong key, rt::ULong keyflags) override;
    virtual rt::Long lostfocus();

    rt::Window* of_getparentwin() const;

    void of_init_draw();
    rt::Long of_createfont();
    void of_loadbkbmp();
    void of_destroyrc();
    void of_paint() override;
    // The box in the strip's cell of the check state and the look.
    virtual void of_drawxpstyle(rt::Long hdc) = 0;
    virtual void of_drawfocusrect(rt::Long hdc) = 0;

    // Drawing and interaction state: set by the control itself, read by the
    // painting (and by tests).
    rt::Long il_hfont = 0;
    rt::Long il_bkdc = -1;
    tagrect winrect;
    tagrect boxrect;
    tagrect textrect;
    tagsize lpsize;
    rt::String resbmp;
    uo_tooltip tooltip;
    static constexpr rt::Integer boxpiclength = 13;

protected:
    // The caption the control shows after each initialisation.
    virtual rt::String captionText() const = 0;
    // Space or Enter held: presses the control and raises `ue_lbuttondown`;
    // the auto-repeat of a key held since before is taken and does nothing.
    // False for any other key.
    bool pressByKey(rt::ULong key, rt::ULong keyflags);
    // The focus frame around the caption as the last paint measured it: one
    // pixel to spare at its near end, `farspare` at its far end, two above
    // and below.
    void drawCaptionFocus(rt::Integer farspare);
    // True while the key or mouse button is held down at this moment.
    static bool keyDown(rt::ULong vk);

    static constexpr rt::ULong vk_tab = 9;

    // The keyboard focus is on this control.
    rt::Boolean focused_ = false;

private:
    const rt::ULong skinflags_;
    // The strip bitmap selected into il_bkdc, deleted after the context.
    rt::win32::ScopedGdiObject skinbmp_;
};
