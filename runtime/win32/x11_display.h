#pragma once
// The program's connection to the X server, as Qt opened it.

struct _XDisplay;

namespace rt::win32::x11 {

// Qt's Xlib display where the program runs on X11; null elsewhere.
_XDisplay* display();

} // namespace rt::win32::x11
