#pragma once
// A status strip of four sunken text panes with a corner picture at its
// right end; the rightmost pane shows the date and time it was made.
#include "core/datetime.h"
#include "ui/ui.h"

class uo_statusbar : public rt::UserObject {
public:
    uo_statusbar();

    rt::Picture* p_1 = nullptr;
    rt::StaticText* st_date = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::StaticText* st_dbname = nullptr;

    void create() override;
    rt::Long constructor() override;
    rt::Long timer() { return 0; }

    // The text of the date pane for a moment.
    static rt::String datetext(const rt::Date& date);
};
