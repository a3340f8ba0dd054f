#pragma once
// Declared external functions. An object of the program declares each
// Windows function it calls under a lower-case name with its own argument
// types; here such a declaration is a thin inline forward to the stand-in,
// so the object's code calls `createroundrectrgn(...)` as its declaration
// reads. Arguments convert as the calling convention says: numbers bit for
// bit (a negative long handed over as ulong stays the same 32 bits), a
// record or text by reference as itself, a null number as 0.
//
// Inside a class (static members) or a namespace:
//
//   RT_EXTERNAL(ULong, createroundrectrgn, CreateRoundRectRgn,
//               (ULong x1, ULong y1, ULong x2, ULong y2, ULong x3, ULong y3),
//               (x1, y1, x2, y2, x3, y3))
//   RT_EXTERNAL(ULong, setwindowrgn, SetWindowRgn, (ULong hwnd, ULong hrgn, Boolean bredraw),
//               (hwnd, hrgn, bredraw))
//
// Several declarations of one function under different names and argument
// types are simply several forwards, e.g. RtlMoveMemory:
//
//   RT_EXTERNAL(Long, getdevmode, RtlMoveMemory, (DEVMODEA& destination, Long source, Long size),
//               (destination, source, size))
//   RT_EXTERNAL(Long, strcopy, RtlMoveMemory, (Long destination, String& source, Long size),
//               (destination, source, size))
//
// A declaration without a result uses RT_EXTERNAL_VOID.
#include "core/types.h"

#define RT_EXTERNAL(result, alias, api, params, args) \
    static inline result alias params { return result(::rt::win32::api args); }

#define RT_EXTERNAL_VOID(alias, api, params, args) \
    static inline void alias params { ::rt::win32::api args; }
