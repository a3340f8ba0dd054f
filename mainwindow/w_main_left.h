#pragma once
// The wizard's main window: a borderless window cut to its own shape, with
// the title band and caption buttons across its top, the step tabs in
// `tab_1` and the About bar at its foot. The pages reach one another through
// the global `w_main_left` and the class-wide variables below.
#include <memory>

#include "controls/buttons/uo_gradientfillbutton.h"
#include "controls/skinned/uo_xpradiobutton.h"
#include "controls/splitbar_tooltip/nvoc_tooltip.h"
#include "mainwindow/n_cst_easymove.h"
#include "mainwindow/tabpage_8.h"
#include "mainwindow/tabpage_9.h"
#include "mainwindow/uo_winsta.h"
#include "printing/tabpage_6.h"
#include "printing/u_sysinfo.h"
#include "services/n_printer.h"
#include "steps/designer/tabpage_4.h"
#include "steps/designer/tabpage_5.h"
#include "steps/input/tabpage_1.h"
#include "steps/input/tabpage_2.h"
#include "steps/input/tabpage_3.h"
#include "ui/ui.h"
#include "win32/declare.h"

class w_main_left : public rt::Window {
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
    // The About bar across the window's foot.
    struct cb_info_t : uo_gradientfillbutton {
        cb_info_t();
        rt::Long clicked() override;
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
    // The two caption buttons over the right end of the band.
    struct cb_halt_t : uo_gradientfillbutton {
        explicit cb_halt_t(w_main_left& window);
        rt::Long constructor() override;
        rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
        rt::Long clicked() override;
        w_main_left& parent;
    };
    struct cb_min_t : uo_gradientfillbutton {
        explicit cb_min_t(w_main_left& window);
        rt::Long constructor() override;
        rt::Long ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
        rt::Long clicked() override;
        w_main_left& parent;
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
    cb_info_t* cb_info = nullptr;
    cb_nextstep_t* cb_nextstep = nullptr;
    rt::GroupBox* gb_4_rb = nullptr;
    tab_1_t* tab_1 = nullptr;
    dw_5_t* dw_5 = nullptr;
    cb_halt_t* cb_halt = nullptr;
    cb_min_t* cb_min = nullptr;

    // Instance variables: the services live as long as the window.
    std::unique_ptr<n_printer> lnv_printer;
    std::unique_ptr<n_cst_easymove> inv_easymove;
    std::unique_ptr<uo_winsta> iuo_test;
    std::unique_ptr<nvoc_tooltip> tool_tip;
    // Disc type chosen on "Select style": 1 for 12 cm or DVD, 2 for 8 cm or card.
    rt::Integer ii_style = 0;
    // 1 for a DVD, 0 for a CD.
    rt::Integer ii_dvdcd = 0;
    // System family found by the print step's report: 2 NT, 1 9x, 0 other.
    rt::Long il_ostype = 0;
    rt::Boolean ib_painting = false;
    rt::Integer ii_pie = 0;
    rt::Integer i_handle = 0;

    // Class-wide variables, alive for the whole run.
    static rt::Integer si_oldindex;  // step left at the last change
    static rt::Integer si_newindex;  // current step
    static rt::String ss_path;       // folder in use by the steps
    static rt::String ss_subdir;     // sub-folder last entered on "Select Folder"
    static rt::String ss_tab_2_path; // last track-text export
    static rt::String ls_rtn;        // designer's print preview: "T" = off
    static rt::String ss_rule;       // designer's rulers: "T" = off
    static rt::String ss_colobject;  // cover item last clicked in the designer
    static rt::Integer si_i;
    static rt::String ss_sort;

    RT_EXTERNAL(rt::Long, animatewindow, AnimateWindow, (rt::Long hwnd, rt::Long dwtime, rt::Long dwflags),
                (hwnd, dwtime, dwflags))

    void create() override;
    void destroy() override;
    rt::Long open() override;
    rt::Long close() override;
    void ue_postopen() {}
    rt::Long ue_paint(rt::ULong hdc) override { return 0; }

private:
    // The band's press hands the window to the system's moving loop.
    rt::Long dw_5_lbottondown(const rt::MessageArgs& args);
    void prepare_pages();
};

// The window variable the main window is opened through.
extern w_main_left* w_main_left;
