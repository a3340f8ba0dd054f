#pragma once
// A test window for pictures kept in the database: "Import img" stores a
// chosen file in table imgfile, "Display img" shows the photo of user 1 of
// table usr. Every statement runs on sqlca; the window does not connect it.
#include "ui/ui.h"

class w_test_blob : public rt::Window {
public:
    struct cb_1_t : rt::CommandButton {
        explicit cb_1_t(w_test_blob& window) : rt::CommandButton("cb_1"), parent(window) {}
        rt::Long clicked() override;
        w_test_blob& parent;
    };
    struct cb_2_t : rt::CommandButton {
        explicit cb_2_t(w_test_blob& window) : rt::CommandButton("cb_2"), parent(window) {}
        rt::Long clicked() override;
        w_test_blob& parent;
    };

    w_test_blob();

    rt::Picture* p_1 = nullptr;
    cb_2_t* cb_2 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    cb_1_t* cb_1 = nullptr;

    void create() override;

    // The type text of a file name: what follows its last ".", "" without one.
    static rt::String filetype(const rt::String& as_filename);
};

// The window variable the blob test window is opened through.
extern w_test_blob* w_test_blob;
