#pragma once
// The start window: a borderless pop-up cut to the logo's shape. While it
// shows it records the program folder, the temporary folder and the Windows
// product name; a second after it opened it opens the main window and closes
// itself. The logo can be dragged; the right-click and window-click colour
// read-outs and the hidden "go" button are developer aids.
#include "ui/ui.h"

class w_logo : public rt::Window {
public:
    // Cuts the window to the outline of the logo picture (hidden at open).
    struct cb_go_t : rt::CommandButton {
        explicit cb_go_t(w_logo& window) : rt::CommandButton("cb_go"), parent(window) {}
        rt::Long clicked() override;
        w_logo& parent;
    };
    // The logo: a left press drags the window, a right press reads a colour.
    struct p_1_t : rt::Picture {
        explicit p_1_t(w_logo& window) : rt::Picture("p_1"), parent(window) {}
        rt::Long lbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
        rt::Long rbuttondown(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
        w_logo& parent;
    };

    w_logo();

    cb_go_t* cb_go = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::StaticText* st_dir = nullptr;
    rt::ListBox* lb_dir = nullptr;
    p_1_t* p_1 = nullptr;

    void create() override;
    rt::Long open() override;
    rt::Long timer() override;

    // How the start window opens the main window, which stands above it and
    // hands it this way when the program starts.
    static void (*open_main_window)();
    rt::Long clicked(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
};

// The window variable the start window is opened through.
extern w_logo* w_logo;
