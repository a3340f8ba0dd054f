#pragma once
#include "core/types.h"

// Shows the web address in a browser: the one the registry names under the
// browser's App Paths key, started without a shell with the address as one
// argument; where the registry names none, the desktop's handler for web
// addresses. Only http and https addresses are opened; nothing is reported.
void f_open_homepage(const rt::String& as_url);
