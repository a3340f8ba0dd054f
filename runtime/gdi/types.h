#pragma once
// Handle types of the Windows stand-ins: 32-bit values from the handle table.
#include "core/types.h"

namespace rt::win32 {

using HWND = ULong;
using HDC = ULong;
using HGDIOBJ = ULong;
using HBITMAP = ULong;
using HBRUSH = ULong;
using HPEN = ULong;
using HFONT = ULong;
using HRGN = ULong;
using HICON = ULong;
using HMODULE = ULong;
using HIMAGELIST = ULong;

} // namespace rt::win32
