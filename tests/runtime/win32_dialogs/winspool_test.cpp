/*
 * Tests the spooler functions on the runtime's printers. EnumPrintersA and GetPrinterA fill a
 * program buffer with PRINTER_INFO_2 records whose texts and DEVMODE are read through the
 * addresses the records hold, and SetPrinterA and DocumentPropertiesA take such data back and can
 * store it as printer settings. A call given too small a buffer fails and reports the size needed,
 * so callers call twice. Failures leave their reason in spooler::lastError. A handle from
 * OpenPrinterA serves the other calls until ClosePrinter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/dialog_host.h"
#include "os/printers.h"
#include "win32/memory.h"
#include "win32/winspool.h"

using namespace rt;
using namespace rt::win32;

namespace {

// Copies the index-th record out of the buffer, where the records sit one after another from its
// start.
PRINTER_INFO_2 infoAt(const String& buffer, std::size_t index)
{
    PRINTER_INFO_2 info;
    RtlMoveMemory(info, buffer.substr(index * sizeof info), sizeof info);
    return info;
}

} // namespace

TEST(EnumPrinters, GrowsTheBufferAndListsThePdfPrinterWithItsTexts)
{
    // returned starts at 7, so the check below shows that a failed call resets it to 0.
    ULong needed = 0, returned = 7;
    String buffer(1, ' ');
    ASSERT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, "", 2, buffer, 1, needed, returned));
    EXPECT_EQ(spooler::lastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(returned, 0u);
    // One byte is too small, and the size needed covers more than one record and one DEVMODE,
    // since the texts come with them.
    EXPECT_GT(needed, sizeof(PRINTER_INFO_2) + sizeof(DEVMODEA));

    buffer.assign(needed, ' ');
    ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, "", 2, buffer, needed, needed, returned));
    EXPECT_EQ(returned, os::Printers().size());
    PRINTER_INFO_2 pdf = infoAt(buffer, 0);
    EXPECT_EQ(memory::textAt(pdf.pPrinterName), "PDF");
    EXPECT_EQ(memory::textAt(pdf.pDriverName), "PDF");
    EXPECT_EQ(memory::textAt(pdf.pPortName), "PDF:");
    EXPECT_EQ(pdf.pServerName, 0u);
    // The default attribute is set exactly when PDF is the default printer.
    EXPECT_EQ((pdf.Attributes & os::kAttributeDefault) != 0, os::defaultPrinter() == "PDF");
    DEVMODEA dm;
    RtlMoveMemory(dm, pdf.pDevMode, sizeof dm);
    EXPECT_STREQ(dm.dmDeviceName, "PDF");
    EXPECT_EQ(dm.dmSize, sizeof(DEVMODEA));

    // Level 1 is not answered and fails with ERROR_INVALID_LEVEL.
    EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, "", 1, buffer, needed, needed, returned));
    EXPECT_EQ(spooler::lastError(), ERROR_INVALID_LEVEL);
    // The default printer alone.
    ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_DEFAULT, "", 2, buffer, ULong(buffer.size()), needed, returned));
    EXPECT_EQ(returned, 1u);
    EXPECT_EQ(memory::textAt(infoAt(buffer, 0).pPrinterName), os::defaultPrinter());
}

// The only test that stores printer settings and the default printer: tests
// run side by side over one runtime home.
TEST(Printer, HandlesPrinterInfoAndDocumentProperties)
{
    // h starts at 99, so the check shows that a failed open zeroes the handle.
    ULong h = 99;
    EXPECT_FALSE(OpenPrinterA("No such printer", h, 0));
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(spooler::lastError(), ERROR_INVALID_PRINTER_NAME);

    PRINTER_DEFAULTS defaults;
    ASSERT_TRUE(OpenPrinterA("PDF", h, defaults));
    ULong needed = 0;
    String buffer;
    // A size of 0 fails but sets needed, which sizes the second call.
    ASSERT_FALSE(GetPrinterA(h, 2, buffer, 0, needed));
    buffer.assign(needed, ' ');
    ASSERT_TRUE(GetPrinterA(h, 2, buffer, needed, needed));
    PRINTER_INFO_2 info = infoAt(buffer, 0);
    EXPECT_EQ(memory::textAt(info.pDriverName), "PDF");

    // The default-printer attribute makes it the runtime's default printer;
    // the DEVMODE its address names is read from the program's buffer.
    DEVMODEA dm;
    RtlMoveMemory(dm, info.pDevMode, sizeof dm);
    // The orientation is flipped from whatever it was, so the stored settings must change whatever
    // an earlier run left.
    const int turned = dm.dmOrientation == os::kOrientPortrait ? os::kOrientLandscape : os::kOrientPortrait;
    dm.dmOrientation = UInt(turned);
    const std::size_t devModeAt = buffer.find(std::string(dm.dmDeviceName, 4)); // "PDF" and its zero
    ASSERT_NE(devModeAt, std::string::npos);
    // The changed DEVMODE goes back into the buffer, and the record with the default attribute
    // goes over its start, so SetPrinterA reads both from the program's bytes.
    std::memcpy(buffer.data() + devModeAt, &dm, sizeof dm);
    info.Attributes |= os::kAttributeDefault;
    std::memcpy(buffer.data(), &info, sizeof info);
    EXPECT_TRUE(SetPrinterA(h, 2, buffer, 0));
    EXPECT_EQ(os::defaultPrinter(), "PDF");
    EXPECT_EQ(os::printerSettings("PDF")->orientation, turned);
    // Command 1 with the same buffer is refused.
    EXPECT_FALSE(SetPrinterA(h, 2, buffer, 1));

    EXPECT_TRUE(ClosePrinter(h));
    // A closed handle is no longer known, so closing again and GetPrinterA both fail, with
    // ERROR_INVALID_HANDLE.
    EXPECT_FALSE(ClosePrinter(h));
    EXPECT_EQ(spooler::lastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(GetPrinterA(h, 2, buffer, needed, needed));

    // DocumentPropertiesA: the size, the printer's DEVMODE out, a changed one in.
    ASSERT_TRUE(OpenPrinterA("PDF", h, 0));
    buffer.assign(4, ' ');
    // Mode 0 asks only for the DEVMODE size, 148, whatever the buffer holds.
    const Long size = DocumentPropertiesA(0, h, "PDF", buffer, 0, 0);
    ASSERT_EQ(size, 148);
    EXPECT_EQ(DocumentPropertiesA(0, h, "PDF", buffer, 0, DM_OUT_BUFFER), -1); // too small a buffer
    buffer.assign(std::size_t(size), ' ');
    ASSERT_EQ(DocumentPropertiesA(0, h, "PDF", buffer, 0, DM_OUT_BUFFER), IDOK);
    RtlMoveMemory(dm, buffer, sizeof dm);
    EXPECT_STREQ(dm.dmDeviceName, "PDF");

    // Landscape and A5, stored (mode 9); a paper the printer lacks is left out.
    dm.dmOrientation = os::kOrientLandscape;
    dm.dmPaperSize = 11; // A5
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    // dmFields picks orientation and paper size as the fields to apply; A5 is stored with a paper
    // width of 1480.
    ASSERT_EQ(DocumentPropertiesA(0, h, "PDF", 0, dm, DM_IN_BUFFER | DM_OUT_DEFAULT), IDOK);
    std::optional<os::PrinterSettings> s = os::printerSettings("PDF");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->orientation, os::kOrientLandscape);
    EXPECT_EQ(s->paperSize, 11);
    EXPECT_EQ(s->paperWidth, 1480);

    // A paper code the printer lacks is dropped while the copies are taken. The merged DEVMODE
    // therefore keeps A5 from the stored settings and shows 2 copies.
    dm.dmPaperSize = 9999;
    dm.dmCopies = 2;
    dm.dmFields = DM_PAPERSIZE | DM_COPIES;
    String out(148, '\0');
    ASSERT_EQ(DocumentPropertiesA(0, h, "PDF", out, 0, DM_OUT_BUFFER), IDOK);
    String in(reinterpret_cast<const char*>(&dm), sizeof dm);
    // The output goes to a 148-byte runtime block, the size mode 0 reported.
    ULong outBlock = LocalAlloc(LMEM_FIXED, 148);
    ASSERT_EQ(DocumentPropertiesA(0, h, "PDF", outBlock, in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    DEVMODEA merged;
    RtlMoveMemory(merged, outBlock, sizeof merged);
    EXPECT_EQ(merged.dmPaperSize, 11);
    EXPECT_EQ(merged.dmCopies, 2);
    EXPECT_EQ(merged.dmOrientation, os::kOrientLandscape);
    EXPECT_EQ(os::printerSettings("PDF")->copies, s->copies); // not stored without mode 1
    LocalFree(outBlock);

    // Asking the user: cancel, then a choice.
    rt::dialogs::ScriptedDialogHost host;
    rt::dialogs::ScopedDialogHost guard(host);
    // With no answer pushed, the host cancels and DM_IN_PROMPT gives IDCANCEL.
    EXPECT_EQ(DocumentPropertiesA(0, h, "PDF", out, 0, DM_IN_PROMPT | DM_OUT_BUFFER), IDCANCEL);
    EXPECT_EQ(host.requests().back().kind, rt::dialogs::DialogKind::PrinterChoice);
    rt::dialogs::PrintChoice portrait;
    portrait.orientation = os::kOrientPortrait;
    // The portrait choice comes back in the output DEVMODE.
    host.push(rt::dialogs::DialogAnswer::chosenPrint(portrait));
    ASSERT_EQ(DocumentPropertiesA(0, h, "PDF", out, 0, DM_IN_PROMPT | DM_OUT_BUFFER), IDOK);
    RtlMoveMemory(dm, out, sizeof dm);
    EXPECT_EQ(dm.dmOrientation, os::kOrientPortrait);

    ClosePrinter(h);
    // After ClosePrinter the handle is rejected with -1, even for the size query.
    EXPECT_EQ(DocumentPropertiesA(0, h, "PDF", out, 0, 0), -1);
}

TEST(DeviceCapabilities, PapersOfThePdfPrinter)
{
    // Without an output buffer, DC_PAPERS returns the number of paper codes.
    const Long count = DeviceCapabilitiesA("PDF", "PDF:", DC_PAPERS, 0, 0);
    ASSERT_EQ(count, Long(os::printerPapers("PDF").size()));
    String codes(std::size_t(count) * 2, '\0');
    EXPECT_EQ(DeviceCapabilitiesA("PDF", "PDF:", DC_PAPERS, codes, 0), count);
    bool a4 = false;
    // Each code is a 16-bit value in two bytes, low byte first.
    for (Long i = 0; i < count; ++i)
        a4 = a4 || (UInt(std::uint8_t(codes[i * 2]) | std::uint8_t(codes[i * 2 + 1]) << 8) == os::kPaperA4);
    EXPECT_TRUE(a4);
    // A 3-byte buffer holds one whole code; the count still comes back and the third byte stays
    // untouched.
    String small(3, 'x'); // never written past its end
    EXPECT_EQ(DeviceCapabilitiesA("PDF", "PDF:", DC_PAPERS, small, 0), count);
    EXPECT_EQ(small[2], 'x');
    // An unknown printer, or capability 18, gives -1.
    EXPECT_EQ(DeviceCapabilitiesA("No such printer", "", DC_PAPERS, 0, 0), -1);
    EXPECT_EQ(DeviceCapabilitiesA("PDF", "PDF:", 18, 0, 0), -1);
}
