/*
 * Runs the common dialogs (open and save file, color, font, print and page set-up) by turning the
 * caller's structure into a DialogRequest for the dialog host, then writing the answer back into
 * that structure and into arena memory. A failure stores a code in one shared slot that
 * CommDlgExtendedError reads, and each dialog entry point clears that slot first. Print and page
 * set-up share three steps: startingPrinter resolves the printer and settings from the caller's
 * DEVNAMES and DEVMODE or the default printer, takeChoice applies the answer, and handBack
 * replaces the caller's global blocks. Both print dialogs run inside os::keepingHostPrinters.
 */
#include "win32/comdlg32.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "core/fonts.h"
#include "dialogs/dialog_host.h"
#include "os/paths.h"
#include "os/printers.h"
#include "win32/memory.h"
#include "win32/winspool.h"

namespace rt::win32 {

namespace {

// A function-local static shared by every dialog. Because each call resets it to 0,
// CommDlgExtendedError gives 0 after a cancel and a code only after a failure.
Long& extendedError()
{
    static Long code = 0;
    return code;
}

// Ends a dialog call: `code` for CommDlgExtendedError, the call's result 0.
Long failWith(Long code)
{
    // Dialogs report failure as 0, so the code is kept here for CommDlgExtendedError to read
    // later.
    extendedError() = code;
    return 0;
}

// The same for the dialogs whose result is a BOOL.
Boolean failedWith(Long code) { return failWith(code) != 0; }

// The text at an address, at most `max` - 1 bytes (a buffer of `max`
// bytes); "" for address 0.
std::string textIn(ULong address, Long max = 0x7FFFFFFF)
{
    // A null address or a non-positive buffer size yields "" without touching memory.
    if (!address || max <= 0)
        return {};
    std::string s = memory::textAt(address);
    // The buffer must also hold the NUL. With max 5 and "abcdefg" in memory, the result is "abcd".
    if (s.size() >= std::size_t(max))
        s.resize(std::size_t(max) - 1);
    return s;
}

// Description and pattern pairs, each text ended by a zero, the list by an
// empty text (or the end of its block). A description without a pattern
// lists nothing.
std::vector<dialogs::FileFilter> filterList(ULong address)
{
    std::vector<std::string> texts;
    // Reading stops at the first empty text (the double zero) or at an address outside valid
    // memory. "Text\0*.txt\0\0" gives the two texts "Text" and "*.txt".
    while (address && memory::valid(address, 1)) {
        std::string s = memory::textAt(address);
        if (s.empty())
            break;
        texts.push_back(s);
        address += ULong(s.size()) + 1;
    }
    std::vector<dialogs::FileFilter> filters;
    // Texts are paired two by two, so an odd description at the end is dropped.
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        filters.push_back(dialogs::FileFilter{texts[i], texts[i + 1]});
    return filters;
}

std::string folderOf(const std::string& path)
{
    // Text up to the last backslash. "C:\a.txt" gives "C:", which becomes "C:\" so that a drive
    // root stays a folder. A path without a backslash has no folder, and the result is "".
    std::size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos)
        return {};
    std::string folder = path.substr(0, cut);
    return folder.size() == 2 && folder[1] == ':' ? folder + "\\" : folder;
}

std::string nameOf(const std::string& path)
{
    std::size_t cut = path.find_last_of('\\');
    // Text after the last backslash, or the whole path when there is none.
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    // Lengths are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// What the dialog host is asked for an open or save dialog.
dialogs::DialogRequest fileRequest(const OPENFILENAMEA& ofn, bool save)
{
    dialogs::DialogRequest r;
    r.kind = save ? dialogs::DialogKind::FileSave : dialogs::DialogKind::FileOpen;
    // lpstrTitle is an arena address. When it is 0, the title depends on whether the dialog opens
    // or saves.
    r.title = ofn.lpstrTitle ? textIn(ofn.lpstrTitle) : (save ? "Save As" : "Open");
    r.filters = filterList(ofn.lpstrFilter);
    // A filter index of 0 or less selects the first pair.
    r.filterIndex = ofn.nFilterIndex >= 1 ? ofn.nFilterIndex : 1;
    // The proposed name is read from the caller's file buffer and never runs past nMaxFile bytes.
    std::string proposed = textIn(ofn.lpstrFile, ofn.nMaxFile);
    // A proposed name with a folder opens the dialog in that folder.
    std::string proposedFolder = folderOf(proposed);
    r.fileName = nameOf(proposed);
    // The folder is chosen in order: the folder of the proposed name, then lpstrInitialDir, then
    // the process's current folder.
    if (!proposedFolder.empty())
        r.folder = os::fullWindowsPath(proposedFolder);
    if (r.folder.empty())
        r.folder = textIn(ofn.lpstrInitialDir);
    if (r.folder.empty())
        r.folder = os::currentFolder();
    // Several files can be selected only in an open dialog, and overwrite prompts happen only when
    // saving.
    r.multiSelect = !save && (ofn.Flags & OFN_ALLOWMULTISELECT);
    r.overwritePrompt = save && (ofn.Flags & OFN_OVERWRITEPROMPT);
    return r;
}

// What the file block receives (zeros included), with the offsets of the
// name and the extension in it.
struct FileBlock {
    // Written as is into lpstrFile, NULs included. offset becomes nFileOffset and extension
    // becomes nFileExtension.
    std::string bytes;
    Integer offset = 0;
    Integer extension = 0;
    bool extensionDiffers = false;
    std::string title; // the name alone, for one file
};

// One file: its full path, the default extension added to a name typed
// without one.
FileBlock singleFileBlock(std::string path, const std::string& defExt)
{
    // Example: "C:\doc\report" with defExt "txt" becomes "C:\doc\report.txt". offset = 17 - 10 =
    // 7, the dot is at 6 in the name, so extension = 7 + 6 + 1 = 14. extensionDiffers is false
    // because "txt" matches.
    FileBlock b;
    std::string name = nameOf(path);
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos && !defExt.empty()) {
        path += "." + defExt; // a name typed without an extension
        name += "." + defExt;
        dot = name.find_last_of('.');
    }
    b.offset = Integer(path.size() - name.size());
    // When there is no dot and no default extension, the extension offset points at the
    // terminating NUL.
    if (dot == std::string::npos)
        b.extension = Integer(path.size()); // the terminator
    else if (dot + 1 == name.size())
        b.extension = 0; // a name ending in "."
    else
        b.extension = Integer(b.offset + dot + 1);
    // Set only when a default extension is given and the name's extension differs without regard
    // to case. "a.TXT" against "txt" gives false, "a.doc" gives true.
    b.extensionDiffers = !defExt.empty() && (dot == std::string::npos || !equalNoCase(name.substr(dot + 1), defExt));
    b.bytes = path;
    b.bytes.push_back('\0');
    b.title = name;
    return b;
}

// Several files: the folder, then the names, each ended by a zero, and a
// closing zero; nullopt when they are not all in one folder.
std::optional<FileBlock> multiFileBlock(const std::vector<std::string>& files)
{
    // Called only with two or more files. Example: "C:\d\a.txt" and "C:\d\b.txt" give
    // "C:\d\0a.txt\0b.txt\0\0" with offset 5. The extension offset stays 0.
    FileBlock b;
    std::string folder = folderOf(files.front());
    b.bytes = folder;
    b.bytes.push_back('\0');
    for (const std::string& f : files) {
        if (!equalNoCase(folderOf(f), folder))
            return std::nullopt; // one selection is one folder
        b.bytes += nameOf(f);
        b.bytes.push_back('\0');
    }
    b.bytes.push_back('\0');
    b.offset = Integer(folder.size() + 1);
    return b;
}

Long fileDialog(OPENFILENAMEA& ofn, bool save)
{
    extendedError() = 0;
    // Only the two structure sizes 76 and 88 are accepted. Any other size fails before the host is
    // asked.
    if (ofn.lStructSize != 76 && ofn.lStructSize != 88)
        return failWith(CDERR_STRUCTSIZE);
    if (!ofn.lpstrFile || ofn.nMaxFile <= 0)
        return failWith(CDERR_INITIALIZATION);

    const dialogs::DialogRequest r = fileRequest(ofn, save);
    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    // A cancel returns 0 and leaves the extended error at 0, which is how the caller tells it
    // apart from a failure.
    if (a.outcome == dialogs::DialogOutcome::Cancelled)
        return 0;
    if (a.outcome == dialogs::DialogOutcome::Failed || a.files.empty())
        return failWith(CDERR_DIALOGFAILURE);
    std::vector<std::string> files;
    for (const std::string& f : a.files) {
        // Each returned path is made into a full Windows path. An empty path, or one that ends in
        // a backslash, fails the whole call.
        std::string full = os::fullWindowsPath(f);
        if (full.empty() || nameOf(full).empty())
            return failWith(CDERR_DIALOGFAILURE);
        files.push_back(full);
    }
    // The host returned several files although the request allowed one, so the answer is rejected.
    if (files.size() > 1 && !r.multiSelect)
        return failWith(CDERR_DIALOGFAILURE);

    std::optional<FileBlock> chosen =
        files.size() == 1 ? singleFileBlock(files.front(), textIn(ofn.lpstrDefExt)) : multiFileBlock(files);
    if (!chosen)
        return failWith(CDERR_DIALOGFAILURE);
    const FileBlock& b = *chosen;
    // The title is written only for a single file, and only when its buffer is larger than the
    // name, leaving room for the NUL.
    if (files.size() == 1 && ofn.lpstrFileTitle && ofn.nMaxFileTitle > Long(b.title.size()))
        memory::writeText(ofn.lpstrFileTitle, b.title);
    // When the block does not fit, the first two bytes of lpstrFile get the needed size, capped at
    // 0xFFFF. The offsets and flags stay as they were.
    if (b.bytes.size() > std::size_t(ofn.nMaxFile) || b.bytes.size() > 0xFFFF) {
        if (ofn.nMaxFile >= 2) {
            UInt needed = UInt(std::min<std::size_t>(b.bytes.size(), 0xFFFF));
            memory::write(ofn.lpstrFile, &needed, 2);
        }
        return failWith(FNERR_BUFFERTOOSMALL);
    }
    memory::write(ofn.lpstrFile, b.bytes.data(), ULong(b.bytes.size()));
    ofn.nFileOffset = b.offset;
    ofn.nFileExtension = b.extension;
    if (a.filterIndex >= 1)
        ofn.nFilterIndex = a.filterIndex;
    // Both flags are cleared before the extension flag is set, so old values from the caller never
    // survive the call.
    ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (b.extensionDiffers)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    return 1;
}

// Pixels at 96 dpi and tenths of a point, rounded as MulDiv rounds.
Long pointsToPixels(Long tenths) { return Long(std::lround(tenths * 96.0 / 720.0)); }

// The size of a LOGFONT height in tenths of a point: whole points, as the
// dialog lists them.
int tenthsOfHeight(Long height, const std::string& face)
{
    // A negative LOGFONT height is the em size in pixels. A positive one is a cell height that is
    // converted first. Example: -16 gives 16 * 72 / 96 = 12 points, returned as 120.
    Long em = height < 0 ? -height : fontPixelSize(height, hostFamily(face));
    return int(std::lround(em * 72.0 / 96.0)) * 10;
}

// The printer a print or page set-up dialog starts on and its settings: the
// printer and DEVMODE the caller hands in, else the default printer.
struct StartingPrinter {
    std::string name;
    os::PrinterSettings settings;
};

// Returns nullopt only when the print system has no settings for the resolved printer.
std::optional<StartingPrinter> startingPrinter(ULong hDevMode, ULong hDevNames)
{
    StartingPrinter p;
    // GlobalLock returning 0 skips DEVNAMES, just as a null handle does.
    if (ULong names = hDevNames ? GlobalLock(hDevNames) : 0) {
        DEVNAMES head;
        memory::read(names, &head, sizeof head);
        p.name = memory::textAt(names + head.wDeviceOffset);
        GlobalUnlock(hDevNames);
    }
    // An empty name, or one the runtime does not know, falls back to the default printer.
    if (p.name.empty() || !os::findPrinter(p.name))
        p.name = os::defaultPrinter();
    std::optional<os::PrinterSettings> s = os::printerSettings(p.name);
    if (!s)
        return std::nullopt;
    p.settings = *s;
    if (ULong mode = hDevMode ? GlobalLock(hDevMode) : 0) {
        DEVMODEA dm;
        memory::read(mode, &dm, sizeof dm);
        GlobalUnlock(hDevMode);
        // The caller's DEVMODE is applied over the printer's own settings, so fields it does not
        // mark keep the printer's values.
        p.settings = spooler::applyDevMode(p.name, p.settings, dm);
    }
    return p;
}

ULong moveableBlock(const void* bytes, ULong size)
{
    // Returns a new moveable block filled with the bytes. The block belongs to whoever receives
    // the handle.
    ULong handle = GlobalAlloc(GMEM_MOVEABLE, size);
    ULong address = GlobalLock(handle);
    memory::write(address, bytes, size);
    GlobalUnlock(handle);
    return handle;
}

// Replaces the caller's DEVMODE and DEVNAMES blocks by new ones for a printer.
void handBack(ULong& hDevMode, ULong& hDevNames, const std::string& printer, const DEVMODEA& dm)
{
    // The caller's old blocks are freed here, so handles held from before the call are invalid
    // afterwards.
    if (hDevMode)
        GlobalFree(hDevMode);
    if (hDevNames)
        GlobalFree(hDevNames);
    hDevMode = moveableBlock(&dm, sizeof dm);
    // The driver of every printer, as the NT family names it in DEVNAMES and
    // in the default-printer entries ("name,winspool,port").
    const std::string driver = "winspool";
    std::optional<os::PrinterInfo> info = os::findPrinter(printer);
    std::string port = info ? info->portName : std::string();
    DEVNAMES head;
    head.wDriverOffset = UInt(sizeof head);
    // The three strings follow the header in the order driver, device, output. With header size S,
    // the device starts at S + 9 ("winspool" plus its NUL) and the output starts at the device
    // offset plus the printer name's length plus 1.
    head.wDeviceOffset = UInt(head.wDriverOffset + driver.size() + 1);
    head.wOutputOffset = UInt(head.wDeviceOffset + printer.size() + 1);
    head.wDefault = printer == os::defaultPrinter() ? DN_DEFAULTPRN : 0;
    std::string block(reinterpret_cast<const char*>(&head), sizeof head);
    for (const std::string& text : {driver, printer, port}) {
        block += text;
        block.push_back('\0');
    }
    hDevNames = moveableBlock(block.data(), ULong(block.size()));
}

// The printer and settings an answer chooses, starting from `start`; false
// when it names no printer the runtime has.
bool takeChoice(const dialogs::PrintChoice& chosen, StartingPrinter& p)
{
    // The printer changes only when the answer names a different one. If the runtime has no
    // settings for that name, the choice fails.
    if (!chosen.printer.empty() && chosen.printer != p.name) {
        std::optional<os::PrinterSettings> s = os::printerSettings(chosen.printer);
        if (!s)
            return false;
        p.name = chosen.printer;
        p.settings = *s;
    }
    DEVMODEA dm;
    // A paper size of 0 in the answer leaves the paper unchanged. Only the fields marked in
    // dmFields are applied.
    if (chosen.paperSize) {
        dm.dmPaperSize = UInt(chosen.paperSize);
        dm.dmPaperWidth = UInt(chosen.paperWidth);
        dm.dmPaperLength = UInt(chosen.paperLength);
        dm.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    }
    if (chosen.orientation) {
        dm.dmOrientation = UInt(chosen.orientation);
        dm.dmFields |= DM_ORIENTATION;
    }
    p.settings = spooler::applyDevMode(p.name, p.settings, dm);
    return true;
}

// Seeds the request with the printer's current settings, so the dialog opens on what the printer
// would use.
void describe(dialogs::PrintChoice& c, const StartingPrinter& p)
{
    c.printer = p.name;
    c.copies = p.settings.copies;
    c.collate = p.settings.collate;
    c.paperSize = p.settings.paperSize;
    c.paperWidth = p.settings.paperWidth;
    c.paperLength = p.settings.paperLength;
    c.orientation = p.settings.orientation;
}

// Converts hundredths of a millimetre to thousandths of an inch (2540 to 1000). For example, 2500
// gives 984.
int toUnits(int hundredthsOfMm, bool inches)
{
    return inches ? int(std::lround(hundredthsOfMm * 1000.0 / 2540.0)) : hundredthsOfMm;
}

int fromUnits(int value, bool inches) { return inches ? int(std::lround(value * 2540.0 / 1000.0)) : value; }

} // namespace

