#include "steps/input/tabpage_3.h"

tabpage_3::tabpage_3() : rt::UserObject("tabpage_3") {}

void tabpage_3::create() {}
