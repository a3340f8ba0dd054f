#pragma once
// Key and mouse-button state as the runtime follows it, and the capture's
// bookkeeping when a window goes away. Used by window_target.cpp and user32.
#include "core/types.h"

namespace rt::win32 {

// Installs the application event filter that follows key presses and
// releases (auto-repeat releases are dropped). Safe to call repeatedly.
void installInputTracking();
// True while the key (a VK code) is down.
bool keyIsDown(int virtualKey);
// A window handle was forgotten: a capture it held ends.
void windowForgotten(ULong hwnd);

} // namespace rt::win32
