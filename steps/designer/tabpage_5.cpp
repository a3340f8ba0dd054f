#include "steps/designer/tabpage_5.h"

tabpage_5::tabpage_5() : rt::UserObject("tabpage_5") {}

void tabpage_5::create() {}
