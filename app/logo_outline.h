#pragma once
// The outline of the start and about windows: a rounded rectangle with three
// bulges along its top, each window with its own measures.
#include "core/types.h"

namespace rt {
class Window;
}

struct LogoRect {
    rt::ULong left, top, right, bottom;
};

// Gives the window the rounded rectangle `body` (corners of 15 pixels)
// united with the three ellipses. The window owns the region from then on;
// the ellipses are deleted.
void setLogoOutline(rt::Window& window, const LogoRect& body, const LogoRect (&bulges)[3]);
