#pragma once
// COMDLG32: the common dialogs over the runtime's dialog host, so that a test
// can script them. Records cross as Windows lays them out; their address
// fields are addresses of the arena (win32/memory.h). Flag bits keep their
// Windows meaning. A call that cannot be answered returns 0 and leaves its
// reason for CommDlgExtendedError; a cancel returns 0 and leaves 0 there.
#include "core/types.h"
#include "win32/records.h"

namespace rt::win32 {

// Open and save dialogs.
constexpr Long OFN_READONLY = 0x1;
constexpr Long OFN_OVERWRITEPROMPT = 0x2;
constexpr Long OFN_HIDEREADONLY = 0x4;
constexpr Long OFN_NOCHANGEDIR = 0x8;
constexpr Long OFN_ALLOWMULTISELECT = 0x200;
constexpr Long OFN_EXTENSIONDIFFERENT = 0x400;
constexpr Long OFN_PATHMUSTEXIST = 0x800;
constexpr Long OFN_FILEMUSTEXIST = 0x1000;
constexpr Long OFN_EXPLORER = 0x80000;
constexpr Long OFN_LONGNAMES = 0x200000;

// Colour dialog.
constexpr Long CC_RGBINIT = 0x1;

// Font dialog.
constexpr Long CF_SCREENFONTS = 0x1;
constexpr Long CF_PRINTERFONTS = 0x2;
constexpr Long CF_INITTOLOGFONTSTRUCT = 0x40;
constexpr Long CF_EFFECTS = 0x100;
constexpr Long CF_LIMITSIZE = 0x2000;
constexpr Long CF_FIXEDPITCHONLY = 0x4000;
constexpr Long CF_SCALABLEONLY = 0x20000;
constexpr Integer BOLD_FONTTYPE = 0x100;
constexpr Integer ITALIC_FONTTYPE = 0x200;
constexpr Integer REGULAR_FONTTYPE = 0x400;
constexpr Integer SCREEN_FONTTYPE = 0x2000;

// Print dialog.
constexpr ULong PD_SELECTION = 0x1;
constexpr ULong PD_PAGENUMS = 0x2;
constexpr ULong PD_NOSELECTION = 0x4;
constexpr ULong PD_NOPAGENUMS = 0x8;
constexpr ULong PD_COLLATE = 0x10;
constexpr ULong PD_PRINTTOFILE = 0x20;
constexpr ULong PD_PRINTSETUP = 0x40;
constexpr ULong PD_RETURNDEFAULT = 0x400;
constexpr ULong PD_USEDEVMODECOPIESANDCOLLATE = 0x40000;
constexpr ULong PD_DISABLEPRINTTOFILE = 0x80000;
constexpr ULong PD_HIDEPRINTTOFILE = 0x100000;
constexpr UInt DN_DEFAULTPRN = 0x1;

// Page set-up dialog.
constexpr ULong PSD_MINMARGINS = 0x1;
constexpr ULong PSD_MARGINS = 0x2;
constexpr ULong PSD_INTHOUSANDTHSOFINCHES = 0x4;
constexpr ULong PSD_INHUNDREDTHSOFMILLIMETERS = 0x8;
constexpr ULong PSD_DISABLEMARGINS = 0x10;
constexpr ULong PSD_DISABLEPRINTER = 0x20;
constexpr ULong PSD_DISABLEORIENTATION = 0x100;
constexpr ULong PSD_DISABLEPAPER = 0x200;
constexpr ULong PSD_RETURNDEFAULT = 0x400;

// CommDlgExtendedError codes.
constexpr Long CDERR_STRUCTSIZE = 0x0001;
constexpr Long CDERR_INITIALIZATION = 0x0002;
constexpr Long CDERR_DIALOGFAILURE = 0xFFFF;
constexpr Long PDERR_RETURNDEFAULTFAILURE = 0x1003;
constexpr Long PDERR_PRINTERNOTFOUND = 0x100B;
constexpr Long CFERR_MAXLESSTHANMIN = 0x2002;
constexpr Long FNERR_BUFFERTOOSMALL = 0x3003;

// The open and save dialogs. lpstrFilter: description and pattern pairs,
// each text ended by a zero, the list by a second zero. On OK the file block
// holds the full path of one file, or, for several files, the folder, a
// zero, each name and a zero, and one more zero; nFileOffset is the offset
// of the (first) name, nFileExtension that of the extension (the
// terminator for a name without one, 0 for a name ending in "." and for
// several files), nFilterIndex the filter chosen. A result that does not fit
// nMaxFile: 0, FNERR_BUFFERTOOSMALL and the size needed in the block's first
// two bytes. The current folder is not changed.
Long GetOpenFileNameA(OPENFILENAMEA& ofn);
Long GetSaveFileNameA(OPENFILENAMEA& ofn);

// rgbResult is the starting colour with CC_RGBINIT and the chosen colour on
// OK (unchanged on cancel); lpCustColors holds 16 colours, read before and
// written after.
Boolean ChooseColorA(CHOOSECOLORA& cc);

// The LOGFONTA at lpLogFont is the starting font with CF_INITTOLOGFONTSTRUCT
// and the chosen one on OK: lfHeight in pixels at 96 dpi (negative: the em
// height), iPointSize in tenths of a point, lfItalic 255, lfUnderline and
// lfStrikeOut 1, rgbColors with CF_EFFECTS, nFontType the font type bits.
Long ChooseFontA(CHOOSEFONTA& cf);

// The print dialog (the printer set-up dialog with PD_PRINTSETUP; no dialog
// with PD_RETURNDEFAULT). On OK hDevMode and hDevNames are new moveable
// blocks (DEVMODE; DEVNAMES with driver "winspool", device and port) that the caller
// frees; pages, copies, collate and print-to-file come back in the record.
// With PD_USEDEVMODECOPIESANDCOLLATE the copies and collation are the
// DEVMODE's and nCopies is 1; otherwise nCopies holds them and the DEVMODE 1.
// No device context is made.
Long PrintDlgA(PRINTDLGA& pd);

// The page set-up dialog: printer, paper, orientation and margins
// (rtMargin, in hundredths of a millimetre unless PSD_INTHOUSANDTHSOFINCHES;
// the unit's flag is set on return), ptPaperSize as it lies, and the two
// blocks as for PrintDlgA.
Boolean PageSetupDlgA(PAGESETUPDLGA& psd);

// Why the last common dialog returned 0 (0 for a cancel).
Long CommDlgExtendedError();

} // namespace rt::win32
