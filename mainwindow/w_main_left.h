#pragma once
// The main window, for now a stand-in until the wizard is built: a plain,
// framed main window titled "Tavrel" in the program's background colour that
// carries only the disc-type drop-down with its music-tag test. Closing it
// ends the application, as its last window.
#include "ui/ui.h"

class w_main_left : public rt::Window {
public:
    // The disc-type drop-down; choosing "2.音乐光盘" runs the music-tag test.
    struct ddlb_type_t : rt::DropDownListBox {
        ddlb_type_t();
        rt::Long selectionchanged(rt::Integer index) override;
    };

    w_main_left();

    ddlb_type_t* ddlb_type = nullptr;

    void create() override;
    rt::Long open() override;
};

// The window variable the main window is opened through.
extern w_main_left* w_main_left;
