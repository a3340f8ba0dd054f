#pragma once
// WINMM, MPR and USER32's keyboard type, and the function modules built into
// the runtime: "speeddll.dll" (of_GetFileTime) and "Mydll.dll" (GetMHZ).
// GetSystemMetrics is in win32/user32.h.
#include "core/types.h"

namespace rt::win32 {

// The sound outputs of the host.
ULong waveOutGetNumDevs();
// The user running the program. 0 with the name in `userName`; ERROR_MORE_DATA with the size needed (NUL included) when the
// buffer is too small; ERROR_NO_NETWORK when the system gives no name.
ULong WNetGetUserA(const String& localName, String& userName, ULong& length);
// 0: the type (4, the enhanced 101/102-key keyboard), 1: the subtype (0),
// 2: the function keys (12); 0 for other flags.
ULong GetKeyboardType(Long typeFlag);

// "speeddll.dll": the last-write time of a file (a Windows path) as local
// "yyyy-mm-dd hh:mm:ss"; "" when there is no such file.
String of_GetFileTime(const String& fileName);
// "Mydll.dll": the processor clock in MHz, 0 when the host does not tell.
ULong GetMHZ();

} // namespace rt::win32
