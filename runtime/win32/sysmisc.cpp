// WINMM, MPR, the keyboard type and the built-in function modules.
#include "win32/sysmisc.h"

#include "os/sysfacts.h"
#include "win32/kernel32.h"

namespace rt::win32 {

ULong waveOutGetNumDevs() { return ULong(os::audioOutputDevices()); }

ULong WNetGetUserA(const String&, String& userName, ULong& length)
{
    std::string name = os::userName();
    if (name.empty())
        return ERROR_NO_NETWORK;
    if (!detail::putText(userName, length, name)) {
        length = ULong(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    return ERROR_SUCCESS;
}

ULong GetKeyboardType(Long typeFlag)
{
    switch (typeFlag) {
    case 0: return 4;
    case 1: return 0;
    case 2: return 12;
    default: return 0;
    }
}

String of_GetFileTime(const String& fileName)
{
    WIN32_FIND_DATAA data;
    ULong find = FindFirstFileA(fileName, data);
    if (find == INVALID_HANDLE_VALUE)
        return {};
    FindClose(find);
    return detail::localTimeText(data.ftLastWriteTime);
}

ULong GetMHZ() { return os::processorFacts().mhz; }

} // namespace rt::win32
