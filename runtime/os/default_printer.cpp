// The runtime's default printer and the entries that keep it ("Device" and
// WIN.INI's "device"): the entry the runtime seeds follows the host's
// default until the user chooses a printer.
#include "os/printers_parts.h"

#include "os/profile.h"
#include "os/registry.h"

namespace rt::os {

using namespace detail;

namespace {
const char* const kDeviceKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

// The "Device" entry the runtime wrote itself from the host's default
// printer, kept in printers.json beside the user's printer choices. While
// "Device" holds exactly that text, nobody chose it, and it follows the
// host's default.
const char* const kSeededEntry = "seededDevice";

// "Device" as it is stored ("name,driver,port"); empty when there is none.
std::string deviceEntry()
{
    if (auto device = registry::getValue(kDeviceKey, "Device"); device && device->type == registry::String)
        return device->data;
    return {};
}

std::string printerOfEntry(const std::string& entry) { return entry.substr(0, entry.find(',')); }

// The entry for a printer, as the program writes it after a print dialog.
std::string entryFor(const std::string& name, const std::string& port) { return name + ",winspool," + port; }

// Writes "Device" and WIN.INI's "device"; a half-made change is undone.
bool writeDefaultEntries(const std::string& entry)
{
    const std::optional<registry::Value> before = registry::getValue(kDeviceKey, "Device");
    if (!registry::setValue(kDeviceKey, "Device", registry::Value{registry::String, entry}))
        return false;
    if (SetProfileString("win.ini", "windows", "device", entry) == 1)
        return true;
    if (before)
        registry::setValue(kDeviceKey, "Device", *before);
    else
        registry::setValue(kDeviceKey, "Device", registry::Value{registry::String, ""});
    return false;
}

bool isSeeded(const std::string& entry)
{
    return !entry.empty() && loadStore().value(kSeededEntry).toString() == qs(entry);
}

void forgetSeededEntry()
{
    std::optional<QJsonObject> store = readStore();
    if (store && store->contains(kSeededEntry)) {
        store->remove(kSeededEntry);
        saveStore(*store);
    }
}

// The host's default printer in its list, else "PDF".
std::string hostDefaultOf(const CupsQueues& host)
{
    for (const CupsQueue& q : host.queues)
        if (q.isDefault && !isPdf(q.name))
            return q.name;
    return kPdfPrinterName;
}

} // namespace

void detail::followHost(const CupsQueues& host)
{
    const std::string device = deviceEntry();
    // An answer that did not come says nothing of the printers; a choice the
    // user made stays whatever the host says. WIN.INI follows "Device".
    if (!host.answered || (!device.empty() && !isSeeded(device))) {
        if (!device.empty())
            SetProfileString("win.ini", "windows", "device", device);
        return;
    }
    const std::string hostDefault = hostDefaultOf(host);
    const std::string entry =
        isPdf(hostDefault) ? entryFor(kPdfPrinterName, pdfPrinter().portName) : entryFor(hostDefault, "CUPS:");
    // The mark goes first: an entry the runtime writes without it would pass
    // for the user's and never follow the host again.
    std::optional<QJsonObject> store = readStore();
    if (!store)
        return;
    if (store->value(kSeededEntry).toString() != qs(entry)) {
        store->insert(kSeededEntry, qs(entry));
        if (!saveStore(*store))
            return;
    }
    writeDefaultEntries(entry);
}

std::string defaultPrinter()
{
    // "Device" is "name,driver,port", as the program writes it after a print dialog.
    if (std::string stored = printerOfEntry(deviceEntry()); !stored.empty() && printerExists(stored))
        return stored;
    return hostDefaultOf(hostQueues());
}

std::string chosenPrinter()
{
    if (std::string stored = printerOfEntry(deviceEntry()); !stored.empty())
        return stored;
    return defaultPrinter();
}

void followHostDefaultPrinter() { followHost(hostQueues()); }

void defaultPrinterChosenByUser() { forgetSeededEntry(); }

bool setDefaultPrinter(const std::string& name)
{
    auto printer = findPrinter(name);
    if (!printer || !writeDefaultEntries(entryFor(name, printer->portName)))
        return false;
    forgetSeededEntry();
    return true;
}

} // namespace rt::os
