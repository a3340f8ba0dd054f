// ADVAPI32 over the registry store, and the machine's values in it.
#include "win32/advapi32.h"

#include "browser/system_components.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "os/home.h"
#include "os/printers.h"
#include "os/profile.h"
#include "os/registry.h"
#include "os/sysfacts.h"
#include "win32/handles.h"
#include "win32/memory.h"

namespace rt::win32 {

namespace {

namespace reg = os::registry;

struct OpenKey {
    std::string path; // canonical
};

// The key path behind a predefined root or an open key; empty when neither.
std::string keyPath(ULong key)
{
    if (OpenKey* k = handleAs<OpenKey>(key, HandleKind::RegistryKey))
        return k->path;
    return reg::rootKeyName(key);
}

// The value as Windows hands it over: strings with their closing NUL.
std::optional<std::pair<ULong, std::string>> valueBytes(ULong key, const String& name)
{
    std::string path = keyPath(key);
    if (path.empty())
        return std::nullopt;
    auto v = reg::getValue(path, name);
    if (!v)
        return std::nullopt;
    std::string bytes = v->data;
    if (v->type == REG_SZ || v->type == REG_EXPAND_SZ)
        bytes.push_back('\0');
    else if (v->type == REG_MULTI_SZ)
        bytes.append(2, '\0');
    return std::make_pair(v->type, bytes);
}

// The common part of the three forms: `capacity` is what the buffer really
// holds; `store` copies the bytes into it.
template <class Store>
ULong query(ULong key, const String& name, ULong& type, ULong& cbData, ULong capacity, Store store)
{
    if (keyPath(key).empty())
        return ERROR_INVALID_HANDLE;
    auto v = valueBytes(key, name);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    type = v->first;
    const ULong needed = ULong(v->second.size());
    if (needed > capacity) {
        cbData = needed;
        return ERROR_MORE_DATA;
    }
    store(v->second);
    cbData = needed;
    return ERROR_SUCCESS;
}

const char* const kProcessorKey = "HKEY_LOCAL_MACHINE\\Hardware\\Description\\System\\CentralProcessor\\0";
const char* const kProductOptionsKey = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\ProductOptions";
const char* const kNtVersionKey = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";

void setString(const std::string& key, const std::string& name, const std::string& value)
{
    reg::setValue(key, name, reg::Value{reg::String, value});
}

} // namespace

ULong RegOpenKeyA(ULong key, const String& subKey, ULong& result)
{
    result = 0;
    std::string base = keyPath(key);
    if (base.empty())
        return ERROR_INVALID_HANDLE;
    if (subKey.empty()) {
        result = key;
        return ERROR_SUCCESS;
    }
    std::string path = reg::canonicalKey(base + "\\" + subKey);
    if (path.empty() || !reg::keyExists(path))
        return ERROR_FILE_NOT_FOUND;
    result = issueHandle(HandleKind::RegistryKey, std::make_shared<OpenKey>(OpenKey{path}));
    return ERROR_SUCCESS;
}

ULong RegCloseKey(ULong key)
{
    if (!reg::rootKeyName(key).empty() || releaseHandle(key, HandleKind::RegistryKey))
        return ERROR_SUCCESS;
    return ERROR_INVALID_HANDLE;
}

ULong RegQueryValueExA(ULong key, const String& valueName, ULong, ULong& type, Long& data, ULong& cbData)
{
    const ULong capacity = std::min<ULong>(cbData, sizeof data);
    return query(key, valueName, type, cbData, capacity,
                 [&](const std::string& bytes) { std::memcpy(&data, bytes.data(), bytes.size()); });
}

ULong RegQueryValueExA(ULong key, const String& valueName, ULong, ULong& type, String& data, ULong& cbData)
{
    // A text holds its length in bytes and its closing NUL.
    const ULong capacity = std::min<ULong>(cbData, ULong(data.size() + 1));
    return query(key, valueName, type, cbData, capacity, [&](const std::string& bytes) {
        std::string copy = data;
        copy.replace(0, std::min(copy.size(), bytes.size()), bytes);
        data = copy.substr(0, std::strlen(copy.c_str()));
    });
}

ULong RegQueryValueExA(ULong key, const String& valueName, ULong, ULong& type, ULong dataAddress, ULong& cbData)
{
    if (dataAddress == 0) {
        // No buffer: the size alone.
        ULong ignored = 0;
        ULong rc = query(key, valueName, type, ignored, 0, [](const std::string&) {});
        if (rc == ERROR_MORE_DATA || rc == ERROR_SUCCESS) {
            cbData = ignored;
            return ERROR_SUCCESS;
        }
        return rc;
    }
    return query(key, valueName, type, cbData, cbData, [&](const std::string& bytes) {
        memory::write(dataAddress, bytes.data(), ULong(bytes.size()));
    });
}

void seedSystemRegistry(PrinterEntries printers)
{
    os::ensureHome();
    // Facts of this machine: refreshed on every start.
    os::ProcessorFacts cpu = os::processorFacts();
    setString(kProcessorKey, "Identifier", cpu.identifier);
    setString(kProcessorKey, "VendorIdentifier", cpu.vendorId);
    os::OsFacts system = os::osFacts();
    setString(kNtVersionKey, "VersionNumber",
              std::to_string(system.major) + "." + std::to_string(system.minor) + "." + std::to_string(system.patch));
    // A workstation of the NT family.
    os::seedRegistryValue(kProductOptionsKey, "ProductType", "WinNT");
    // The first network card, by the name of its interface.
    const std::string card = browser::firstNetworkInterface();
    if (!card.empty())
        setString(kNtVersionKey + std::string("\\NetworkCards\\1"), "Title", card);
    // The default printer lives in "Device", and WIN.INI's "device" follows it.
    if (printers == PrinterEntries::Later)
        os::listHostPrintersInBackground();
    else
        os::followHostDefaultPrinter();
}

} // namespace rt::win32
