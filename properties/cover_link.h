#pragma once
// Where the dialog finds the designer's cover.
#include "ui/ui.h"

rt::ReportControl* properties_cover();
void set_properties_cover(rt::ReportControl* dw);
