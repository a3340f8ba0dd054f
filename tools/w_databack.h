#pragma once
// A sample window that tries out the report engine on the report d_heart:
// print preview, rulers, printing, the screen and preview zooms, and an edit
// that rebuilds the report's row, changes three of its objects and draws an
// arc straight onto the report control. Three skinned radio buttons sit in a
// group box beside it.
#include "controls/skinned/uo_xpradiobutton.h"
#include "ui/ui.h"
#include "win32/api.h"

class w_databack : public rt::Window {
public:
    template <class Base>
    struct handled : Base {
        handled(w_databack& window, const char* name, rt::Long (w_databack::*event)())
            : Base(name), parent(window), event_(event)
        {
        }
        w_databack& parent;

    protected:
        rt::Long (w_databack::*event_)();
    };
    struct button_t : handled<rt::CommandButton> {
        using handled::handled;
        rt::Long clicked() override { return (parent.*event_)(); }
    };
    struct edit_t : handled<rt::SingleLineEdit> {
        using handled::handled;
        rt::Long modified() override { return (parent.*event_)(); }
    };
    // Each radio button is a class of its own that only runs the inherited destroy.
    struct radio_t : uo_xpradiobutton {
        explicit radio_t(const char* name) : uo_xpradiobutton(name) {}
        void destroy() override { uo_xpradiobutton::destroy(); }
    };

    w_databack();

    RT_EXTERNAL(rt::ULong, arc, Arc,
                (rt::ULong hdc, rt::ULong x1, rt::ULong y1, rt::ULong x2, rt::ULong y2, rt::ULong x3, rt::ULong y3,
                 rt::ULong x4, rt::ULong y4),
                (hdc, rt::Long(x1), rt::Long(y1), rt::Long(x2), rt::Long(y2), rt::Long(x3), rt::Long(y3),
                 rt::Long(x4), rt::Long(y4)))

    radio_t* uo_3 = nullptr;
    radio_t* uo_2 = nullptr;
    radio_t* uo_1 = nullptr;
    button_t* cb_3 = nullptr;
    button_t* cb_2 = nullptr;
    button_t* cb_1 = nullptr;
    edit_t* sle_3 = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::StaticText* st_1 = nullptr;
    edit_t* sle_2 = nullptr;
    edit_t* sle_1 = nullptr;
    rt::ReportControl* dw_1 = nullptr;
    button_t* cb_quit = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    void create() override;
    rt::Long open() override;

    // The controls' events.
    rt::Long cb_2_clicked();
    rt::Long cb_1_clicked();
    rt::Long cb_3_clicked();
    rt::Long sle_2_modified();
    rt::Long sle_3_modified();
    rt::Long sle_1_modified();
    rt::Long cb_quit_clicked();
};

// The window variable the sample window is opened through.
extern w_databack* w_databack;
