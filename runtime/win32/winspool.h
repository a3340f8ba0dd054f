#pragma once
// WINSPOOL over the printers the runtime offers (os/printers.h): the "PDF"
// printer and the host's printers. The default printer and the printers'
// document settings are the runtime's own; the host's are never changed.
//
// Buffers the program passes as blobs receive what Windows writes there.
// Where the written record holds addresses of its own texts
// (PRINTER_INFO_2), those addresses point into a copy of the same bytes in
// the address space, which lives until the next call of the same kind
// (EnumPrintersA) or until the printer handle is closed (GetPrinterA), so
// reading a text or the DEVMODE at such an address gives what the blob holds.
#include "core/types.h"
#include "os/printers.h"
#include "win32/kernel32.h"
#include "win32/records.h"

namespace rt::win32 {

// EnumPrintersA flags.
constexpr ULong PRINTER_ENUM_DEFAULT = 0x1;
constexpr ULong PRINTER_ENUM_LOCAL = 0x2;
constexpr ULong PRINTER_ENUM_CONNECTIONS = 0x4;
constexpr ULong PRINTER_ENUM_NAME = 0x8;

// DocumentPropertiesA modes.
constexpr ULong DM_OUT_DEFAULT = 1; // store the result as the printer's settings
constexpr ULong DM_OUT_BUFFER = 2;
constexpr ULong DM_IN_PROMPT = 4;
constexpr ULong DM_IN_BUFFER = 8;
constexpr Long IDOK = 1;
constexpr Long IDCANCEL = 2;

// DEVMODE field bits.
constexpr ULong DM_ORIENTATION = 0x1;
constexpr ULong DM_PAPERSIZE = 0x2;
constexpr ULong DM_PAPERLENGTH = 0x4;
constexpr ULong DM_PAPERWIDTH = 0x8;
constexpr ULong DM_SCALE = 0x10;
constexpr ULong DM_COPIES = 0x100;
constexpr ULong DM_PRINTQUALITY = 0x400;
constexpr ULong DM_COLOR = 0x800;
constexpr ULong DM_DUPLEX = 0x1000;
constexpr ULong DM_YRESOLUTION = 0x2000;
constexpr ULong DM_COLLATE = 0x8000;
constexpr ULong DM_FORMNAME = 0x10000;

// DeviceCapabilitiesA.
constexpr UInt DC_PAPERS = 2;

// The spooler leaves the system error numbers of kernel32.h behind
// (spooler::lastError).

// Level 2 only. Fills `buffer` (at most min(cbBuf, its length) bytes) with
// one PRINTER_INFO_2 per printer followed by their DEVMODEs and texts. When
// that does not fit: false, ERROR_INSUFFICIENT_BUFFER, pcbNeeded = the size
// needed, pcReturned = 0. PRINTER_ENUM_LOCAL (or NAME without a name) lists
// every printer, PRINTER_ENUM_DEFAULT the default one, CONNECTIONS none.
Boolean EnumPrintersA(ULong flags, const String& name, ULong level, String& buffer, ULong cbBuf,
                      ULong& pcbNeeded, ULong& pcReturned);

// A handle for a printer by its exact name; false (and 0) for an unknown name.
// The defaults (data type, DEVMODE, access) are accepted and not needed.
Boolean OpenPrinterA(const String& printerName, ULong& hPrinter, ULong pDefault);
Boolean OpenPrinterA(const String& printerName, ULong& hPrinter, const PRINTER_DEFAULTS& pDefault);
Boolean ClosePrinter(ULong hPrinter);

// Level 2 only, with the buffer protocol of EnumPrintersA.
Boolean GetPrinterA(ULong hPrinter, ULong level, String& buffer, ULong cbBuf, ULong& pcbNeeded);
// Level 2, command 0: the default-printer attribute makes the printer the
// runtime's default printer, and a DEVMODE at pDevMode becomes its settings.
Boolean SetPrinterA(ULong hPrinter, ULong level, String& buffer, ULong command);

// Mode 0: the size of a full DEVMODE (148: the runtime's drivers keep no
// private part). DM_IN_BUFFER merges the input's marked fields into the
// printer's settings (values the printer cannot take are left out),
// DM_IN_PROMPT lets the user change them (IDCANCEL when cancelled),
// DM_OUT_DEFAULT stores them as the printer's settings and DM_OUT_BUFFER
// writes the DEVMODE out. IDOK on success, -1 on failure. The device name is
// not needed: the handle names the printer.
Long DocumentPropertiesA(ULong hwnd, ULong hPrinter, const String& deviceName, String& devModeOutput,
                         Long devModeInput, ULong mode);
Long DocumentPropertiesA(ULong hwnd, ULong hPrinter, const String& deviceName, ULong devModeOutput,
                         const DEVMODEA& devModeInput, ULong mode);
Long DocumentPropertiesA(ULong hwnd, ULong hPrinter, const String& deviceName, ULong devModeOutput,
                         const String& devModeInput, ULong mode);

// DC_PAPERS: the number of papers the printer offers; with an output, their
// codes as 16-bit values (never more than the output holds). -1 for an
// unknown printer or another capability.
Long DeviceCapabilitiesA(const String& device, const String& port, UInt capability, String& output, Long devMode);
Long DeviceCapabilitiesA(const String& device, const String& port, UInt capability, Long output, Long devMode);

namespace spooler {

// The error code of the last spooler call that failed (0 after a success).
ULong lastError();

// The public DEVMODE of a printer's settings.
DEVMODEA devModeOf(const std::string& printer, const os::PrinterSettings& settings);
// The settings with a DEVMODE's marked fields taken over, as far as the
// printer can take them (an unknown paper, a bad orientation ... are left out).
os::PrinterSettings applyDevMode(const std::string& printer, os::PrinterSettings settings, const DEVMODEA& dm);

} // namespace spooler

} // namespace rt::win32
