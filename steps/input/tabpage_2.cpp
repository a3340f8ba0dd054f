#include "steps/input/tabpage_2.h"

tabpage_2::tabpage_2() : rt::UserObject("tabpage_2") {}

void tabpage_2::create() {}
