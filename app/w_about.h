#pragma once
// The about window: the logo with the version text and two links, cut to the
// logo's outline. A click on the logo closes it; the links open the home page
// and the mail program and leave it open.
#include "ui/ui.h"

class w_about : public rt::Window {
public:
    struct dw_1_t : rt::ReportControl {
        explicit dw_1_t(w_about& window) : rt::ReportControl("dw_1"), parent(window) {}
        rt::Long clicked(rt::Integer xpos, rt::Integer ypos, rt::Long row, const rt::Dwo& dwo) override;
        w_about& parent;
    };

    w_about();

    dw_1_t* dw_1 = nullptr;

    void create() override;
    rt::Long open() override;
};

// The window variable the about window is opened through.
extern w_about* w_about;
