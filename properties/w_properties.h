#pragma once
// The cover item properties dialog: a modal window that edits one text item
// of the cover in the designer on five pages (general, background, colour,
// font, position). It opens with the item's name as its parameter, keeps
// that name in its title, fills its controls from the cover when it opens,
// and writes them back with Apply or OK. The controls are the only copy of
// the edited values; the pickers of the pages change only their own page.
#include "controls/buttons/page_button.h"
#include "ui/ui.h"

class w_properties : public rt::Window {
public:
    // The dialog's buttons are flat buttons; each click runs one routine of
    // the page or of the window. Their captions are in the dialog's 9-point
    // Arial, as every text of the dialog, not in the drawn button's own face.
    using button_t = page_button<w_properties>;

    // "Gerneral": the item's name, border and alignment.
    struct tabpage_a_t : rt::UserObject {
        tabpage_a_t();
        void create() override;

        rt::DropDownListBox* ddlb_align = nullptr;
        rt::StaticText* st_3 = nullptr;
        rt::StaticText* st_2 = nullptr;
        rt::DropDownListBox* ddlb_border = nullptr;
        rt::SingleLineEdit* sle_name = nullptr;
        rt::StaticText* st_1 = nullptr;
    };

    // "Background": the front and back cover pictures.
    struct tabpage_b_t : rt::UserObject {
        using button_t = page_button<tabpage_b_t>;

        tabpage_b_t();
        void create() override;
        // A picture for the front or the back cover.
        void of_frontpicture();
        void of_backpicture();

        rt::StaticText* st_pic_back_path = nullptr;
        rt::StaticText* st_pic_front_path = nullptr;
        rt::Picture* p_back = nullptr;
        rt::Picture* p_front = nullptr;
        button_t* cb_b_back = nullptr;  // of_backpicture
        button_t* cb_b_front = nullptr; // of_frontpicture
    };

    // "Color": the background and frame colours of the front (left) and back
    // (right) colour rectangles, each shown on a swatch.
    struct tabpage_c_t : rt::UserObject {
        using button_t = page_button<tabpage_c_t>;

        tabpage_c_t();
        void create() override;
        // Shows a colour on a swatch: the colour as its background, its
        // decimal value as its text.
        static void of_setswatch(rt::StaticText* swatch, rt::Long color);
        // A colour for the front (left) or back (right) background or frame.
        void of_lbackcolor();
        void of_rbackcolor();
        void of_lfcolor();
        void of_rfcolor();
        // Asks for a colour and shows a confirmed one on the swatch.
        static void of_pickswatch(rt::StaticText* swatch);

        rt::StaticText* st_c_rbgc = nullptr;
        button_t* cb_c_rbackcolor = nullptr; // of_rbackcolor
        rt::StaticText* st_c_fc = nullptr;
        rt::StaticText* st_c_tc = nullptr;
        rt::StaticText* st_c_lbgc = nullptr;
        button_t* cb_c_rfcolor = nullptr;    // of_rfcolor
        button_t* cb_c_lfcolor = nullptr;    // of_lfcolor
        button_t* cb_c_lbackcolor = nullptr; // of_lbackcolor
    };

    // "Font": the item's text in its font, which is also where the text is
    // edited, and the font's values as text.
    struct tabpage_d_t : rt::UserObject {
        using button_t = page_button<tabpage_d_t>;

        tabpage_d_t();
        void create() override;
        // The sample's text colour, and its whole font through the font dialog.
        void of_textcolor();
        void of_font();

        rt::StaticText* st_und = nullptr;
        rt::StaticText* st_ita = nullptr;
        rt::StaticText* st_tc = nullptr;
        rt::StaticText* st_ts = nullptr;
        rt::StaticText* st_fn = nullptr;
        rt::StaticText* st_underline = nullptr;
        rt::StaticText* st_italic = nullptr;
        rt::StaticText* st_rgbcolor = nullptr;
        rt::StaticText* st_height = nullptr;
        rt::StaticText* st_facename = nullptr;
        button_t* cb_d_scolor = nullptr; // of_textcolor
        rt::MultiLineEdit* mle_font = nullptr;
        button_t* cb_d_font = nullptr; // of_font
    };

    // "Position": the item's rectangle and its two flags.
    struct tabpage_e_t : rt::UserObject {
        tabpage_e_t();
        void create() override;

        rt::SingleLineEdit* sle_height = nullptr;
        rt::SingleLineEdit* sle_width = nullptr;
        rt::SingleLineEdit* sle_y = nullptr;
        rt::SingleLineEdit* sle_x = nullptr;
        rt::CheckBox* cbx_p_move = nullptr;
        rt::CheckBox* cbx_p_resize = nullptr;
        rt::StaticText* st_7 = nullptr;
        rt::StaticText* st_6 = nullptr;
        rt::StaticText* st_5 = nullptr;
        rt::StaticText* st_4 = nullptr;
    };

    struct tab_1_t : rt::Tab {
        tab_1_t();
        void create() override;

        tabpage_a_t* tabpage_a = nullptr;
        tabpage_b_t* tabpage_b = nullptr;
        tabpage_c_t* tabpage_c = nullptr;
        tabpage_d_t* tabpage_d = nullptr;
        tabpage_e_t* tabpage_e = nullptr;
    };

    w_properties();

    button_t* cb_p_apply = nullptr;  // wf_apply
    button_t* cb_p_cancel = nullptr; // wf_cancel
    button_t* cb_p_ok = nullptr;     // wf_ok
    tab_1_t* tab_1 = nullptr;

    void create() override;
    rt::Long open() override;

    // Writes every value of the pages into the item, the colour rectangles
    // and the pictures of the cover.
    void wf_apply();
    // Apply, then close the dialog.
    void wf_ok();
    // Closes the dialog without writing anything.
    void wf_cancel();
    // The designer's cover, or null while there is none to edit.
    static rt::ReportControl* wf_cover();
};

// The window variable the dialog is opened through.
extern w_properties* w_properties;
