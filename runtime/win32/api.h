#pragma once
// The Windows API stand-ins in one include: KERNEL32 memory and modules,
// GDI32 and the drawing part of USER32, USER32 and COMCTL32's tooltips, the
// records in Windows layout, and the pattern for declared external functions;
// KERNEL32's files and system facts, ADVAPI32, SHELL32 and OLE32, WINMM, MPR
// and the built-in function modules.
#include "gdi/gdi.h"
#include "win32/advapi32.h"
#include "win32/comdlg32.h"
#include "win32/declare.h"
#include "win32/kernel32.h"
#include "win32/memory.h"
#include "win32/modules.h"
#include "win32/records.h"
#include "win32/scoped_handles.h"
#include "win32/shell32.h"
#include "win32/sysmisc.h"
#include "win32/user32.h"
#include "win32/winspool.h"
