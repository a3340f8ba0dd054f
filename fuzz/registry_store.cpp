// The registry store: a store file of any bytes is read, listed and written
// to; a write that succeeds must read back.
#include <cstdlib>
#include <string>

#include <QFile>

#include "fuzz_support.h"
#include "os/home.h"
#include "os/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::scratch();
    rt::os::ensureHome();
    {
        QFile f(QString::fromStdString(rt::os::registryFileHost()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::string key = "HKEY_CURRENT_USER\\Software\\Fuzz";
    for (const std::string& sub : rt::os::registry::subKeys("HKEY_CURRENT_USER\\Software"))
        rt::os::registry::valueNames("HKEY_CURRENT_USER\\Software\\" + sub);
    rt::String v;
    rt::RegistryGet(key, "Name", v);
    if (rt::RegistrySet(key, "Name", "value") == 1 && (rt::RegistryGet(key, "Name", v) != 1 || v != "value"))
        std::abort();
    return 0;
}
