#pragma once
// The Windows API stand-ins in one include: KERNEL32 memory and modules,
// GDI32 and the drawing part of USER32, USER32 and COMCTL32's tooltips, the
// records in Windows layout, and the pattern for declared external functions.
#include "gdi/gdi.h"
#include "win32/declare.h"
#include "win32/memory.h"
#include "win32/modules.h"
#include "win32/records.h"
#include "win32/user32.h"