Long GetOpenFileNameA(OPENFILENAMEA& ofn) { return fileDialog(ofn, false); }

Long GetSaveFileNameA(OPENFILENAMEA& ofn) { return fileDialog(ofn, true); }

// Colors are masked to their low 24 bits on the way in and on the way out.
Boolean ChooseColorA(CHOOSECOLORA& cc)
{
    extendedError() = 0;
    if (cc.lStructSize != Long(sizeof(CHOOSECOLORA)))
        return failedWith(CDERR_STRUCTSIZE);
    dialogs::DialogRequest r;
    r.kind = dialogs::DialogKind::Color;
    r.title = "Color";
    // The starting color is taken from rgbResult only when CC_RGBINIT is set; otherwise it is
    // black.
    r.color.color = (cc.Flags & CC_RGBINIT) ? ULong(cc.rgbResult) & 0xFFFFFF : 0;
    ULong custom[16] = {};
    // Sixteen custom colors are read. When there is no array, the host gets sixteen zeros.
    if (cc.lpCustColors)
        memory::read(cc.lpCustColors, custom, sizeof custom);
    r.color.custom.assign(std::begin(custom), std::end(custom));
    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    if (a.outcome == dialogs::DialogOutcome::Cancelled)
        return false;
    if (a.outcome == dialogs::DialogOutcome::Failed)
        return failedWith(CDERR_DIALOGFAILURE);
    cc.rgbResult = Long(a.color.color & 0xFFFFFF);
    // The custom colors are written back only when the caller gave an array and the host returned
    // some. Entries the host left out keep the values read in.
    if (cc.lpCustColors && !a.color.custom.empty()) {
        for (std::size_t i = 0; i < 16 && i < a.color.custom.size(); ++i)
            custom[i] = a.color.custom[i] & 0xFFFFFF;
        memory::write(cc.lpCustColors, custom, sizeof custom);
    }
    return true;
}

