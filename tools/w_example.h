#pragma once
// A sample window that tries out each dialog of the common-dialog service:
// open (several files at once), save as, font, print, page set-up, colour
// and the folder browser. Each button starts a fresh service, so no setting
// survives from one click to the next; what comes back is shown in a
// message box, in the list or the edit box, or as the window's colour.
#include "ui/ui.h"

// The address the "作者主页" label shows in the browser.
inline const rt::String kAuthorHomePage = "example.org/tavrel";

class w_example : public rt::Window {
public:
    template <class Base>
    struct handled : Base {
        handled(w_example& window, const char* name, rt::Long (w_example::*event)())
            : Base(name), parent(window), event_(event)
        {
        }
        rt::Long clicked() override { return (parent.*event_)(); }
        w_example& parent;

    private:
        rt::Long (w_example::*event_)();
    };
    using button_t = handled<rt::CommandButton>;
    using label_t = handled<rt::StaticText>;

    w_example();

    button_t* cb_2 = nullptr;
    rt::ListBox* lb_1 = nullptr;
    button_t* cb_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    button_t* cb_foder = nullptr;
    label_t* st_2 = nullptr;
    button_t* cb_font = nullptr;
    label_t* st_1 = nullptr;
    button_t* cb_save = nullptr;
    button_t* cb_print = nullptr;
    button_t* cb_open = nullptr;
    rt::GroupBox* gb_1 = nullptr;

    void create() override;

    // The controls' clicked events.
    rt::Long cb_open_clicked();
    rt::Long cb_save_clicked();
    rt::Long cb_font_clicked();
    rt::Long cb_print_clicked();
    rt::Long cb_foder_clicked();
    rt::Long cb_2_clicked();
    rt::Long cb_1_clicked();
    rt::Long st_1_clicked();
    rt::Long st_2_clicked();
};

// The window variable the sample window is opened through.
extern w_example* w_example;
