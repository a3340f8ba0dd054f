#include "app/logo_outline.h"

#include "gdi/gdi.h"
#include "app/declarations.h"
#include "ui/window.h"

void setLogoOutline(rt::Window& window, const LogoRect& body, const LogoRect (&bulges)[3])
{
    rt::ULong ellipses[3];
    for (int i = 0; i < 3; ++i)
        ellipses[i] = createellipticrgn(bulges[i].left, bulges[i].top, bulges[i].right, bulges[i].bottom);
    rt::ULong outline = createroundrectrgn(body.left, body.top, body.right, body.bottom, 15, 15);
    for (rt::ULong e : ellipses)
        combinergn(outline, e, outline, rt::win32::RGN_OR);
    setwindowrgn(window.Handle(), outline, true);
    for (rt::ULong e : ellipses)
        deleteobject(e);
}
