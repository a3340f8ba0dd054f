// n_printer (and nvo_commdlg's copies of its routines) against the runtime's
// PDF printer: queries, paper and orientation changes, the default printer,
// the printer list and the set-up dialogs.
#include <string>
#include <vector>

#include "os/printers.h"
#include "os/profile.h"
#include "os/registry.h"
#include "services/n_printer.h"
#include "services/nvo_commdlg.h"
#include "services/services_fixture.h"

using namespace rt;
using namespace rt::dialogs;

namespace {

class Printer : public PrinterServiceTest {};

} // namespace

TEST_F(Printer, QueriesAnswerForThePdfPrinterAndLeaveEverythingAloneForAnUnknownOne)
{
    // An unknown printer name fails every query with -1 or an empty string, and the by-reference
    // outputs keep the values they held before the call.
    n_printer lnv_printer;
    any_value outpara = String("kept");
    Integer size = 11, width = 22, length = 33;
    EXPECT_EQ(lnv_printer.of_printer("No such printer", 1, outpara, size, width, length), -1);
    EXPECT_EQ(std::get<String>(outpara), "kept");
    EXPECT_EQ(size, 11);
    EXPECT_EQ(length, 33);
    EXPECT_EQ(lnv_printer.of_getdrivername("No such printer"), "");
    EXPECT_EQ(lnv_printer.of_getstatus("No such printer"), -1);
    EXPECT_EQ(lnv_printer.of_getattribute("No such printer"), -1);

    // Command 1 writes the printer's name into outpara, replacing the String set above.
    EXPECT_EQ(lnv_printer.of_printer("PDF", 1, outpara, size, width, length), 1);
    EXPECT_EQ(std::get<String>(outpara), "PDF");
    EXPECT_EQ(lnv_printer.of_getdrivername("PDF"), "PDF");
    EXPECT_EQ(lnv_printer.of_getportname("PDF"), "PDF:");
    // The status must match the runtime's own printer record, so the expected value is not
    // hard-coded.
    EXPECT_EQ(lnv_printer.of_getstatus("PDF"), Long(os::findPrinter("PDF")->status));

    // Commands 5 and 6 read the paper alike; 7 the orientation.
    for (Integer command : {Integer(5), Integer(6)}) {
        // The outputs are zeroed before each command, so a pass proves the command wrote all three
        // itself.
        size = width = length = 0;
        EXPECT_EQ(lnv_printer.of_printer("PDF", command, outpara, size, width, length), 1);
        EXPECT_EQ(size, pdf().paperSize);
        EXPECT_EQ(width, pdf().paperWidth);
        EXPECT_EQ(length, pdf().paperLength);
    }
    EXPECT_EQ(lnv_printer.of_printer("PDF", 7, outpara, size, width, length), 1);
    // For command 7 the orientation comes back in outpara as a Long, not through the size outputs.
    EXPECT_EQ(std::get<Long>(outpara), pdf().orientation);
}

