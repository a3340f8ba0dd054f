#pragma once
// The "File List" step: the disc title, track items and other information.
#include "ui/ui.h"

class tabpage_3 : public rt::UserObject {
public:
    tabpage_3();
    void create() override;

    rt::RoundRectangle* rr_1 = nullptr;

    rt::MultiLineEdit* mle_title = nullptr;
    rt::MultiLineEdit* mle_item = nullptr;
    rt::MultiLineEdit* mle_copyright = nullptr;
};
