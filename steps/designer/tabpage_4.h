#pragma once
// The "Edit Cover" step: the cover designer. The cover is the layout with
// its one row in `dw_1`; the buttons around it select and turn items, give
// the two covers a picture or a colour, save and open layout files, reset
// the cover, zoom it and show its print preview with rulers.
#include "controls/buttons/page_button.h"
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
    using button_t = page_button<tabpage_4>;
    // A cover side: its colour rectangle and its picture object.
    struct cover_side {
        const char* rectangle;
        const char* picture;
    };
    static const cover_side front, back;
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
    button_t* cb_4_nextstep = nullptr; // of_nextstep
    button_t* cb_4_reset = nullptr;    // of_reset
    button_t* cb_4_rotate = nullptr;   // of_rotate
    button_t* cb_4_save = nullptr;     // of_save
    button_t* cb_4_open = nullptr;     // of_open
    button_t* cb_4_saveas = nullptr;   // of_saveas
    button_t* cb_ruler = nullptr;      // of_ruler
    button_t* cb_preview = nullptr;    // of_preview
    // Background colours of the back and front cover.
    button_t* cb_4_bcolor = nullptr; // of_backcolor
    button_t* cb_4_ccolor = nullptr; // of_frontcolor
    // Background pictures of the back and front cover.
    button_t* cb_4_bckcvr = nullptr; // of_backpicture
    button_t* cb_4_cvr = nullptr;    // of_frontpicture
    button_t* cb_4_prop = nullptr;   // of_properties
    st_zoom_t* st_zoom = nullptr;
    vsb_zoom_t* vsb_zoom = nullptr;
    // The cover being designed: one layout with its single data row.
    dw_1_t* dw_1 = nullptr;
    rt::RoundRectangle* rr_6 = nullptr;
    rt::RoundRectangle* rr_16 = nullptr;

    void create() override;
    rt::Long constructor() override;

    // The buttons' routines.
    // Next Step: on to "Print Cover".
    void of_nextstep();
    // Drops the cover with all its changes for the empty layout of the
    // chosen disc type.
    void of_reset();
    // "Char Vertical": the last item clicked, written top to bottom.
    void of_rotate();
    // Saves to the current layout file, or asks for one without it.
    void of_save();
    void of_open();
    void of_saveas();
    // Rulers and print preview, each on or off by turns.
    void of_ruler();
    void of_preview();
    // A colour for one cover side, in place of its picture.
    void of_backcolor();
    void of_frontcolor();
    // A picture for one cover side, in place of its colour.
    void of_backpicture();
    void of_frontpicture();
    // The properties dialog of the last item clicked.
    void of_properties();

    // Records the attributes of the item named in the main window's
    // `ss_colobject`, with both cover backgrounds, in `sstr_properties`.
    void uf_snapshot();
    // The name a new layout file is offered under: the front title made
    // safe for a file name, ending in ".rvr".
    rt::String uf_layoutname();
    // Save and Save As once the dialog is set up: the save-name rule, the
    // save and the current layout file.
    void uf_saveas(nvo_commdlg& inv);

private:
    void uf_color(const cover_side& side);
    void uf_picture(const cover_side& side);
};
