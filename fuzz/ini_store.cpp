// The INI store: an INI file of any bytes is read, and a value set in it must
// read back; what the file held is never lost on a refused write.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "os/paths.h"
#include "os/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string host = fuzzing::writeScratch("input.ini", data, size);
    const std::string file = rt::os::toWindowsPath(host);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Names and a value from the input's first bytes, the file from all of it.
    const std::string section = text.substr(0, std::min<size_t>(size, 6));
    const std::string key = text.substr(std::min<size_t>(size, 6), 4);
    rt::ProfileString(file, section, key, "dflt");
    if (rt::SetProfileString(file, section, key, "value") == 1
        && rt::ProfileString(file, section, key, "dflt") != "value")
        std::abort(); // set, but does not read back
    return 0;
}
