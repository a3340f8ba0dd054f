#pragma once
// The cover item properties dialog: a modal window that edits one text item
// of the cover in the designer on five pages (general, background, colour,
// font, position). It opens with the item's name as its parameter, keeps
// that name in its title, fills its controls from the cover when it opens,
// and writes them back with Apply or OK. The controls are the only copy of
// the edited values; the pickers of the pages change only their own page.
#include "controls/buttons/uo_imflatbutton.h"
#include "ui/ui.h"

class w_properties : public rt::Window {
public:
    // A button of the dialog. Its caption is in the dialog's 9-point Arial,
    // as every text of the dialog, not in the drawn button's own face.
    struct dialog_button : uo_imflatbutton {
        explicit dialog_button(std::string name);
    };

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
        struct cb_b_back_t : dialog_button {
            explicit cb_b_back_t(tabpage_b_t& page) : dialog_button("cb_b_back"), parent(page) {}
            rt::Long clicked() override;
            tabpage_b_t& parent;
        };
        struct cb_b_front_t : dialog_button {
            explicit cb_b_front_t(tabpage_b_t& page) : dialog_button("cb_b_front"), parent(page) {}
            rt::Long clicked() override;
            tabpage_b_t& parent;
        };

        tabpage_b_t();
        void create() override;

        rt::StaticText* st_pic_back_path = nullptr;
        rt::StaticText* st_pic_front_path = nullptr;
        rt::Picture* p_back = nullptr;
        rt::Picture* p_front = nullptr;
        cb_b_back_t* cb_b_back = nullptr;
        cb_b_front_t* cb_b_front = nullptr;
    };

    // "Color": the background and frame colours of the front (left) and back
    // (right) colour rectangles, each shown on a swatch.
    struct tabpage_c_t : rt::UserObject {
        struct cb_c_rbackcolor_t : dialog_button {
            explicit cb_c_rbackcolor_t(tabpage_c_t& page) : dialog_button("cb_c_rbackcolor"), parent(page) {}
            rt::Long clicked() override;
            tabpage_c_t& parent;
        };
        struct cb_c_rfcolor_t : dialog_button {
            explicit cb_c_rfcolor_t(tabpage_c_t& page) : dialog_button("cb_c_rfcolor"), parent(page) {}
            rt::Long clicked() override;
            tabpage_c_t& parent;
        };
        struct cb_c_lfcolor_t : dialog_button {
            explicit cb_c_lfcolor_t(tabpage_c_t& page) : dialog_button("cb_c_lfcolor"), parent(page) {}
            rt::Long clicked() override;
            tabpage_c_t& parent;
        };
        struct cb_c_lbackcolor_t : dialog_button {
            explicit cb_c_lbackcolor_t(tabpage_c_t& page) : dialog_button("cb_c_lbackcolor"), parent(page) {}
            rt::Long clicked() override;
            tabpage_c_t& parent;
        };

        tabpage_c_t();
        void create() override;
        // Shows a colour on a swatch: the colour as its background, its
        // decimal value as its text.
        static void of_setswatch(rt::StaticText* swatch, rt::Long color);

        rt::StaticText* st_c_rbgc = nullptr;
        cb_c_rbackcolor_t* cb_c_rbackcolor = nullptr;
        rt::StaticText* st_c_fc = nullptr;
        rt::StaticText* st_c_tc = nullptr;
        rt::StaticText* st_c_lbgc = nullptr;
        cb_c_rfcolor_t* cb_c_rfcolor = nullptr;
        cb_c_lfcolor_t* cb_c_lfcolor = nullptr;
        cb_c_lbackcolor_t* cb_c_lbackcolor = nullptr;
    };

    // "Font": the item's text in its font, which is also where the text is
    // edited, and the font's values as text.
    struct tabpage_d_t : rt::UserObject {
        struct cb_d_scolor_t : dialog_button {
            explicit cb_d_scolor_t(tabpage_d_t& page) : dialog_button("cb_d_scolor"), parent(page) {}
            rt::Long clicked() override;
            tabpage_d_t& parent;
        };
        struct cb_d_font_t : dialog_button {
            explicit cb_d_font_t(tabpage_d_t& page) : dialog_button("cb_d_font"), parent(page) {}
            rt::Long clicked() override;
            tabpage_d_t& parent;
        };

        tabpage_d_t();
        void create() override;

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
        cb_d_scolor_t* cb_d_scolor = nullptr;
        rt::MultiLineEdit* mle_font = nullptr;
        cb_d_font_t* cb_d_font = nullptr;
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

    struct cb_p_apply_t : dialog_button {
        explicit cb_p_apply_t(w_properties& window) : dialog_button("cb_p_apply"), parent(window) {}
        rt::Long clicked() override;
        w_properties& parent;
    };
    struct cb_p_cancel_t : dialog_button {
        explicit cb_p_cancel_t(w_properties& window) : dialog_button("cb_p_cancel"), parent(window) {}
        rt::Long clicked() override;
        w_properties& parent;
    };
    struct cb_p_ok_t : dialog_button {
        explicit cb_p_ok_t(w_properties& window) : dialog_button("cb_p_ok"), parent(window) {}
        rt::Long clicked() override;
        w_properties& parent;
    };

    w_properties();

    cb_p_apply_t* cb_p_apply = nullptr;
    cb_p_cancel_t* cb_p_cancel = nullptr;
    cb_p_ok_t* cb_p_ok = nullptr;
    tab_1_t* tab_1 = nullptr;

    void create() override;
    rt::Long open() override;

    // Writes every value of the pages into the item, the colour rectangles
    // and the pictures of the cover.
    void wf_apply();
    // The designer's cover, or null while there is none to edit.
    static rt::ReportControl* wf_cover();
};

// The window variable the dialog is opened through.
extern w_properties* w_properties;
