/*
 * Implements the WINSPOOL calls over the runtime's printer list and settings, keeping the last
 * failure in one shared error code that spooler::lastError reports. Open printers are
 * PrinterHandle objects in the common handle table; each remembers the address-space copy of its
 * last GetPrinterA result, while EnumPrintersA keeps one such copy for the whole process.
 * printerInfo2 lays out the records, fillInfo2 applies the size-probe buffer protocol and mirrors
 * the bytes into address space, and SetPrinterA maps DEVMODE addresses inside that copy back to
 * the program's blob. devModeOf and applyDevMode convert between printer settings and DEVMODEs in
 * both directions.
 */
#include "win32/winspool.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "dialogs/dialog_host.h"
#include "win32/handles.h"
#include "win32/memory.h"

namespace rt::win32 {

namespace {

// Shared by every call in this file: set by fail on a failure, zeroed by most successful calls,
// read through spooler::lastError.
ULong& errorCode()
{
    static ULong code = 0;
    return code;
}

// Records the code and returns false, so a Boolean function can write return fail(...);
// Long-returning callers call it and return -1 themselves.
bool fail(ULong code)
{
    errorCode() = code;
    return false;
}

// An open printer: its name and the address-space copy of the last
// GetPrinterA buffer (see the header).
struct PrinterHandle {
    std::string name;
    // Address of the LocalAlloc block holding this handle's last GetPrinterA bytes, 0 when there
    // is none; copySize is its length in bytes.
    ULong copy = 0;
    ULong copySize = 0;
};

// The copy behind the last EnumPrintersA buffer.
struct Copy {
    ULong address = 0;
    ULong size = 0;
};
// One copy for the whole process: each EnumPrintersA that fits its buffer frees the previous copy
// before making its own.
Copy& enumCopy()
{
    static Copy c;
    return c;
}

// Frees the block if there is one and zeroes both fields, so calling it twice is harmless.
void freeCopy(ULong& address, ULong& size)
{
    if (address)
        LocalFree(address);
    address = 0;
    size = 0;
}

// Copies at most capacity-1 bytes and always ends with a zero, so a long name is cut: with
// capacity 32 and a 40-character name, 31 characters are kept. capacity must be at least 1.
void copyText(char* field, std::size_t capacity, const std::string& text)
{
    std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

// PRINTER_INFO_2 records for printers, laid out from address `base`:
// the records, then a DEVMODE per printer, then the texts.
std::vector<unsigned char> printerInfo2(const std::vector<os::PrinterInfo>& printers, ULong base)
{
    // The fixed part comes first: all records, then one DEVMODE slot per printer; texts are
    // appended after it. With two printers, printer 1's DEVMODE starts at 2*sizeof(PRINTER_INFO_2)
    // + sizeof(DEVMODEA).
    const std::size_t records = printers.size() * sizeof(PRINTER_INFO_2);
    std::vector<unsigned char> bytes(records + printers.size() * sizeof(DEVMODEA));
    // Returns the address the text will have once the blob sits at base: base plus the vector's
    // current end, taken before the bytes and their terminating zero are appended.
    auto addText = [&](const std::string& text) {
        ULong address = base + ULong(bytes.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return address;
    };
    for (std::size_t i = 0; i < printers.size(); ++i) {
        const os::PrinterInfo& p = printers[i];
        PRINTER_INFO_2 info;
        info.pPrinterName = addText(p.name);
        info.pShareName = addText("");
        info.pPortName = addText(p.portName);
        info.pDriverName = addText(p.driverName);
        info.pComment = addText(p.comment);
        info.pLocation = addText(p.location);
        std::size_t devModeOffset = records + i * sizeof(DEVMODEA);
        info.pDevMode = base + ULong(devModeOffset);
        info.pSepFile = addText("");
        info.pPrintProcessor = addText("WinPrint");
        info.pDatatype = addText("RAW");
        info.pParameters = addText("");
        info.Attributes = p.attributes;
        info.Priority = 1;
        info.Status = p.status;
        // The record is built apart and copied into its slot because addText grows the vector, so
        // no pointer into it would stay valid across the text appends.
        std::memcpy(bytes.data() + i * sizeof(PRINTER_INFO_2), &info, sizeof info);
        // A printer whose settings cannot be read gets the DEVMODE of default-constructed settings
        // instead of being left out.
        DEVMODEA dm = spooler::devModeOf(p.name, os::printerSettings(p.name).value_or(os::PrinterSettings{}));
        std::memcpy(bytes.data() + devModeOffset, &dm, sizeof dm);
    }
    return bytes;
}

// Writes PRINTER_INFO_2 records into a blob with the buffer protocol; the
// address-space copy takes the place of `copy`.
bool fillInfo2(const std::vector<os::PrinterInfo>& printers, String& buffer, ULong cbBuf, ULong& needed,
               ULong& copyAddress, ULong& copySize)
{
    // This first build at base 0 only measures, since the size does not depend on the base; the
    // real build waits until the buffer is known to fit.
    std::vector<unsigned char> probe = printerInfo2(printers, 0);
    needed = ULong(probe.size());
    ULong capacity = std::min<ULong>(cbBuf, ULong(buffer.size()));
    // On too small a buffer the previous copy is kept, and needed still tells the caller how much
    // to pass next time.
    if (needed > capacity)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    // The old copy is released only at this point, so a call that fails on size leaves earlier
    // addresses usable.
    freeCopy(copyAddress, copySize);
    // No printers: no block is allocated and the address stays 0.
    if (needed == 0) {
        errorCode() = 0;
        return true;
    }
    copyAddress = LocalAlloc(LMEM_FIXED, needed);
    copySize = needed;
    // Built again at the block's address, so each text and DEVMODE address in the records points
    // into the copy; the same bytes then go to the address space and to the program's blob.
    std::vector<unsigned char> bytes = printerInfo2(printers, copyAddress);
    memory::write(copyAddress, bytes.data(), needed);
    std::memcpy(buffer.data(), bytes.data(), needed);
    errorCode() = 0;
    return true;
}

PrinterHandle* printerOf(ULong hPrinter)
{
    // Sets ERROR_INVALID_HANDLE for 0, stale or non-printer handles, so callers only test for
    // nullptr.
    PrinterHandle* p = handleAs<PrinterHandle>(hPrinter, HandleKind::Printer);
    if (!p)
        fail(ERROR_INVALID_HANDLE);
    return p;
}

Boolean openPrinter(const String& name, ULong& hPrinter)
{
    // Zeroed first so every failure leaves the caller with handle 0.
    hPrinter = 0;
    // The handle keeps only the name, so every later call looks the printer up again by it.
    if (name.empty() || !os::findPrinter(name))
        return fail(ERROR_INVALID_PRINTER_NAME);
    auto object = std::make_shared<PrinterHandle>();
    object->name = name;
    hPrinter = issueHandle(HandleKind::Printer, object);
    errorCode() = 0;
    return true;
}

// A DEVMODE read from the first bytes of a buffer (the rest zero).
DEVMODEA devModeFromBytes(const void* bytes, std::size_t size)
{
    DEVMODEA dm;
    // Only min(size, sizeof dm) bytes are copied; a short blob fills just the leading fields.
    std::memcpy(&dm, bytes, std::min(size, sizeof dm));
    return dm;
}

Long documentProperties(ULong hPrinter, DEVMODEA* out, const DEVMODEA* in, ULong mode)
{
    PrinterHandle* p = printerOf(hPrinter);
    if (!p)
        return -1;
    // Mode 0 answers the size before any settings are read, so it works even when they are
    // unavailable.
    if (mode == 0) {
        errorCode() = 0;
        return Long(sizeof(DEVMODEA));
    }
    std::optional<os::PrinterSettings> settings = os::printerSettings(p->name);
    if (!settings) {
        fail(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    // The steps run in a fixed order: merge the input, then prompt starting from the merged
    // values, then store, then write out, so DM_OUT_BUFFER reflects every earlier step.
    if ((mode & DM_IN_BUFFER) && in)
        *settings = spooler::applyDevMode(p->name, *settings, *in);
    if (mode & DM_IN_PROMPT) {
        // The dialog is seeded with the current, already merged settings.
        dialogs::DialogRequest r;
        r.kind = dialogs::DialogKind::PrinterChoice;
        r.title = p->name;
        r.print.printer = p->name;
        r.print.copies = settings->copies;
        r.print.collate = settings->collate;
        r.print.paperSize = settings->paperSize;
        r.print.paperWidth = settings->paperWidth;
        r.print.paperLength = settings->paperLength;
        r.print.orientation = settings->orientation;
        r.printerEnabled = false;
        dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
        // Cancelling returns before anything is stored or written and leaves the error code as it
        // was.
        if (a.outcome == dialogs::DialogOutcome::Cancelled)
            return IDCANCEL;
        if (a.outcome == dialogs::DialogOutcome::Failed) {
            fail(ERROR_INVALID_PARAMETER);
            return -1;
        }
        DEVMODEA chosen = spooler::devModeOf(p->name, *settings);
        // Fields start cleared so applyDevMode takes over only what the dialog answered; a zero
        // paper size, zero orientation or fewer than one copy leaves that setting unchanged.
        chosen.dmFields = 0;
        if (a.print.paperSize) {
            chosen.dmPaperSize = UInt(a.print.paperSize);
            chosen.dmPaperWidth = UInt(a.print.paperWidth);
            chosen.dmPaperLength = UInt(a.print.paperLength);
            chosen.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
        }
        if (a.print.orientation) {
            chosen.dmOrientation = UInt(a.print.orientation);
            chosen.dmFields |= DM_ORIENTATION;
        }
        if (a.print.copies >= 1) {
            // Copies are capped at 32767: an answer of 50000 becomes 32767.
            chosen.dmCopies = Integer(std::min(a.print.copies, 32767));
            chosen.dmCollate = a.print.collate ? 1 : 0;
            chosen.dmFields |= DM_COPIES | DM_COLLATE;
        }
        *settings = spooler::applyDevMode(p->name, *settings, chosen);
    }
    // Without DM_OUT_DEFAULT nothing is stored; the changes live only in this call's local
    // settings.
    if ((mode & DM_OUT_DEFAULT) && !os::setPrinterSettings(p->name, *settings)) {
        fail(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if ((mode & DM_OUT_BUFFER) && out)
        *out = spooler::devModeOf(p->name, *settings);
    errorCode() = 0;
    return IDOK;
}

Long deviceCapabilities(const String& device, UInt capability, unsigned char* out, std::size_t outSize,
                        ULong outAddress)
{
    // Only DC_PAPERS is answered; any other capability or an unknown device gives -1 without
    // touching the error code.
    if (capability != DC_PAPERS || !os::findPrinter(device))
        return -1;
    std::vector<os::Paper> papers = os::printerPapers(device);
    std::vector<unsigned char> codes;
    for (const os::Paper& paper : papers) {
        // Each paper code becomes two bytes, low byte first.
        codes.push_back(static_cast<unsigned char>(paper.code & 0xFF));
        codes.push_back(static_cast<unsigned char>((paper.code >> 8) & 0xFF));
    }
    // A blob gets an even byte count, so only whole codes: with three papers and a 5-byte output,
    // 4 bytes, the first two codes, are copied. Without a blob, a nonzero address receives every
    // code.
    if (out)
        std::memcpy(out, codes.data(), std::min(outSize, codes.size()) & ~std::size_t(1));
    else if (outAddress && !codes.empty())
        memory::write(outAddress, codes.data(), ULong(codes.size()));
    // The full paper count is returned either way, so a call without output tells how many codes
    // to make room for.
    return Long(papers.size());
}

} // namespace

Boolean EnumPrintersA(ULong flags, const String& name, ULong level, String& buffer, ULong cbBuf,
                      ULong& pcbNeeded, ULong& pcReturned)
{
    // Zeroed first so every failure reports no printers.
    pcReturned = 0;
    if (level != 2)
        return fail(ERROR_INVALID_LEVEL);
    std::vector<os::PrinterInfo> printers;
    // The flags are tested in this order, so LOCAL wins over DEFAULT when both are set.
    // CONNECTIONS alone, or no known flag, leaves the list empty, which succeeds with zero
    // printers.
    if ((flags & PRINTER_ENUM_LOCAL) || ((flags & PRINTER_ENUM_NAME) && name.empty())) {
        printers = os::Printers();
    } else if (flags & PRINTER_ENUM_DEFAULT) {
        // A default printer that no longer exists gives an empty list rather than a failure.
        if (auto p = os::findPrinter(os::defaultPrinter()))
            printers.push_back(*p);
    } else if (flags & PRINTER_ENUM_NAME) {
        return fail(ERROR_INVALID_PRINTER_NAME); // no print servers by name
    }
    Copy& copy = enumCopy();
    // fillInfo2 sets pcbNeeded on both outcomes.
    if (!fillInfo2(printers, buffer, cbBuf, pcbNeeded, copy.address, copy.size))
        return false;
    pcReturned = ULong(printers.size());
    return true;
}

Boolean OpenPrinterA(const String& printerName, ULong& hPrinter, ULong /*pDefault*/)
{
    return openPrinter(printerName, hPrinter);
}

Boolean OpenPrinterA(const String& printerName, ULong& hPrinter, const PRINTER_DEFAULTS& /*pDefault*/)
{
    return openPrinter(printerName, hPrinter);
}

Boolean ClosePrinter(ULong hPrinter)
{
    PrinterHandle* p = printerOf(hPrinter);
    if (!p)
        return false;
    // The handle's copy is freed first; its addresses are invalid after this call.
    freeCopy(p->copy, p->copySize);
    releaseHandle(hPrinter, HandleKind::Printer);
    errorCode() = 0;
    return true;
}

Boolean GetPrinterA(ULong hPrinter, ULong level, String& buffer, ULong cbBuf, ULong& pcbNeeded)
{
    PrinterHandle* p = printerOf(hPrinter);
    if (!p)
        return false;
    if (level != 2)
        return fail(ERROR_INVALID_LEVEL);
    // Looked up again by name, the only thing the handle stores.
    std::optional<os::PrinterInfo> info = os::findPrinter(p->name);
    if (!info)
        return fail(ERROR_INVALID_PRINTER_NAME); // gone since it was opened
    // Replaces only this handle's copy; other handles and the EnumPrintersA copy keep theirs.
    return fillInfo2({*info}, buffer, cbBuf, pcbNeeded, p->copy, p->copySize);
}

Boolean SetPrinterA(ULong hPrinter, ULong level, String& buffer, ULong command)
{
    PrinterHandle* p = printerOf(hPrinter);
    if (!p)
        return false;
    if (level != 2 || command != 0)
        return fail(level != 2 ? ERROR_INVALID_LEVEL : ERROR_INVALID_PARAMETER);
    if (buffer.size() < sizeof(PRINTER_INFO_2))
        return fail(ERROR_INVALID_PARAMETER);
    PRINTER_INFO_2 info;
    // Only the record's fixed part is read from the blob; its text fields are not used.
    std::memcpy(&info, buffer.data(), sizeof info);
    if (info.pDevMode) {
        // An address inside the copy of this handle's last GetPrinterA
        // buffer means the same place in the buffer the program holds.
        DEVMODEA dm;
        // The offset must lie inside both the copy and the blob. With the copy at 1000 and
        // pDevMode 1128, the offset is 128 and the DEVMODE is read from byte 128 of the blob, so
        // edits the program made there take effect.
        if (p->copy && info.pDevMode >= p->copy && info.pDevMode - p->copy < p->copySize
            && info.pDevMode - p->copy < buffer.size()) {
            std::size_t offset = info.pDevMode - p->copy;
            dm = devModeFromBytes(buffer.data() + offset, buffer.size() - offset);
        } else {
            // Any other address is read from the address space as a whole DEVMODE.
            memory::read(info.pDevMode, &dm, sizeof dm);
        }
        std::optional<os::PrinterSettings> settings = os::printerSettings(p->name);
        // applyDevMode keeps only what the printer can take; failing to read or store the settings
        // reports ERROR_INVALID_PARAMETER.
        if (!settings || !os::setPrinterSettings(p->name, spooler::applyDevMode(p->name, *settings, dm)))
            return fail(ERROR_INVALID_PARAMETER);
    }
    // The default attribute only ever sets the default; without it nothing changes. Settings
    // already stored stay when this step fails.
    if ((info.Attributes & os::kAttributeDefault) && !os::setDefaultPrinter(p->name))
        return fail(ERROR_INVALID_PRINTER_NAME);
    errorCode() = 0;
    return true;
}

Long DocumentPropertiesA(ULong /*hwnd*/, ULong hPrinter, const String& /*deviceName*/, String& devModeOutput,
                         Long devModeInput, ULong mode)
{
    DEVMODEA in, out;
    // The input is a program address, read only when DM_IN_BUFFER asks for it.
    if (devModeInput && (mode & DM_IN_BUFFER))
        memory::read(ULong(devModeInput), &in, sizeof in);
    // The blob size is checked before any work, so a too small output fails without prompting or
    // storing.
    if ((mode & DM_OUT_BUFFER) && devModeOutput.size() < sizeof out) {
        fail(ERROR_INSUFFICIENT_BUFFER); // the DEVMODE would not fit the buffer
        return -1;
    }
    // A nonzero input address passes the read DEVMODE on; documentProperties still uses it only
    // under DM_IN_BUFFER.
    Long rc = documentProperties(hPrinter, &out, devModeInput ? &in : nullptr, mode);
    // The blob is written only on IDOK; after IDCANCEL or -1 it keeps its bytes.
    if (rc == IDOK && (mode & DM_OUT_BUFFER))
        std::memcpy(devModeOutput.data(), &out, sizeof out);
    return rc;
}

Long DocumentPropertiesA(ULong /*hwnd*/, ULong hPrinter, const String& /*deviceName*/, ULong devModeOutput,
                         const DEVMODEA& devModeInput, ULong mode)
{
    DEVMODEA out;
    Long rc = documentProperties(hPrinter, &out, &devModeInput, mode);
    // Output address 0 skips the write while the other mode bits still run.
    if (rc == IDOK && (mode & DM_OUT_BUFFER) && devModeOutput)
        memory::write(devModeOutput, &out, sizeof out);
    return rc;
}

Long DocumentPropertiesA(ULong /*hwnd*/, ULong hPrinter, const String& /*deviceName*/, ULong devModeOutput,
                         const String& devModeInput, ULong mode)
{
    // The input DEVMODE comes from the blob's leading bytes, whatever its length.
    DEVMODEA in = devModeFromBytes(devModeInput.data(), devModeInput.size());
    DEVMODEA out;
    Long rc = documentProperties(hPrinter, &out, &in, mode);
    if (rc == IDOK && (mode & DM_OUT_BUFFER) && devModeOutput)
        memory::write(devModeOutput, &out, sizeof out);
    return rc;
}

Long DeviceCapabilitiesA(const String& device, const String& /*port*/, UInt capability, String& output,
                         Long /*devMode*/)
{
    // Codes go straight into the blob, bounded by its length.
    return deviceCapabilities(device, capability, reinterpret_cast<unsigned char*>(output.data()), output.size(),
                              0);
}

Long DeviceCapabilitiesA(const String& device, const String& /*port*/, UInt capability, Long output,
                         Long /*devMode*/)
{
    // The output is an address in the address space; 0 asks only for the count.
    return deviceCapabilities(device, capability, nullptr, 0, ULong(output));
}

namespace spooler {

ULong lastError() { return errorCode(); }

DEVMODEA devModeOf(const std::string& printer, const os::PrinterSettings& s)
{
    DEVMODEA dm;
    copyText(dm.dmDeviceName, sizeof dm.dmDeviceName, printer);
    dm.dmSpecVersion = 0x0401;
    dm.dmDriverVersion = 1;
    // dmDriverExtra 0: no private driver part follows the public record.
    dm.dmSize = UInt(sizeof(DEVMODEA));
    dm.dmDriverExtra = 0;
    // Every field marked here is filled below; dmScale is fixed at 100, and dmPrintQuality and
    // dmYResolution both come from the one resolution setting.
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES
                  | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE | DM_FORMNAME;
    dm.dmOrientation = UInt(s.orientation);
    dm.dmPaperSize = UInt(s.paperSize);
    dm.dmPaperLength = UInt(s.paperLength);
    dm.dmPaperWidth = UInt(s.paperWidth);
    dm.dmScale = 100;
    dm.dmCopies = Integer(s.copies);
    dm.dmPrintQuality = Integer(s.resolution);
    dm.dmColor = Integer(s.color);
    dm.dmDuplex = Integer(s.duplex);
    dm.dmYResolution = Integer(s.resolution);
    dm.dmCollate = s.collate ? 1 : 0;
    // The form name is written only for a standard paper whose code is known; a user-defined size
    // leaves it unset here.
    if (s.paperSize != os::kPaperUser)
        if (auto paper = os::paperByCode(s.paperSize))
            copyText(dm.dmFormName, sizeof dm.dmFormName, paper->name);
    return dm;
}

os::PrinterSettings applyDevMode(const std::string& printer, os::PrinterSettings s, const DEVMODEA& dm)
{
    // Each field is taken only when its bit is set in dmFields and its value is in range;
    // otherwise the setting passed in stays.
    const ULong f = dm.dmFields;
    if ((f & DM_ORIENTATION) && (dm.dmOrientation == os::kOrientPortrait || dm.dmOrientation == os::kOrientLandscape))
        s.orientation = dm.dmOrientation;
    if (f & DM_PAPERSIZE) {
        // The paper code must be one this printer lists. A standard code takes the printer's own
        // width and length, ignoring the DEVMODE's. The user code takes the DEVMODE's width and
        // length, only when both bits are set and both lie in 1..32767. An unlisted code changes
        // nothing.
        std::vector<os::Paper> papers = os::printerPapers(printer);
        auto paper = std::find_if(papers.begin(), papers.end(), [&](const os::Paper& p) { return p.code == dm.dmPaperSize; });
        if (paper != papers.end() && paper->code != os::kPaperUser) {
            s.paperSize = paper->code;
            s.paperWidth = paper->width;
            s.paperLength = paper->length;
        } else if (paper != papers.end() && (f & DM_PAPERWIDTH) && (f & DM_PAPERLENGTH) && dm.dmPaperWidth > 0
                   && dm.dmPaperLength > 0 && dm.dmPaperWidth <= 32767 && dm.dmPaperLength <= 32767) {
            s.paperSize = os::kPaperUser;
            s.paperWidth = dm.dmPaperWidth;
            s.paperLength = dm.dmPaperLength;
        }
    }
    if ((f & DM_COPIES) && dm.dmCopies >= 1)
        s.copies = dm.dmCopies;
    // Collate is on only for exactly 1; any other value turns it off.
    if (f & DM_COLLATE)
        s.collate = dm.dmCollate == 1;
    if ((f & DM_COLOR) && (dm.dmColor == os::kColorMonochrome || dm.dmColor == os::kColorColor))
        s.color = dm.dmColor;
    if ((f & DM_DUPLEX) && dm.dmDuplex >= os::kDuplexSimplex && dm.dmDuplex <= os::kDuplexHorizontal)
        s.duplex = dm.dmDuplex;
    // Resolutions from 1 to 9600 are taken; zero or negative values leave it unchanged, and
    // dmYResolution is not read.
    if ((f & DM_PRINTQUALITY) && dm.dmPrintQuality > 0 && dm.dmPrintQuality <= 9600)
        s.resolution = dm.dmPrintQuality;
    return s;
}

} // namespace spooler

} // namespace rt::win32