Long ChooseFontA(CHOOSEFONTA& cf)
{
    extendedError() = 0;
    if (cf.lStructSize != Long(sizeof(CHOOSEFONTA)))
        return failWith(CDERR_STRUCTSIZE);
    if (!cf.lpLogFont)
        return failWith(CDERR_INITIALIZATION);
    const bool limit = cf.Flags & CF_LIMITSIZE;
    // CFERR_MAXLESSTHANMIN is checked only when CF_LIMITSIZE is set; without it nSizeMin and
    // nSizeMax are ignored.
    if (limit && cf.nSizeMin > cf.nSizeMax)
        return failWith(CFERR_MAXLESSTHANMIN);
    LOGFONTA lf;
    memory::read(cf.lpLogFont, &lf, sizeof lf);
    const bool fromLogFont = cf.Flags & CF_INITTOLOGFONTSTRUCT;
    const bool effects = cf.Flags & CF_EFFECTS;

    dialogs::DialogRequest r;
    r.kind = dialogs::DialogKind::Font;
    r.title = "Font";
    if (fromLogFont) {
        std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
        r.font.face = face;
        // A height of 0 sends no size, and a weight of 0 is sent as 400.
        r.font.pointSize = lf.lfHeight ? tenthsOfHeight(lf.lfHeight, face) : 0;
        r.font.weight = lf.lfWeight ? lf.lfWeight : 400;
        r.font.italic = lf.lfItalic != 0;
        r.font.underline = lf.lfUnderline != 0;
        r.font.strikeOut = lf.lfStrikeOut != 0;
    }
    r.font.color = ULong(cf.rgbColors) & 0xFFFFFF;
    r.fontEffects = effects;
    if (limit) {
        r.fontSizeMin = cf.nSizeMin;
        r.fontSizeMax = cf.nSizeMax;
    }
    r.scalableFontsOnly = cf.Flags & CF_SCALABLEONLY;
    r.fixedPitchFontsOnly = cf.Flags & CF_FIXEDPITCHONLY;

    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    if (a.outcome == dialogs::DialogOutcome::Cancelled)
        return 0;
    if (a.outcome == dialogs::DialogOutcome::Failed || a.font.face.empty() || a.font.pointSize <= 0)
        return failWith(CDERR_DIALOGFAILURE);
    int tenths = a.font.pointSize;
    // The limits are in points and the size is in tenths. Min 8 and max 12 clamp a choice of 140
    // down to 120.
    if (limit)
        tenths = std::clamp(tenths, Long(cf.nSizeMin) * 10, Long(cf.nSizeMax) * 10);

    LOGFONTA out;
    // A negative height asks for the character size. Example: 120 tenths is 12 points, which is 16
    // pixels, so lfHeight is -16.
    out.lfHeight = -pointsToPixels(tenths);
    out.lfWeight = a.font.weight;
    out.lfItalic = a.font.italic ? 255 : 0;
    // Without CF_EFFECTS the answer's underline and strike-out are ignored, and the caller's
    // LOGFONT values are kept when it seeded the dialog.
    out.lfUnderline = effects ? (a.font.underline ? 1 : 0) : (fromLogFont ? lf.lfUnderline : 0);
    out.lfStrikeOut = effects ? (a.font.strikeOut ? 1 : 0) : (fromLogFont ? lf.lfStrikeOut : 0);
    out.lfCharSet = fromLogFont ? lf.lfCharSet : 1; // DEFAULT_CHARSET
    std::strncpy(out.lfFaceName, a.font.face.c_str(), sizeof out.lfFaceName - 1);
    memory::write(cf.lpLogFont, &out, sizeof out);
    cf.iPointSize = tenths;
    if (effects)
        cf.rgbColors = a.font.color & 0xFFFFFF;
    // Weights of 700 or more report as bold, anything lower as regular.
    cf.nFontType = Integer(SCREEN_FONTTYPE | (a.font.weight >= 700 ? BOLD_FONTTYPE : REGULAR_FONTTYPE)
                           | (a.font.italic ? ITALIC_FONTTYPE : 0));
    return 1;
}

