#pragma once
// A report list: one row per item, one text cell per column, columns made
// from a list of captions with equal widths, and a click on a header sorts
// by that column, ascending and descending in turn.
#include <vector>

#include "ui/ui.h"

class uo_listview : public rt::ListView {
public:
    explicit uo_listview(std::string name = "uo_listview");

    rt::Long constructor() override;
    rt::Long columnclick(rt::Integer column) override;

    // Replaces every column and row by one column per caption.
    void of_addcolumn(const std::vector<rt::String>& as_colname);

private:
    rt::Boolean ib_sort = true;
};
