#pragma once
// The wizard's main window: a borderless window cut to its own shape, with
// the title band and caption buttons across its top, the step tabs in
// `tab_1` and the About bar at its foot. The pages reach it and one another
// through the wizard it implements.
#include <memory>

#include "controls/buttons/page_button.h"
#include "controls/buttons/uo_gradientfillbutton.h"
#include "controls/skinned/uo_xpradiobutton.h"
#include "controls/splitbar_tooltip/nvoc_tooltip.h"
#include "mainwindow/n_cst_easymove.h"
#include "mainwindow/tabpage_9.h"
#include "mainwindow/uo_winsta.h"
#include "services/n_printer.h"
#include "services/u_sysinfo.h"
#include "steps/designer/tabpage_4.h"
#include "steps/designer/tabpage_5.h"
#include "steps/help/tabpage_8.h"
#include "steps/input/tabpage_1.h"
#include "steps/input/tabpage_2.h"
#include "steps/input/tabpage_3.h"
#include "steps/print/tabpage_6.h"
#include "ui/ui.h"
#include "win32/declare.h"
#include "wizard/wizard.h"

class w_main_left : public wizard {
public:
    // The zoom labels of the designer; hidden once the window has opened.
    struct st_tab_zoom_t : rt::StaticText {
        explicit st_tab_zoom_t(std::string name);
        rt::Long constructor() override;
    };
    // The colour/picture switch of "Edit Cover", shown on that step only.
    struct uo_4_col_t : uo_xpradiobutton {
        uo_4_col_t();
        rt::Long constructor() override;
        rt::Long clicked() override;
    };
    struct uo_4_pic_t : uo_xpradiobutton {
        uo_4_pic_t();
        rt::Long constructor() override;
        rt::Long clicked() override;
    };
    // The disc-type drop-down; choosing "2.音乐光盘" runs the music-tag test.
    struct ddlb_type_t : rt::DropDownListBox {
        ddlb_type_t();
        rt::Long selectionchanged(rt::Integer index) override;
    };
    // Moves to the step after the current one.
    struct cb_nextstep_t : rt::CommandButton {
        explicit cb_nextstep_t(w_main_left& window);
        rt::Long clicked() override;
        w_main_left& parent;
    };
    // The steps, one page each, in index order.
    struct tab_1_t : rt::Tab {
        tab_1_t();
        class tabpage_9* tabpage_9 = nullptr;
        class tabpage_1* tabpage_1 = nullptr;
        class tabpage_2* tabpage_2 = nullptr;
        class tabpage_3* tabpage_3 = nullptr;
        class tabpage_5* tabpage_5 = nullptr;
        class tabpage_4* tabpage_4 = nullptr;
        class tabpage_6* tabpage_6 = nullptr;
        class tabpage_8* tabpage_8 = nullptr;

        void create() override;
        rt::Long constructor() override;
        rt::Long selectionchanging(rt::Integer oldindex, rt::Integer newindex) override;
        rt::Long selectionchanged(rt::Integer oldindex, rt::Integer newindex) override;
    };
    // The title band: a press anywhere on it drags the window.
    struct dw_5_t : rt::ReportControl {
        explicit dw_5_t(w_main_left& window);
        rt::Long itemchanged(rt::Long row, const rt::Dwo& dwo, const rt::String& data) override;
        w_main_left& parent;
    };
    // The two caption buttons over the right end of the band: icons alone,
    // their tips shown by the window's tip service.
    struct band_button_t : icon_button<w_main_left, uo_gradientfillbutton> {
        band_button_t(w_main_left& window, std::string name, void (w_main_left::*action)(), rt::String icon);
        rt::Long constructor() override;
        rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
    };

    w_main_left();
    ~w_main_left() override;

    // Controls, in creation order.
    u_sysinfo* uo_1 = nullptr;
    st_tab_zoom_t* st_tab_prezoom = nullptr;
    st_tab_zoom_t* st_tab_zoom = nullptr;
    uo_4_col_t* uo_4_col = nullptr;
    uo_4_pic_t* uo_4_pic = nullptr;
    ddlb_type_t* ddlb_type = nullptr;
    page_button<w_main_left, uo_gradientfillbutton>* cb_info = nullptr; // of_about, the bar across the foot
    cb_nextstep_t* cb_nextstep = nullptr;
    rt::GroupBox* gb_4_rb = nullptr;
    tab_1_t* tab_1 = nullptr;
    dw_5_t* dw_5 = nullptr;
    band_button_t* cb_halt = nullptr; // of_halt
    band_button_t* cb_min = nullptr;  // of_minimize

    // Instance variables: the services live as long as the window.
    std::unique_ptr<n_printer> lnv_printer;
    std::unique_ptr<n_cst_easymove> inv_easymove;
    std::unique_ptr<uo_winsta> iuo_test;
    std::unique_ptr<nvoc_tooltip> tool_tip;
    // System family found by the print step's report: 2 NT, 1 9x, 0 other.
    rt::Long il_ostype = 0;
    rt::Boolean ib_painting = false;
    rt::Integer ii_pie = 0;
    rt::Integer i_handle = 0;

    RT_EXTERNAL(rt::Long, animatewindow, AnimateWindow, (rt::Long hwnd, rt::Long dwtime, rt::Long dwflags),
                (hwnd, dwtime, dwflags))

    void create() override;
    void destroy() override;
    rt::Long open() override;
    rt::Long close() override;
    void ue_postopen() {}
    // The caption buttons' routines: end the application at once, minimise
    // the window.
    void of_halt();
    void of_minimize();
    // The About bar's routine: opens the about window.
    void of_about();
    rt::Long ue_paint(rt::ULong hdc) override { return 0; }

    // The wizard's door.
    void go_to(step s) override;
    rt::UserObject* page(step s) override;
    cover_texts texts() override;
    rt::ReportControl* cover() override;
    rt::String layout_file() override;
    void set_layout_file(const rt::String& path) override;
    rt::String temp_folder() override;
    u_sysinfo* system_information() override { return uo_1; }
    nvoc_tooltip* tooltips() override { return tool_tip.get(); }

    // The start window opens the main window when it is done; it cannot
    // name this window, so the program hands it the way here at start.
    static void follow_start_window();

private:
    // The band's press hands the window to the system's moving loop.
    rt::Long dw_5_lbottondown(const rt::MessageArgs& args);
    void prepare_pages();
};

// The window variable the main window is opened through.
extern w_main_left* w_main_left;