namespace {

Long printDialog(PRINTDLGA& pd)
{
    if (pd.lStructSize != sizeof(PRINTDLGA))
        return failWith(CDERR_STRUCTSIZE);
    // PD_RETURNDEFAULT requires both handles to be 0, as the flag asks for new blocks.
    if ((pd.Flags & PD_RETURNDEFAULT) && (pd.hDevMode || pd.hDevNames))
        return failWith(PDERR_RETURNDEFAULTFAILURE);
    std::optional<StartingPrinter> p = startingPrinter(pd.hDevMode, pd.hDevNames);
    if (!p)
        return failWith(PDERR_PRINTERNOTFOUND);
    pd.hDC = 0;
    // Returns the default printer's blocks without showing a dialog.
    if (pd.Flags & PD_RETURNDEFAULT) {
        handBack(pd.hDevMode, pd.hDevNames, p->name, spooler::devModeOf(p->name, p->settings));
        return 1;
    }
    const bool setup = pd.Flags & PD_PRINTSETUP;
    dialogs::DialogRequest r;
    r.kind = setup ? dialogs::DialogKind::PrinterChoice : dialogs::DialogKind::Print;
    r.title = setup ? "Print Setup" : "Print";
    describe(r.print, *p);
    // nCopies seeds the copy count only when the caller passed no DEVMODE; otherwise the DEVMODE's
    // copies are used.
    if (!pd.hDevMode && pd.nCopies > 1)
        r.print.copies = pd.nCopies;
    r.print.collate = r.print.collate || (pd.Flags & PD_COLLATE);
    r.print.range = (pd.Flags & PD_PAGENUMS) ? dialogs::PageRange::Pages
                    : (pd.Flags & PD_SELECTION) ? dialogs::PageRange::Selection
                                                : dialogs::PageRange::All;
    r.print.fromPage = pd.nFromPage;
    r.print.toPage = pd.nToPage;
    r.print.printToFile = pd.Flags & PD_PRINTTOFILE;
    r.minPage = pd.nMinPage;
    r.maxPage = pd.nMaxPage;
    r.pageNumbersEnabled = !(pd.Flags & PD_NOPAGENUMS);
    r.selectionEnabled = !(pd.Flags & PD_NOSELECTION);
    r.printToFileShown = !(pd.Flags & PD_HIDEPRINTTOFILE);
    r.printToFileEnabled = !(pd.Flags & PD_DISABLEPRINTTOFILE);

    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    if (a.outcome == dialogs::DialogOutcome::Cancelled)
        return 0;
    if (a.outcome == dialogs::DialogOutcome::Failed)
        return failWith(CDERR_DIALOGFAILURE);
    if (!takeChoice(a.print, *p))
        return failWith(PDERR_PRINTERNOTFOUND);
    // The printer the caller makes the default from this answer is the user's.
    os::defaultPrinterChosenByUser();

    if (!setup) {
        // Copies are capped at 9999. An answer below 1 falls back to the count the dialog was
        // opened with.
        int copies = a.print.copies >= 1 ? std::min(a.print.copies, 9999) : r.print.copies;
        bool collate = a.print.collate;
        pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE | PD_PRINTTOFILE);
        // A page range or selection is reported only when the request enabled it, so an answer the
        // caller disabled is dropped.
        if (a.print.range == dialogs::PageRange::Pages && r.pageNumbersEnabled) {
            pd.Flags |= PD_PAGENUMS;
            pd.nFromPage = UInt(a.print.fromPage);
            pd.nToPage = UInt(a.print.toPage);
        } else if (a.print.range == dialogs::PageRange::Selection && r.selectionEnabled) {
            pd.Flags |= PD_SELECTION;
        }
        if (collate)
            pd.Flags |= PD_COLLATE;
        if (a.print.printToFile && r.printToFileShown && r.printToFileEnabled)
            pd.Flags |= PD_PRINTTOFILE;
        // With PD_USEDEVMODECOPIESANDCOLLATE, copies and collation go into the DEVMODE and nCopies
        // becomes 1. Without it, the DEVMODE holds 1 copy and nCopies carries the count.
        if (pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
            p->settings.copies = copies;
            p->settings.collate = collate;
            pd.nCopies = 1;
        } else {
            p->settings.copies = 1;
            p->settings.collate = false;
            pd.nCopies = UInt(copies);
        }
    }
    // Runs for both the print and the print set-up forms; the set-up form skips only the range and
    // copy fields.
    handBack(pd.hDevMode, pd.hDevNames, p->name, spooler::devModeOf(p->name, p->settings));
    return 1;
}