TEST_F(Printer, PaperOrientationAndDefaultChangesAreStoredForThePrinter)
{
    n_printer lnv_printer;
    any_value outpara;
    Integer size = 0, width = 0, length = 0;

    // A paper the printer offers, a paper of its own size, one it does not offer.
    EXPECT_EQ(lnv_printer.of_setpapersize("PDF", os::kPaperLetter, 0, 0), 1);
    EXPECT_EQ(pdf().paperSize, os::kPaperLetter);
    // Size 256 is not one of the printer's listed papers, so the width and length given here are
    // stored with it and read back below.
    EXPECT_EQ(lnv_printer.of_setpapersize("PDF", 256, 1200, 1800), 1);
    EXPECT_EQ(pdf().paperSize, 256);
    EXPECT_EQ(pdf().paperWidth, 1200);
    EXPECT_EQ(pdf().paperLength, 1800);
    // The inline `size = 999` asks, through command 102, for a paper the printer does not offer:
    // the call fails and the stored paper stays 256.
    EXPECT_EQ(lnv_printer.of_printer("PDF", 102, outpara, size = 999, width, length), -1);
    EXPECT_EQ(pdf().paperSize, 256);
    // of_getpapersize overwrites the 999 left in size with the stored 256.
    ASSERT_EQ(lnv_printer.of_getpapersize("PDF", size, width, length), 1);
    EXPECT_EQ(size, 256);
    EXPECT_EQ(width, 1200);

    // Only the marked field changes: the paper stays when the orientation does.
    outpara = Long(2);
    // Command 103 takes the orientation from outpara; Long 2 is stored as landscape.
    EXPECT_EQ(lnv_printer.of_printer("PDF", 103, outpara, size, width, length), 1);
    EXPECT_EQ(pdf().orientation, os::kOrientLandscape);
    EXPECT_EQ(pdf().paperSize, 256);
    // An unknown command writes the settings back unchanged.
    const os::PrinterSettings before = pdf();
    // Commands 0, 8 and 104 each return 1 but leave the settings equal to the copy taken just
    // before.
    for (Integer command : {Integer(0), Integer(8), Integer(104)})
        EXPECT_EQ(lnv_printer.of_printer("PDF", command, outpara, size, width, length), 1);
    EXPECT_EQ(pdf(), before);
    // The orientation must be a number.
    outpara = String("landscape");
    EXPECT_THROW(lnv_printer.of_printer("PDF", 103, outpara, size, width, length), RuntimeError);

    // The default mark: every other attribute bit stays.
    RegistrySet(kDeviceKey, "Device", "Gone,winspool,X:");
    // nvo_commdlg carries its own copies of the routines, so its set-default and paper calls are
    // checked on the same printer.
    nvo_commdlg inv;
    EXPECT_EQ(inv.of_setdefault("PDF"), 1);
    // The Device entry is rewritten as "name,winspool,port", taking the port from the printer.
    EXPECT_EQ(device(), "PDF,winspool,PDF:");
    Long attributes = lnv_printer.of_getattribute("PDF");
    EXPECT_EQ(attributes, Long(os::findPrinter("PDF")->attributes));
    // After of_setdefault bit 4 is set; a second of_setdefault leaves the whole attribute value
    // the same.
    EXPECT_NE(attributes & 4, 0);
    EXPECT_EQ(lnv_printer.of_setdefault("PDF"), 1);
    EXPECT_EQ(lnv_printer.of_getattribute("PDF"), attributes);
    EXPECT_EQ(lnv_printer.of_getpbprinter(), "PDF");
    // A printer that does not exist cannot become the default.
    EXPECT_EQ(lnv_printer.of_setdefault("No such printer"), -1);
    EXPECT_EQ(inv.of_setpapersize("PDF", os::kPaperA4, 0, 0), 1);
    EXPECT_EQ(pdf().paperSize, os::kPaperA4);
}

TEST_F(Printer, ModifyPrinterStoresOnlyTheFieldsTheDevmodeMarks)
{
    n_printer lnv_printer;
    str_devmode dm;
    // The size and the field mask decide what is read; dmdriverextra does not add any private data
    // to the record.
    dm.dmsize = 148;
    dm.dmdriverextra = 4000; // the record carries no private part whatever it says
    dm.dmfields = 1;         // orientation only
    dm.dmorientation = 2;
    dm.dmpapersize = os::kPaperLetter;
    dm.dmcopies = 9;
    EXPECT_EQ(lnv_printer.of_modifyprinter("PDF", dm), 1);
    // Only orientation is marked in dmfields, so Letter and 9 copies are ignored and the paper and
    // copies keep their stored values.
    EXPECT_EQ(pdf().orientation, os::kOrientLandscape);
    EXPECT_EQ(pdf().paperSize, os::kPaperA4);
    EXPECT_EQ(pdf().copies, 1);
    EXPECT_EQ(dm.dmdriverextra, 4000); // the caller's record is not changed
    EXPECT_EQ(lnv_printer.of_modifyprinter("No such printer", dm), -1);
}

TEST_F(Printer, ListDirectAndTheWinIniDefault)
{
    n_printer lnv_printer;
    unbounded_array<String> list;
    // Entry 5 is filled before the call, so the test can see that the list only writes indices
    // 1..n. With n = 2, the upper bound stays 5 and "further" is kept.
    list[5] = "further";
    Integer n = lnv_printer.of_getprinterlist(list);
    ASSERT_EQ(n, Integer(os::Printers().size()));
    EXPECT_EQ(list[1], "PDF");
    EXPECT_EQ(list.UpperBound(), std::max<long>(5, n));
    if (n < 5) {
        EXPECT_EQ(list[5], "further");
    }
    // of_direct returns 1 for the PDF printer whatever text it is given.
    EXPECT_EQ(lnv_printer.of_direct("PDF", "unused"), 1);

    struct Case {
        std::string entry, name;
    };
    // The name is the text before the first comma, the whole entry when it has no comma, and empty
    // when the entry is empty.
    for (const Case& c : std::vector<Case>{{"Printer A,winspool,LPT1:", "Printer A"}, {"Solo", "Solo"}, {"", ""}}) {
        SetProfileString("win.ini", "windows", "device", c.entry);
        EXPECT_EQ(lnv_printer.of_getpbprinter(), c.name);
    }
}

