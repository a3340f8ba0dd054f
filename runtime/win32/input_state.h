#pragma once
// Key and mouse-button state as the runtime follows it, and the capture's
// bookkeeping when a window goes away. Used by window_target.cpp and user32.
#include <functional>

#include "core/types.h"

namespace rt::win32 {

// Installs the application event filter that follows key presses and
// releases (auto-repeat releases are dropped). Safe to call repeatedly.
void installInputTracking();
// True while the key (a VK code) is down. A mouse button whose press handed
// a window's move to the window system counts as up until its next press.
bool keyIsDown(int virtualKey);
// Runs `step` once from inside the next loop that follows the mouse with a
// window (a drag of a caption where the window system cannot move windows),
// after it has taken the mouse: a caller can play the moves and the release
// against that loop whatever the machine's speed. A drag that the window
// system takes, or a release before the loop starts, leaves it waiting.
void onNextDragLoop(std::function<void()> step);
// A window handle was forgotten: a capture it held ends.
void windowForgotten(ULong hwnd);

} // namespace rt::win32
