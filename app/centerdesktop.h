#pragma once
namespace rt {
class Window;
}

// Places the window in the middle of the screen: half the difference between
// the screen and the window, in window units, truncated toward zero and not
// clamped (a window larger than the screen gets a negative position). X is
// assigned before Y. A failed environment query leaves the window where it
// is; a null window is a runtime error.
void centerdesktop(rt::Window* hwnd);
