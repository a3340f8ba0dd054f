/*
 * Builds the empty placeholder page under the name tabpage_9.
 */
#include "mainwindow/tabpage_9.h"

tabpage_9::tabpage_9() : rt::UserObject("tabpage_9") {}
