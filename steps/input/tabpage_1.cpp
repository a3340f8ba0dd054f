#include "steps/input/tabpage_1.h"

tabpage_1::tabpage_1() : rt::UserObject("tabpage_1") {}

void tabpage_1::create() {}
