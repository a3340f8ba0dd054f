#pragma once
// The "Edit Cover" step: the cover designer. The cover is the layout with
// its one row in `dw_1`; the buttons around it select and turn items, give
// the two covers a picture or a colour, save and open layout files, reset
// the cover, zoom it and show its print preview with rulers.
#include "controls/buttons/uo_imflatbutton.h"
#include "ui/ui.h"

class nvo_commdlg;

class tabpage_4 : public rt::UserObject {
public:
    // The zoom labels, green from their construction on.
    struct st_zoom_t : rt::StaticText {
        explicit st_zoom_t(std::string name);
        rt::Long constructor() override;
    };
    // Zoom of the print preview, 50 % at the left end, 500 % at the right.
    struct hsb_prezoom_t : rt::HScrollBar {
        explicit hsb_prezoom_t(tabpage_4& page);
        rt::Long moved(rt::Integer scrollpos) override;
        rt::Long lineleft() override;
        rt::Long lineright() override;
        tabpage_4& parent;
    };
    // Zoom of the design, 50 % at the top, 500 % at the bottom.
    struct vsb_zoom_t : rt::VScrollBar {
        explicit vsb_zoom_t(tabpage_4& page);
        rt::Long moved(rt::Integer scrollpos) override;
        rt::Long lineup() override;
        rt::Long linedown() override;
        tabpage_4& parent;
    };
    // The page's flat buttons: a handler each, reached through the page.
    struct button_t : uo_imflatbutton {
        button_t(tabpage_4& page, std::string name, const char* caption, const char* tip, rt::Integer taborder,
                 bool enabled);
        tabpage_4& parent;
    };
    struct cb_4_nextstep_t : button_t {
        explicit cb_4_nextstep_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    struct cb_4_reset_t : button_t {
        explicit cb_4_reset_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    struct cb_4_rotate_t : button_t {
        explicit cb_4_rotate_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    struct cb_4_save_t : button_t {
        explicit cb_4_save_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    struct cb_4_open_t : button_t {
        explicit cb_4_open_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    struct cb_4_saveas_t : button_t {
        explicit cb_4_saveas_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    struct cb_ruler_t : button_t {
        explicit cb_ruler_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    struct cb_preview_t : button_t {
        explicit cb_preview_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    // A cover side: its colour rectangle and its picture object.
    struct cover_side {
        const char* rectangle;
        const char* picture;
    };
    static const cover_side front, back;
    // "Cover Color" and "Back Color": a colour for one side.
    struct cb_color_t : button_t {
        cb_color_t(tabpage_4& page, std::string name, const char* caption, const char* tip, rt::Integer taborder,
                   const cover_side& side);
        rt::Long clicked() override;
        const cover_side& side;
    };
    // "Cover" and "Back Cover": a picture for one side.
    struct cb_picture_t : button_t {
        cb_picture_t(tabpage_4& page, std::string name, const char* caption, const char* tip, rt::Integer taborder,
                     const cover_side& side);
        rt::Long clicked() override;
        const cover_side& side;
    };
    struct cb_4_prop_t : button_t {
        explicit cb_4_prop_t(tabpage_4& page);
        rt::Long clicked() override;
    };
    // The cover: a click on a text item selects it.
    struct dw_1_t : rt::ReportControl {
        explicit dw_1_t(tabpage_4& page);
        rt::Long constructor() override;
        rt::Long clicked(rt::Integer xpos, rt::Integer ypos, rt::Long row, const rt::Dwo& dwo) override;
        rt::Long doubleclicked(rt::Integer xpos, rt::Integer ypos, rt::Long row, const rt::Dwo& dwo) override;
        rt::Long itemerror(rt::Long row, const rt::Dwo& dwo, const rt::String& data) override;
        tabpage_4& parent;
    };

    tabpage_4();

    // Controls, in creation order.
    st_zoom_t* st_prezoom = nullptr;
    hsb_prezoom_t* hsb_prezoom = nullptr;
    cb_4_nextstep_t* cb_4_nextstep = nullptr;
    cb_4_reset_t* cb_4_reset = nullptr;
    cb_4_rotate_t* cb_4_rotate = nullptr;
    cb_4_save_t* cb_4_save = nullptr;
    cb_4_open_t* cb_4_open = nullptr;
    cb_4_saveas_t* cb_4_saveas = nullptr;
    cb_ruler_t* cb_ruler = nullptr;
    cb_preview_t* cb_preview = nullptr;
    // Background colours of the back and front cover.
    cb_color_t* cb_4_bcolor = nullptr;
    cb_color_t* cb_4_ccolor = nullptr;
    // Background pictures of the back and front cover.
    cb_picture_t* cb_4_bckcvr = nullptr;
    cb_picture_t* cb_4_cvr = nullptr;
    cb_4_prop_t* cb_4_prop = nullptr;
    st_zoom_t* st_zoom = nullptr;
    vsb_zoom_t* vsb_zoom = nullptr;
    // The cover being designed: one layout with its single data row.
    dw_1_t* dw_1 = nullptr;
    rt::RoundRectangle* rr_6 = nullptr;
    rt::RoundRectangle* rr_16 = nullptr;

    void create() override;
    rt::Long constructor() override;

    // Records the attributes of the item named in the main window's
    // `ss_colobject`, with both cover backgrounds, in `sstr_properties`.
    void uf_snapshot();
    // The name a new layout file is offered under: the front title made
    // safe for a file name, ending in ".rvr".
    rt::String uf_layoutname();
    // Save and Save As once the dialog is set up: the save-name rule, the
    // save and the current layout file.
    void uf_saveas(nvo_commdlg& inv);
};
