/*
 * Centres a window on the screen: the screen's pixel size is converted to window units, and X and
 * Y are set from it.
 */
#include "app/centerdesktop.h"

#include "core/environment.h"
#include "core/numbers.h"
#include "ui/window.h"

void centerdesktop(rt::Window* hwnd)
{
    rt::Environment lenv_obj;
    if (rt::GetEnvironment(lenv_obj) != 1)
        return;
    rt::checked(hwnd, "window");
    rt::Long screenWidth = rt::PixelsToUnits(lenv_obj.ScreenWidth, rt::XPixelsToUnits);
    // For example, a screen 1600 units wide and a window 1504 wide give X = 48.
    hwnd->X = rt::to::Long((screenWidth - hwnd->Width) * 0.5);
    rt::Long screenHeight = rt::PixelsToUnits(lenv_obj.ScreenHeight, rt::YPixelsToUnits);
    hwnd->Y = rt::to::Long((screenHeight - hwnd->Height) * 0.5);
}