TEST_F(Printer, StringFromBlobStopsAtTheFirstZeroOrTheEnd)
{
    // The 17 bytes are "winspool" (1-8), a zero (9), "PDF" (10-12), a zero (13) and "PDF:"
    // (14-17). Offsets are 1-based, so 14 reads up to the end of the blob with no zero, 9 starts
    // on a zero, and 0 and 18 lie outside the blob; all three give "".
    const Blob block("winspool\0PDF\0PDF:", 17);
    struct Case {
        Long offset;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{1, "winspool"}, {10, "PDF"}, {14, "PDF:"}, {9, ""}, {18, ""}, {0, ""}})
        EXPECT_EQ(printer_service::of_getstringfromblob(block, c.offset), c.expected) << c.offset;
}

TEST_F(Printer, PageSetupGivesTheMarginsAndMakesTheChoiceTheDefault)
{
    RegistrySet(kDeviceKey, "Device", "Gone,winspool,X:");
    PrintChoice choice;
    choice.printer = "PDF";
    choice.orientation = 2;
    choice.margins = Margins{2500, 1500, 2000, 1000};

    // Pass 0 drives n_printer and pass 1 nvo_commdlg's copy, with the same script and the same
    // expectations.
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        n_printer lnv_printer;
        nvo_commdlg inv;
        Long left = 1, right = 2, top = 3, bottom = 4;
        dialog.push(DialogAnswer::cancelled());
        EXPECT_EQ(copy ? inv.of_pagesetup(7, left, right, top, bottom)
                       : lnv_printer.of_pagesetup(7, left, right, top, bottom),
                  -1);
        // The sum 1+2+3+4 = 10 shows a cancel leaves every margin untouched.
        EXPECT_EQ(left + right + top + bottom, 10);
        EXPECT_EQ(device(), "Gone,winspool,X:");

        dialog.push(DialogAnswer::chosenPrint(choice));
        EXPECT_EQ(copy ? inv.of_pagesetup(7, left, right, top, bottom)
                       : lnv_printer.of_pagesetup(7, left, right, top, bottom),
                  1);
        EXPECT_EQ(dialog.requests().back().kind, DialogKind::PageSetup);
        // Margins{2500, 1500, 2000, 1000} is read back as left 2500, top 1500, right 2000, bottom
        // 1000.
        EXPECT_EQ(left, 2500);
        EXPECT_EQ(right, 2000);
        EXPECT_EQ(top, 1500);
        EXPECT_EQ(bottom, 1000);
        EXPECT_EQ(device(), "PDF,winspool,PDF:");
        EXPECT_EQ(pdf().orientation, os::kOrientLandscape);
        // The default entry and the PDF settings are reset so the second pass starts from the same
        // state as the first.
        RegistrySet(kDeviceKey, "Device", "Gone,winspool,X:");
        os::setPrinterSettings("PDF", os::PrinterSettings{});
    }
}

TEST_F(Printer, PrintSetupAndPaperOrientationDialogs)
{
    n_printer lnv_printer;
    RegistrySet(kDeviceKey, "Device", "Gone,winspool,X:");
    dialog.push(DialogAnswer::cancelled());
    // The print dialog is requested with Print to File checked, and with page numbers, selection
    // and the Print to File box disabled.
    EXPECT_EQ(lnv_printer.of_printsetup(0), -1);
    const DialogRequest& r = dialog.requests().back();
    EXPECT_EQ(r.kind, DialogKind::Print);
    EXPECT_TRUE(r.print.printToFile);
    EXPECT_FALSE(r.pageNumbersEnabled);
    EXPECT_FALSE(r.selectionEnabled);
    // 524288 reaches the dialog as the bit that disables Print to File.
    EXPECT_FALSE(r.printToFileEnabled);
    EXPECT_EQ(device(), "Gone,winspool,X:");

    PrintChoice choice;
    choice.printer = "PDF";
    choice.orientation = 2;
    dialog.push(DialogAnswer::chosenPrint(choice));
    EXPECT_EQ(lnv_printer.of_printsetup(0), 1);
    EXPECT_EQ(device(), "PDF,winspool,PDF:");
    EXPECT_EQ(pdf().orientation, os::kOrientLandscape);

    dialog.push(DialogAnswer::cancelled());
    // of_getpaperora opens the print dialog and returns -1 on cancel, otherwise the chosen
    // orientation (2, then 1).
    EXPECT_EQ(lnv_printer.of_getpaperora(), -1);
    dialog.push(DialogAnswer::chosenPrint(choice));
    EXPECT_EQ(lnv_printer.of_getpaperora(), 2);
    choice.orientation = 1;
    dialog.push(DialogAnswer::chosenPrint(choice));
    EXPECT_EQ(lnv_printer.of_getpaperora(), 1);
}
