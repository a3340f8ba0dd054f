#pragma once
// The application's external functions: the Windows functions that every
// object of the program calls by these lower-case names, with the argument
// types declared here (numbers travel bit for bit, so a negative coordinate
// handed over as ulong reaches the function as the same negative value).
#include "win32/api.h"

RT_EXTERNAL(rt::ULong, createellipticrgn, CreateEllipticRgn,
            (rt::ULong x1, rt::ULong y1, rt::ULong x2, rt::ULong y2), (x1, y1, x2, y2))
RT_EXTERNAL(rt::ULong, createrectrgn, CreateRectRgn,
            (rt::ULong x1, rt::ULong y1, rt::ULong x2, rt::ULong y2), (x1, y1, x2, y2))
RT_EXTERNAL(rt::ULong, combinergn, CombineRgn,
            (rt::ULong hdestrgn, rt::ULong hsrcrgn1, rt::ULong hsrcrgn2, rt::ULong ncombinemode),
            (hdestrgn, hsrcrgn1, hsrcrgn2, ncombinemode))
RT_EXTERNAL(rt::ULong, setwindowrgn, SetWindowRgn, (rt::ULong hwnd, rt::ULong hrgn, rt::Boolean bredraw),
            (hwnd, hrgn, bredraw))
RT_EXTERNAL(rt::ULong, deleteobject, DeleteObject, (rt::ULong hobject), (hobject))
RT_EXTERNAL(rt::ULong, getbkcolor, GetBkColor, (rt::ULong hdc), (hdc))
RT_EXTERNAL(rt::ULong, getdc, GetDC, (rt::ULong hwnd), (hwnd))
RT_EXTERNAL(rt::ULong, globalalloc, GlobalAlloc, (rt::ULong uflags, rt::Long dwbytes), (uflags, dwbytes))
RT_EXTERNAL(rt::ULong, globallock, GlobalLock, (rt::ULong hmem), (hmem))
RT_EXTERNAL(rt::ULong, globalunlock, GlobalUnlock, (rt::ULong hmem), (hmem))
RT_EXTERNAL(rt::ULong, globalfree, GlobalFree, (rt::ULong hmem), (hmem))
RT_EXTERNAL(rt::ULong, getpixel, GetPixel, (rt::ULong hdc, rt::ULong x, rt::ULong y), (hdc, x, y))
RT_EXTERNAL(rt::ULong, setpixel, SetPixel, (rt::ULong whand, rt::Long xpos, rt::Long ypos, rt::ULong pcol),
            (whand, xpos, ypos, pcol))
RT_EXTERNAL(rt::ULong, sendmessage, SendMessageA,
            (rt::ULong hwnd, rt::ULong wmsg, rt::ULong wparam, rt::ULong lparam), (hwnd, wmsg, wparam, lparam))
RT_EXTERNAL(rt::ULong, releasecapture, ReleaseCapture, (), ())
RT_EXTERNAL(rt::ULong, createroundrectrgn, CreateRoundRectRgn,
            (rt::ULong x1, rt::ULong y1, rt::ULong x2, rt::ULong y2, rt::ULong x3, rt::ULong y3),
            (x1, y1, x2, y2, x3, y3))
// The first argument carries a device context.
RT_EXTERNAL(rt::Boolean, pie, Pie,
            (rt::ULong hwnd, rt::Long x1, rt::Long y1, rt::Long x2, rt::Long y2, rt::Long x3, rt::Long y3,
             rt::Long x4, rt::Long y4),
            (hwnd, x1, y1, x2, y2, x3, y3, x4, y4))
RT_EXTERNAL(rt::ULong, getcurrentdirectorya, GetCurrentDirectoryA, (rt::ULong nbufferlength, rt::String& lpbuffer),
            (nbufferlength, lpbuffer))
// A null string argument reaches the shell as no text at all, as "" does here.
RT_EXTERNAL(rt::Long, shellexecute, ShellExecuteA,
            (rt::Long hwindow, const rt::String& lpoperation, const rt::String& lpfile,
             const rt::String& lpparameters, const rt::String& lpdirectory, rt::Long nshowcmd),
            (hwindow, lpoperation, lpfile, lpparameters, lpdirectory, nshowcmd))
