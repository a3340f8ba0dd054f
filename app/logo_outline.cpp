/*
 * Builds a window outline from regions held by scoped owners. The ellipses are deleted on return;
 * only the united outline is released, and it passes to the window.
 */
#include "app/logo_outline.h"

#include "gdi/gdi.h"
#include "app/declarations.h"
#include "ui/window.h"
#include "win32/scoped_handles.h"

void setLogoOutline(rt::Window& window, const LogoRect& body, const LogoRect (&bulges)[3])
{
    rt::win32::ScopedGdiObject ellipses[3];
    for (int i = 0; i < 3; ++i)
        ellipses[i].reset(createellipticrgn(bulges[i].left, bulges[i].top, bulges[i].right, bulges[i].bottom));
    rt::win32::ScopedGdiObject outline(createroundrectrgn(body.left, body.top, body.right, body.bottom, 15, 15));
    // Each ellipse is united into the outline in place, with the outline as both destination and
    // second source.
    for (const auto& e : ellipses)
        combinergn(outline.get(), e.get(), outline.get(), rt::win32::RGN_OR);
    // The window takes the outline over.
    setwindowrgn(window.Handle(), outline.release(), true);
}