Boolean pageSetupDialog(PAGESETUPDLGA& psd)
{
    if (psd.lStructSize != sizeof(PAGESETUPDLGA))
        return failedWith(CDERR_STRUCTSIZE);
    if ((psd.Flags & PSD_RETURNDEFAULT) && (psd.hDevMode || psd.hDevNames))
        return failedWith(PDERR_RETURNDEFAULTFAILURE);
    std::optional<StartingPrinter> p = startingPrinter(psd.hDevMode, psd.hDevNames);
    if (!p)
        return failedWith(PDERR_PRINTERNOTFOUND);
    // Without a unit flag the measure is metric, as the runtime's locale.
    const bool inches = psd.Flags & PSD_INTHOUSANDTHSOFINCHES;
    // The default margins are 2500 hundredths of a millimetre, which is 25 mm, on each side.
    dialogs::Margins margins{2500, 2500, 2500, 2500};
    // Caller margins are converted into hundredths of a millimetre, the unit used inside this
    // function.
    if (psd.Flags & PSD_MARGINS)
        margins = {fromUnits(psd.rtMargin.left, inches), fromUnits(psd.rtMargin.top, inches),
                   fromUnits(psd.rtMargin.right, inches), fromUnits(psd.rtMargin.bottom, inches)};

    // With PSD_RETURNDEFAULT no dialog is shown, but the margins, paper size, unit flag and blocks
    // are still filled in.
    if (!(psd.Flags & PSD_RETURNDEFAULT)) {
        dialogs::DialogRequest r;
        r.kind = dialogs::DialogKind::PageSetup;
        r.title = "Page Setup";
        describe(r.print, *p);
        r.print.margins = margins;
        r.printerEnabled = !(psd.Flags & PSD_DISABLEPRINTER);
        r.paperEnabled = !(psd.Flags & PSD_DISABLEPAPER);
        r.orientationEnabled = !(psd.Flags & PSD_DISABLEORIENTATION);
        r.marginsEnabled = !(psd.Flags & PSD_DISABLEMARGINS);
        dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
        if (a.outcome == dialogs::DialogOutcome::Cancelled)
            return false;
        if (a.outcome == dialogs::DialogOutcome::Failed)
            return failedWith(CDERR_DIALOGFAILURE);
        if (!takeChoice(a.print, *p))
            return failedWith(PDERR_PRINTERNOTFOUND);
        if (a.print.margins && r.marginsEnabled)
            margins = *a.print.margins;
        // Minimum margins only raise the chosen margins, never lower them.
        if (psd.Flags & PSD_MINMARGINS) {
            margins.left = std::max(margins.left, fromUnits(psd.rtMinMargin.left, inches));
            margins.top = std::max(margins.top, fromUnits(psd.rtMinMargin.top, inches));
            margins.right = std::max(margins.right, fromUnits(psd.rtMinMargin.right, inches));
            margins.bottom = std::max(margins.bottom, fromUnits(psd.rtMinMargin.bottom, inches));
        }
    }
    psd.rtMargin = RECT{toUnits(margins.left, inches), toUnits(margins.top, inches), toUnits(margins.right, inches),
                        toUnits(margins.bottom, inches)};
    // The paper as it lies, in tenths of a millimetre, then in the unit.
    bool landscape = p->settings.orientation == os::kOrientLandscape;
    int across = landscape ? p->settings.paperLength : p->settings.paperWidth;
    int down = landscape ? p->settings.paperWidth : p->settings.paperLength;
    // The settings are in tenths of a millimetre, so ×10 gives hundredths. Example: a portrait
    // width of 2100 becomes 21000, or 8268 in thousandths of an inch.
    psd.ptPaperSize = POINT{toUnits(across * 10, inches), toUnits(down * 10, inches)};
    // Exactly one unit flag ends up set, and it names the unit the returned values are in.
    psd.Flags = (psd.Flags & ~(PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS))
                | (inches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS);
    handBack(psd.hDevMode, psd.hDevNames, p->name, spooler::devModeOf(p->name, p->settings));
    return true;
}

} // namespace

// Both dialogs ask the print system for its printers once, and for the
// details of a printer once, from the start to the hand-back.
Long PrintDlgA(PRINTDLGA& pd)
{
    extendedError() = 0;
    Long result = 0;
    // keepingHostPrinters runs the dialog so that the printer list and details are fetched once
    // for the whole call.
    os::keepingHostPrinters([&] { result = printDialog(pd); });
    return result;
}

Boolean PageSetupDlgA(PAGESETUPDLGA& psd)
{
    extendedError() = 0;
    Boolean result = false;
    os::keepingHostPrinters([&] { result = pageSetupDialog(psd); });
    return result;
}

// Returns the code of the latest dialog call. It stays 0 after a success or a cancel.
Long CommDlgExtendedError() { return extendedError(); }

} // namespace rt::win32
