#pragma once
// A test window for window regions: it cuts itself down to where a circle
// and a rectangle overlap, and a click shows the background colour of its
// device context and closes it.
#include "ui/ui.h"

class w_test_main : public rt::Window {
public:
    w_test_main();

    rt::Rectangle* r_1 = nullptr;

    void create() override;
    rt::Long open() override;
    rt::Long clicked(rt::ULong flags, rt::Integer xpos, rt::Integer ypos) override;
};

// The window variable the region test window is opened through.
extern w_test_main* w_test_main;
