#include "steps/designer/tabpage_4.h"

tabpage_4::tabpage_4() : rt::UserObject("tabpage_4") {}

void tabpage_4::create() {}
