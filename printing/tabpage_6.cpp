#include "printing/tabpage_6.h"

tabpage_6::tabpage_6() : rt::UserObject("tabpage_6") {}

void tabpage_6::create() {}
