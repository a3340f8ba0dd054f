// The music tag reader on a file of any bytes.
#include "app/f_getmusicname.h"
#include "fuzz_support.h"
#include "os/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzing::writeScratch("input.mp3", data, size);
    f_getmusicname(rt::os::toWindowsPath(path));
    return 0;
}
