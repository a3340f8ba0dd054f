/*
 * Tests the common-dialog functions without any real dialog. Each test installs a
 * ScriptedDialogHost for its scope, pushes the answers a user would give, and calls the function
 * on a record whose texts and buffers live in runtime memory blocks. The checks then look at two
 * things: the request the host was handed, and what the call wrote back into the record and its
 * blocks. A call made while no answer is pushed comes back as a cancel, with CommDlgExtendedError
 * at 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/dialog_host.h"
#include "os/printers.h"
#include "win32/comdlg32.h"
#include "win32/memory.h"

using namespace rt;
using namespace rt::win32;
using namespace rt::dialogs;
using memory::ScopedBlock;

namespace {

// The bytes of a block, zeros included.
std::string bytesAt(ULong address, ULong size)
{
    // The string is sized before the read, so the zeros between the names of an explorer-style
    // result stay in it and can be compared byte for byte.
    std::string s(size, '\0');
    memory::read(address, s.data(), size);
    return s;
}

// An OPENFILENAMEA as the program prepares it: a filter list with zeros
// between its texts, a zeroed file block, a title and a folder.
struct FileDialogCall {
    // The blocks are members, so every address put into ofn stays valid while the call object
    // lives.
    ScopedBlock filter;
    ScopedBlock file;
    ScopedBlock title = ScopedBlock::text("Open File");
    ScopedBlock folder = ScopedBlock::text("C:\\music");
    OPENFILENAMEA ofn;

    FileDialogCall(const std::string& filterList, ULong fileSize, const std::string& proposed = "")
        : filter(filterList.data(), ULong(filterList.size())), file(fileSize)
    {
        // The proposed name is written without its zero, and the zeroed block supplies the
        // terminator; an empty name writes nothing and leaves an empty text.
        memory::write(file.address(), proposed.data(), ULong(proposed.size()));
        ofn.lpstrFilter = filter.address();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file.address();
        // nMaxFile is the whole block, so the 20-byte block in the cancel test is what makes a
        // two-file result too large.
        ofn.nMaxFile = Long(fileSize);
        ofn.lpstrTitle = title.address();
        ofn.lpstrInitialDir = folder.address();
        ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_LONGNAMES | OFN_ALLOWMULTISELECT;
    }
};

// The length is given because the literal holds zeros. "TXT File(*.txt)" with its zero is 16,
// "*.txt" is 6, "All(*.*)" is 9, "*.*" is 4, and the closing zero is 1, which makes 36; the
// literal's own terminator is left out.
const std::string kFilters = std::string("TXT File(*.txt)\0*.txt\0All(*.*)\0*.*\0\0", 36);

} // namespace

TEST(OpenFileName, SeveralFilesGiveTheExplorerBlockAndOneFileItsFullPath)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    FileDialogCall call(kFilters, 26000);
    // The answer's second argument comes back in nFilterIndex as 2.
    host.push(DialogAnswer::chosen({"C:\\music\\a.txt", "C:\\music\\bb.txt", "C:\\music\\c d.mp3"}, 2));
    ASSERT_EQ(GetOpenFileNameA(call.ofn), 1);
    // The folder comes once, then each name, each followed by a zero, then one more zero: 9 + 6 +
    // 7 + 8 + 1 = 31 bytes. nFileOffset 9 points at "a.txt" just past the folder's zero, and
    // nFileExtension stays 0 when several files come back.
    const std::string expected("C:\\music\0a.txt\0bb.txt\0c d.mp3\0\0", 31);
    EXPECT_EQ(bytesAt(call.file.address(), 31), expected);
    EXPECT_EQ(call.ofn.nFileOffset, 9);
    EXPECT_EQ(call.ofn.nFileExtension, 0);
    EXPECT_EQ(call.ofn.nFilterIndex, 2);

    // The request shows what the function read: title and folder from their blocks, multiSelect
    // from the flag, and the filter list split into two description and pattern pairs.
    const DialogRequest& r = host.requests().back();
    EXPECT_EQ(r.kind, DialogKind::FileOpen);
    EXPECT_EQ(r.title, "Open File");
    EXPECT_EQ(r.folder, "C:\\music");
    EXPECT_TRUE(r.multiSelect);
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[1].description, "All(*.*)");
    EXPECT_EQ(r.filters[1].pattern, "*.*");

    // One file, also with multiple selection allowed: its full path; in a
    // drive's root the name follows "C:\" directly.
    FileDialogCall one(kFilters, 26000);
    // The answer has a lower-case drive and a forward slash, yet the result is "C:\a.txt";
    // nFileOffset 3 is just past "C:\", and nFileExtension 5 is just past the dot.
    host.push(DialogAnswer::chosen({"c:/a.txt"}));
    ASSERT_EQ(GetOpenFileNameA(one.ofn), 1);
    EXPECT_EQ(memory::textAt(one.file.address()), "C:\\a.txt");
    EXPECT_EQ(one.ofn.nFileOffset, 3);
    EXPECT_EQ(one.ofn.nFileExtension, 5);
}

TEST(OpenFileName, CancelFailureAndTooSmallABlock)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    FileDialogCall call(kFilters, 20);
    // Nothing is pushed, so the host cancels; error 0 is what tells a cancel apart from the
    // failures below.
    EXPECT_EQ(GetOpenFileNameA(call.ofn), 0); // cancelled
    EXPECT_EQ(CommDlgExtendedError(), 0);

    // The explorer block for these two names needs 9 + 8 + 8 + 1 = 26 bytes, more than the 20-byte
    // block holds.
    host.push(DialogAnswer::chosen({"C:\\music\\one.txt", "C:\\music\\two.txt"}));
    EXPECT_EQ(GetOpenFileNameA(call.ofn), 0);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    UInt needed = 0;
    // The needed size comes back in the block's first two bytes; needed starts at 0, so its other
    // bytes stay zero.
    memory::read(call.file.address(), &needed, 2);
    EXPECT_EQ(needed, 26); // "C:\music" 0 "one.txt" 0 "two.txt" 0 0

    host.push(DialogAnswer::failed());
    EXPECT_EQ(GetOpenFileNameA(call.ofn), 0);
    EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);

    // No answer is pushed here either, so only the error code shows that the record's size was
    // rejected rather than the dialog being cancelled.
    call.ofn.lStructSize = 60;
    EXPECT_EQ(GetOpenFileNameA(call.ofn), 0);
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST(SaveFileName, ExtensionOffsetAsWindowsSetsIt)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    struct Case {
        const char* chosen;
        const char* defExt;
        const char* path;
        Integer offset, extension;
    };
    // nFileOffset 10 is past "C:\covers\". With no extension, nFileExtension points at the
    // terminator, 15, after the five letters of "front". A trailing dot gives 0. An extension,
    // whether given or added from lpstrDefExt as ".rvr", starts at 16.
    const Case cases[] = {
        {"C:\\covers\\front", nullptr, "C:\\covers\\front", 10, 15},        // the terminator
        {"C:\\covers\\front.", nullptr, "C:\\covers\\front.", 10, 0},       // ends in "."
        {"C:\\covers\\front.rvr", nullptr, "C:\\covers\\front.rvr", 10, 16},
        {"C:\\covers\\front", "rvr", "C:\\covers\\front.rvr", 10, 16},      // the default extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The proposed name in the 260-byte file block reaches the host as the request's fileName.
        FileDialogCall call(kFilters, 260, "example.tvz");
        // The block is built even without a default extension, but lpstrDefExt gets its address
        // only when one is given, so the first three cases pass 0.
        ScopedBlock defExt = ScopedBlock::text(c.defExt ? c.defExt : "");
        call.ofn.lpstrDefExt = c.defExt ? defExt.address() : 0;
        // These flags replace the multi-select set and leave out OFN_OVERWRITEPROMPT, which is why
        // overwritePrompt is false.
        call.ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_PATHMUSTEXIST;
        host.push(DialogAnswer::chosen({c.chosen}, 1));
        ASSERT_EQ(GetSaveFileNameA(call.ofn), 1);
        EXPECT_EQ(memory::textAt(call.file.address()), c.path);
        EXPECT_EQ(call.ofn.nFileOffset, c.offset);
        EXPECT_EQ(call.ofn.nFileExtension, c.extension);
        EXPECT_EQ(host.requests().back().fileName, "example.tvz");
        EXPECT_EQ(host.requests().back().kind, DialogKind::FileSave);
        EXPECT_FALSE(host.requests().back().overwritePrompt);
    }
}

TEST(ChooseColor, ChosenColourAndCustomColours)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    // Only the first two custom colours are set and the other 14 are zero; all 16 are read from
    // the block into the request.
    ULong start[16] = {0x0000FF, 0x00FF00};
    ScopedBlock custom(start, sizeof start);
    CHOOSECOLORA cc;
    cc.lpCustColors = custom.address();
    // CC_RGBINIT makes rgbResult the colour the dialog starts on, so the request's colour is 255.
    cc.Flags = CC_RGBINIT;
    cc.rgbResult = 255;

    EXPECT_FALSE(ChooseColorA(cc)); // cancelled: the colour stays
    EXPECT_EQ(cc.rgbResult, 255);
    EXPECT_EQ(host.requests().back().color.color, 255u);
    EXPECT_EQ(host.requests().back().color.custom.size(), 16u);
    EXPECT_EQ(host.requests().back().color.custom[1], 0x00FF00u);

    // The answer's 16 custom colours are written back over the program's block, as the reads of
    // its first and last entries show.
    std::vector<std::uint32_t> chosen(16, 0xFFFFFF);
    chosen[15] = 0x123456;
    host.push(DialogAnswer::chosenColor(0x804020, chosen));
    ASSERT_TRUE(ChooseColorA(cc));
    EXPECT_EQ(cc.rgbResult, 0x804020);
    ULong after[16];
    memory::read(custom.address(), after, sizeof after);
    EXPECT_EQ(after[0], 0xFFFFFFu);
    EXPECT_EQ(after[15], 0x123456u);
}

TEST(ChooseFont, NinePointFaceRoundTripsThroughLogFont)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    LOGFONTA lf;
    lf.lfHeight = -12; // 9 points at 96 dpi
    lf.lfWeight = 700;
    lf.lfItalic = 255;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    ScopedBlock block(&lf, sizeof lf);
    CHOOSEFONTA cf;
    cf.lpLogFont = block.address();
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from the LOGFONT in the block, and CF_EFFECTS
    // and CF_SCALABLEONLY reach the request as fontEffects and scalableFontsOnly.
    cf.Flags = CF_SCALABLEONLY | CF_SCREENFONTS | CF_PRINTERFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = 0x0000FF;

    // The answer gives the size in tenths of a point, 90 for 9 points, with underline on,
    // strikeout off, and a colour that replaces rgbColors.
    host.push(DialogAnswer::chosenFont({"Times New Roman", 90, 700, true, true, false, 0x00FF00}));
    ASSERT_EQ(ChooseFontA(cf), 1);
    const DialogRequest& r = host.requests().back();
    EXPECT_EQ(r.font.face, "Times New Roman");
    EXPECT_EQ(r.font.pointSize, 90);
    EXPECT_EQ(r.font.weight, 700);
    EXPECT_TRUE(r.font.italic);
    EXPECT_TRUE(r.fontEffects);
    EXPECT_TRUE(r.scalableFontsOnly);

    // The chosen font is written back into the program's LOGFONT block; 90 tenths at 96 dpi comes
    // back as -12 pixels.
    LOGFONTA out;
    memory::read(block.address(), &out, sizeof out);
    EXPECT_EQ(out.lfHeight, -12);
    EXPECT_EQ(out.lfWeight, 700);
    EXPECT_EQ(out.lfItalic, 255);
    EXPECT_EQ(out.lfUnderline, 1);
    EXPECT_EQ(out.lfStrikeOut, 0);
    EXPECT_STREQ(out.lfFaceName, "Times New Roman");
    EXPECT_EQ(cf.iPointSize, 90);
    EXPECT_EQ(cf.rgbColors, 0x00FF00u);
    // Weight 700 adds BOLD_FONTTYPE and italic adds ITALIC_FONTTYPE.
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);

    // -15 pixels is 11 points on the way in and -15 again on the way out.
    lf.lfHeight = -15;
    memory::write(block.address(), &lf, sizeof lf);
    // 15 × 72 / 96 = 11.25 points, asked as 110 tenths; 11 points back at 96 dpi is about 14.7
    // pixels, written as -15. Weight 400 without italic gives REGULAR_FONTTYPE.
    host.push(DialogAnswer::chosenFont({"Arial", 110, 400, false, false, false, 0}));
    ASSERT_EQ(ChooseFontA(cf), 1);
    EXPECT_EQ(host.requests().back().font.pointSize, 110);
    memory::read(block.address(), &out, sizeof out);
    EXPECT_EQ(out.lfHeight, -15);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE);

    // Without CF_INITTOLOGFONTSTRUCT the dialog starts on a font of its own.
    cf.Flags = CF_SCREENFONTS;
    // No answer is pushed, so this is a cancel; the empty face shows the LOGFONT was not used to
    // start the dialog.
    EXPECT_EQ(ChooseFontA(cf), 0); // cancelled
    EXPECT_EQ(CommDlgExtendedError(), 0);
    EXPECT_TRUE(host.requests().back().font.face.empty());
}

TEST(PrintDlg, CopiesPagesAndTheChosenPrintersBlocks)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    PRINTDLGA pd;
    // With PD_USEDEVMODECOPIESANDCOLLATE, copies and collation go into the DEVMODE, so nCopies
    // stays 1 while dmCopies is 3.
    pd.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    pd.nFromPage = 1;
    pd.nToPage = 5;
    pd.nMinPage = 1;
    pd.nMaxPage = 5;
    PrintChoice choice;
    choice.printer = os::kPdfPrinterName;
    choice.copies = 3;
    choice.collate = true;
    // A Pages range sets PD_PAGENUMS and replaces nFromPage and nToPage with 2 and 4.
    choice.range = PageRange::Pages;
    choice.fromPage = 2;
    choice.toPage = 4;
    host.push(DialogAnswer::chosenPrint(choice));
    ASSERT_EQ(PrintDlgA(pd), 1);
    const DialogRequest& r = host.requests().back();
    EXPECT_EQ(r.kind, DialogKind::Print);
    EXPECT_FALSE(r.printToFileShown);
    EXPECT_EQ(r.maxPage, 5);
    EXPECT_EQ(pd.nCopies, 1);
    EXPECT_EQ(pd.Flags & (PD_PAGENUMS | PD_COLLATE), PD_PAGENUMS | PD_COLLATE);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 4);

    DEVMODEA dm;
    // hDevMode and hDevNames are global blocks handed to the caller. GlobalLock gives their
    // addresses, and freeing both is the caller's job, with GlobalFree returning 0 when it
    // succeeds.
    ASSERT_NE(pd.hDevMode, 0u);
    memory::read(GlobalLock(pd.hDevMode), &dm, sizeof dm);
    GlobalUnlock(pd.hDevMode);
    EXPECT_STREQ(dm.dmDeviceName, "PDF");
    EXPECT_EQ(dm.dmCopies, 3);
    EXPECT_EQ(dm.dmCollate, 1);
    EXPECT_EQ(dm.dmSize, 148);

    ULong names = GlobalLock(pd.hDevNames);
    DEVNAMES head;
    memory::read(names, &head, sizeof head);
    EXPECT_EQ(memory::textAt(names + head.wDeviceOffset), "PDF");
    EXPECT_EQ(memory::textAt(names + head.wDriverOffset), "winspool");
    EXPECT_EQ(memory::textAt(names + head.wOutputOffset), "PDF:");
    // DEVNAMES is an 8-byte head of offsets followed by three texts with their zeros, "winspool"
    // 9, "PDF" 4 and "PDF:" 5, for 26 bytes in all.
    EXPECT_EQ(GlobalSize(pd.hDevNames), 8u + 9 + 4 + 5);
    GlobalUnlock(pd.hDevNames);
    EXPECT_EQ(GlobalFree(pd.hDevMode), 0u);
    EXPECT_EQ(GlobalFree(pd.hDevNames), 0u);

    // Without the DEVMODE flag the record carries the copies.
    PRINTDLGA plain;
    host.push(DialogAnswer::chosenPrint(choice));
    ASSERT_EQ(PrintDlgA(plain), 1);
    EXPECT_EQ(plain.nCopies, 3);
    memory::read(GlobalLock(plain.hDevMode), &dm, sizeof dm);
    EXPECT_EQ(dm.dmCopies, 1);
    GlobalFree(plain.hDevMode);
    GlobalFree(plain.hDevNames);

    // The default printer without a dialog; cancel and an unknown printer.
    PRINTDLGA dflt;
    // PD_RETURNDEFAULT fills the blocks for the default printer without asking the host, so the
    // number of requests stays the same.
    dflt.Flags = PD_RETURNDEFAULT;
    const std::size_t shown = host.requests().size();
    ASSERT_EQ(PrintDlgA(dflt), 1);
    EXPECT_EQ(host.requests().size(), shown);
    ULong dn = GlobalLock(dflt.hDevNames);
    memory::read(dn, &head, sizeof head);
    EXPECT_EQ(memory::textAt(dn + head.wDeviceOffset), os::defaultPrinter());
    EXPECT_EQ(head.wDefault, DN_DEFAULTPRN);
    // The copy carries hDevMode and hDevNames already set, and PD_RETURNDEFAULT with blocks handed
    // in fails with PDERR_RETURNDEFAULTFAILURE.
    PRINTDLGA again = dflt; // blocks already handed in
    EXPECT_EQ(PrintDlgA(again), 0);
    EXPECT_EQ(CommDlgExtendedError(), PDERR_RETURNDEFAULTFAILURE);
    GlobalFree(dflt.hDevMode);
    GlobalFree(dflt.hDevNames);

    PRINTDLGA cancelled;
    // No answer is pushed, and the cancel leaves hDevMode at 0, so there is nothing to free.
    EXPECT_EQ(PrintDlgA(cancelled), 0);
    EXPECT_EQ(cancelled.hDevMode, 0u);
    choice.printer = "No such printer";
    host.push(DialogAnswer::chosenPrint(choice));
    EXPECT_EQ(PrintDlgA(cancelled), 0);
    EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
}

TEST(PageSetupDlg, MarginsInHundredthsOfAMillimetreOrThousandthsOfAnInch)
{
    ScriptedDialogHost host;
    ScopedDialogHost guard(host);
    PrintChoice choice;
    choice.printer = os::kPdfPrinterName;
    choice.paperSize = os::kPaperA4;
    choice.orientation = os::kOrientLandscape;
    // Margins go left, top, right, bottom, in hundredths of a millimetre, and with
    // PSD_INHUNDREDTHSOFMILLIMETERS they come back unchanged.
    choice.margins = Margins{2500, 1500, 2000, 1000};

    PAGESETUPDLGA psd;
    psd.Flags = PSD_INHUNDREDTHSOFMILLIMETERS;
    host.push(DialogAnswer::chosenPrint(choice));
    ASSERT_TRUE(PageSetupDlgA(psd));
    EXPECT_EQ(psd.rtMargin.left, 2500);
    EXPECT_EQ(psd.rtMargin.top, 1500);
    EXPECT_EQ(psd.rtMargin.right, 2000);
    EXPECT_EQ(psd.rtMargin.bottom, 1000);
    // Landscape puts the 297 mm side across, giving 29700 by 21000 hundredths and dmOrientation 2.
    EXPECT_EQ(psd.ptPaperSize.x, 29700); // A4 lying
    EXPECT_EQ(psd.ptPaperSize.y, 21000);
    DEVMODEA dm;
    memory::read(GlobalLock(psd.hDevMode), &dm, sizeof dm);
    EXPECT_EQ(dm.dmOrientation, 2);
    EXPECT_EQ(dm.dmPaperSize, os::kPaperA4);
    GlobalFree(psd.hDevMode);
    GlobalFree(psd.hDevNames);

    PAGESETUPDLGA inches;
    inches.Flags = PSD_INTHOUSANDTHSOFINCHES | PSD_MARGINS;
    // PSD_MARGINS hands these margins in as thousandths of an inch, and the request carries
    // hundredths of a millimetre: 1000 × 2.54 = 2540 and 500 × 2.54 = 1270.
    inches.rtMargin = RECT{1000, 500, 1000, 500};
    choice.margins.reset(); // kept as handed in
    host.push(DialogAnswer::chosenPrint(choice));
    ASSERT_TRUE(PageSetupDlgA(inches));
    EXPECT_EQ(host.requests().back().print.margins, (Margins{2540, 1270, 2540, 1270}));
    EXPECT_EQ(inches.rtMargin.left, 1000);
    EXPECT_EQ(inches.rtMargin.top, 500);
    // The units flag stays set, so the unchanged margins are still in thousandths of an inch.
    EXPECT_EQ(inches.Flags & PSD_INTHOUSANDTHSOFINCHES, PSD_INTHOUSANDTHSOFINCHES);
    GlobalFree(inches.hDevMode);
    GlobalFree(inches.hDevNames);

    PAGESETUPDLGA cancelled;
    cancelled.rtMargin = RECT{1, 2, 3, 4};
    // A cancel leaves the margins as handed in and allocates no blocks.
    EXPECT_FALSE(PageSetupDlgA(cancelled));
    EXPECT_EQ(cancelled.rtMargin.left, 1);
    EXPECT_EQ(cancelled.hDevMode, 0u);
}
