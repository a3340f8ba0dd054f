#pragma once
// ADVAPI32: reading the registry store (os/registry.h) through key handles,
// and the values of this machine that the program reads from it.
#include <string>

#include "core/types.h"
#include "win32/kernel32.h"

namespace rt::win32 {

constexpr ULong HKEY_CLASSES_ROOT = 0x80000000, HKEY_CURRENT_USER = 0x80000001, HKEY_LOCAL_MACHINE = 0x80000002,
                HKEY_USERS = 0x80000003, HKEY_DYN_DATA = 0x80000006;
constexpr ULong REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4, REG_MULTI_SZ = 7;

// Opens a subkey of HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or an open key; an
// empty subkey gives the key itself. The other roots (HKEY_DYN_DATA among
// them, which the NT family does not have) are ERROR_INVALID_HANDLE, a
// missing key ERROR_FILE_NOT_FOUND; `result` is 0 after a failure.
ULong RegOpenKeyA(ULong key, const String& subKey, ULong& result);
ULong RegCloseKey(ULong key);

// Reads a value into a buffer of `cbData` bytes. The value's type and size
// (strings with their NUL) come back in `type` and `cbData`; a buffer too
// small gives ERROR_MORE_DATA and keeps its content. The buffer is, by the
// program's declaration, a long (4 bytes), a text (its length and its NUL)
// or an address in the arena (0 asks for the size only). The buffer is never
// taken to be larger than it is, whatever `cbData` claims.
ULong RegQueryValueExA(ULong key, const String& valueName, ULong reserved, ULong& type, Long& data, ULong& cbData);
ULong RegQueryValueExA(ULong key, const String& valueName, ULong reserved, ULong& type, String& data,
                       ULong& cbData);
ULong RegQueryValueExA(ULong key, const String& valueName, ULong reserved, ULong& type, ULong dataAddress,
                       ULong& cbData);

// Gives the registry and WIN.INI the values of this machine that the program
// reads: the processor's "Identifier" and "VendorIdentifier", "ProductType",
// "VersionNumber" (the kernel's version), and the default printer's "Device"
// entries (os::followHostDefaultPrinter: a "Device" the program wrote names
// the runtime's default printer from then on; the runtime seeds it from the
// host only while nobody chose one, and not from a print system that does
// not answer). Start-up calls it with PrinterEntries::Later: the printer
// entries follow once the print system has answered, on a thread of its own,
// so that no window waits for it.
enum class PrinterEntries { Now, Later };
void seedSystemRegistry(PrinterEntries printers = PrinterEntries::Now);

} // namespace rt::win32
