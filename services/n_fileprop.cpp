/*
 * Wraps shell and file calls for the n_fileprop object: texts are copied into scoped memory blocks
 * whose addresses fill the ANSI shell records, and the record is handed to SHFileOperationA or
 * ShellExecuteExA. The five file operations all pass through shell_operation, which builds a
 * double-zero name list and then calls shfileoperation. The properties sheet goes through
 * shellexecuteex, which copies the instance and process handles back. Folder icons, attributes,
 * folder creation, the About box and the drive list call the object's declared Win32 externals
 * directly.
 */
#include "services/n_fileprop.h"

#include <optional>

#include "core/text.h"
#include "dialogs/dialogs.h"
#include "os/files.h"
#include "os/profile.h"

using namespace rt;
using win32::memory::ScopedBlock;

namespace {

// The block a text of a record crosses in: its bytes and a zero (a name
// list brings its own first zero); none for an empty or null text.
std::optional<ScopedBlock> textBlock(const String& text)
{
    // An empty text gives no block, so its field crosses as address 0 rather than as a pointer to
    // an empty string; shell_operation relies on this to leave pTo unset when no destination is
    // given.
    if (text.empty())
        return std::nullopt;
    // The block takes size+1 bytes from c_str, so the terminating zero goes along: the name list
    // of "a.txt" (6 bytes with its own zero) becomes a 7-byte block ending in two zeros.
    return ScopedBlock(text.c_str(), ULong(text.size() + 1));
}
ULong addressOf(const std::optional<ScopedBlock>& block) { return block ? block->address() : 0; }

std::optional<ScopedBlock> textBlock(const Nullable<String>& text)
{
    return text.IsNull() ? std::nullopt : textBlock(text.value());
}

// A list of one name as the shell reads it: the name, a zero and a second zero.
String nameList(const String& name) { return name + String(1, '\0'); }

} // namespace

ULong n_fileprop::shfileoperation(shfileopstruct lpfileop)
{
    // The three blocks are locals held until SHFileOperationA returns, so the addresses written
    // into w stay valid for the whole call.
    auto from = textBlock(lpfileop.pfrom);
    auto to = textBlock(lpfileop.pto);
    auto title = textBlock(lpfileop.lpszprogresstitle);
    win32::SHFILEOPSTRUCTA w;
    w.hwnd = lpfileop.hwnd;
    w.wFunc = lpfileop.wfunc;
    w.pFrom = addressOf(from);
    w.pTo = addressOf(to);
    w.fFlags = lpfileop.fflags;
    w.fAnyOperationsAborted = lpfileop.fanyoperationsaborted ? 1 : 0;
    w.hNameMappings = lpfileop.hnamemappings;
    w.lpszProgressTitle = addressOf(title);
    // Only the return code comes back; the aborted flag and name-mapping handle in w are not
    // copied into lpfileop, which was taken by value.
    return win32::SHFileOperationA(w);
}

ULong n_fileprop::shellexecuteex(ustr_file& lstr_1)
{
    auto verb = textBlock(lstr_1.lpverb);
    auto file = textBlock(lstr_1.lpfile);
    auto parameters = textBlock(lstr_1.lpparameters);
    auto directory = textBlock(lstr_1.lpdirectory);
    auto cls = textBlock(lstr_1.lpclass);
    win32::SHELLEXECUTEINFOA w;
    w.cbSize = lstr_1.cbsize;
    w.fMask = lstr_1.fmask;
    w.hwnd = lstr_1.hwnd;
    w.lpVerb = addressOf(verb);
    w.lpFile = addressOf(file);
    w.lpParameters = addressOf(parameters);
    w.lpDirectory = addressOf(directory);
    w.nShow = Long(lstr_1.nshow);
    w.hInstApp = lstr_1.hinstapp;
    w.lpIDList = lstr_1.lpidlist;
    w.lpClass = addressOf(cls);
    w.hkeyClass = lstr_1.hkeyclass;
    w.dwHotKey = lstr_1.dwhotkey;
    w.hIcon = lstr_1.hicon;
    w.hProcess = lstr_1.hprocess;
    // After the call only hInstApp and hProcess are copied back into lstr_1; of_showproperties
    // reads hinstapp from there.
    ULong rc = win32::ShellExecuteExA(w);
    lstr_1.hinstapp = w.hInstApp;
    lstr_1.hprocess = w.hProcess;
    return rc;
}

String n_fileprop::of_browseforfolder(Window* awi_parent, const String& as_caption)
{
    return run_browseforfolder(awi_parent, as_caption);
}

// The open dialog is shared with nvo_commdlg, which passes "Warning" where this passes "Error".
Boolean n_fileprop::of_getfileopenname() { return run_opendialog("Error"); }

Boolean n_fileprop::of_savedialog() { return run_savedialog(); }

ULong n_fileprop::shell_operation(ULong hwnd, ULong wfunc, const String& from, const String& to, ULong fflags)
{
    shfileopstruct l_file;
    l_file.hwnd = hwnd;
    l_file.wfunc = wfunc;
    // The source always gets a name list, even when from is empty; the destination only when to is
    // non-empty, otherwise pto stays empty and crosses as address 0.
    l_file.pfrom = nameList(from);
    if (to != "")
        l_file.pto = nameList(to);
    l_file.fflags = fflags;
    l_file.hnamemappings = 0;
    // Only deletions carry a progress title, ten spaces, which crosses as an 11-byte block.
    if (wfunc == ULong(fo_delete))
        l_file.lpszprogresstitle = Space(10);
    return shfileoperation(l_file);
}

ULong n_fileprop::of_filecopy(ULong hwnd, const String& as_fromfile, const String& as_tofile)
{
    // Each public operation fixes its own flag value; the shell's return code is passed through
    // unchanged.
    return shell_operation(hwnd, fo_copy, as_fromfile, as_tofile, 392);
}

ULong n_fileprop::of_deletefile(ULong hwnd, const String& as_file)
{
    return shell_operation(hwnd, fo_delete, as_file, "", 426);
}

ULong n_fileprop::of_movefile(ULong hwnd, const String& as_fromfile, const String& as_tofile)
{
    return shell_operation(hwnd, fo_move, as_fromfile, as_tofile, 392);
}

ULong n_fileprop::of_renamefile(ULong hwnd, const String& as_fromfile, const String& as_tofile)
{
    return shell_operation(hwnd, fo_rename, as_fromfile, as_tofile, 384);
}

ULong n_fileprop::of_deletefiletorubish(ULong hwnd, const String& as_pfrom)
{
    return shell_operation(hwnd, fo_delete, as_pfrom, "", 234);
}

Integer n_fileprop::of_setfoldericon(const String& as_folder, Nullable<Boolean> as_flags)
{
    String docname, named;
    String ls_folder = as_folder;
    String ls_desktopini = ls_folder + "\\" + "desktop.ini";

    // A null flag takes the same path as true.
    if (as_flags.IsNull() || as_flags.value()) {
        // The icon: an icon file or a program.
        if (GetFileOpenName("Select File", docname, named, "DOC",
                            String("Ico Files (*.ico),*.ico,") + "Exe Files (*.exe),*.exe")
            != 1)
            return 0;
        // The folder must exist; its desktop.ini keeps every other setting.
        ULong ll_attributes = getfileattributes(ls_folder);
        if (ll_attributes == win32::INVALID_FILE_ATTRIBUTES || !(ll_attributes & win32::FILE_ATTRIBUTE_DIRECTORY))
            return 0;
        // A read-only desktop.ini could not take the new key.
        if (FileExists(ls_desktopini) && setfileattributes(ls_desktopini, 0) == 0)
            return 0;
        // Only the key "IconFile" is written; a missing file is made.
        if (SetProfileString(ls_desktopini, ".ShellClassInfo", "IconFile", docname) != 1)
            return 0;
        // The desktop.ini becomes a system file.
        if (setfileattributes(ls_desktopini, ULong(filesystem)) == 0)
            return 0;
        return 1;
    }

    // Taking the icon away: the folder's attributes are cleared and its
    // desktop.ini removed.
    if (setfileattributes(ls_folder, 0) == 0)
        return 0;
    // Reached only once the folder's attributes were cleared; the desktop.ini has its attributes
    // cleared, result ignored, before FileDelete, and a missing desktop.ini still counts as done.
    if (FileExists(ls_desktopini)) {
        setfileattributes(ls_desktopini, 0);
        if (!FileDelete(ls_desktopini))
            return 0;
    }
    return 1;
}

ULong n_fileprop::of_createfolder(const String& as_foldername)
{
    String ls_name = as_foldername;
    // createdirectory takes its path by non-const reference, hence the local copy; the security
    // attributes go as 0.
    return createdirectory(ls_name, 0);
}

void n_fileprop::of_showsystemabout(Long al_windowhandle, const String& as_caption, const String& as_about)
{
    // shellabout takes both texts by non-const reference, so copies are passed.
    String ls_caption = as_caption, ls_about = as_about;
    shellabout(ULong(al_windowhandle), ls_caption, ls_about, 1);
}

ULong n_fileprop::of_setfileattribute(const String& as_file, Nullable<Boolean> ab_archive,
                                      Nullable<Boolean> ab_readonly, Nullable<Boolean> ab_hidden,
                                      Nullable<Boolean> ab_system)
{
    // A null flag counts as false.
    Long ll_flags = 0;
    // The flags are distinct bits summed from 0: archive and read-only give 32 + 1 = 33.
    if (ab_archive)
        ll_flags = filearchive;
    if (ab_readonly)
        ll_flags = ll_flags + filereadonly;
    if (ab_hidden)
        ll_flags = ll_flags + filehidden;
    if (ab_system)
        ll_flags = ll_flags + filesystem;
    String ls_file = as_file;
    return setfileattributes(ls_file, ULong(ll_flags));
}

ULong n_fileprop::of_getfileattribute(const String& as_filename, Boolean& ab_archive, Boolean& ab_readonly,
                                      Boolean& ab_hidden, Boolean& ab_system, Boolean& ab_isdirectory)
{
    ab_archive = false;
    ab_hidden = false;
    ab_readonly = false;
    ab_system = false;
    ab_isdirectory = false;
    String ls_name = as_filename;
    ULong ul_ret = getfileattributes(ls_name);
    // Nothing to decode, or the attributes could not be read.
    if (ul_ret == win32::INVALID_FILE_ATTRIBUTES || ul_ret == win32::FILE_ATTRIBUTE_NORMAL || ul_ret == 0)
        return ul_ret;
    // Each flag is its own bit.
    ab_archive = (ul_ret & ULong(filearchive)) != 0;
    ab_isdirectory = (ul_ret & win32::FILE_ATTRIBUTE_DIRECTORY) != 0;
    ab_system = (ul_ret & ULong(filesystem)) != 0;
    ab_hidden = (ul_ret & ULong(filehidden)) != 0;
    ab_readonly = (ul_ret & ULong(filereadonly)) != 0;
    // The decoded case returns 1, not the raw bits: 33 (archive 32 + read-only 1) sets ab_archive
    // and ab_readonly, leaves the others false and returns 1.
    return 1;
}

void n_fileprop::of_getfiletimes(const String& as_filename)
{
    of_getfiletime(as_filename);
}

ULong n_fileprop::of_showproperties(const String& as_filename, ULong handle)
{
    Nullable<String> ls_null;
    ls_null.SetNull();
    ustr_file lstr_1;
    lstr_1.cbsize = 60;
    lstr_1.fmask = 1100;
    lstr_1.hwnd = handle;
    lstr_1.lpverb = String("properties");
    lstr_1.lpfile = as_filename;
    lstr_1.lpparameters = ls_null;
    lstr_1.lpdirectory = ls_null;
    lstr_1.nshow = 0;
    lstr_1.hinstapp = 0;
    lstr_1.lpidlist = 0;
    shellexecuteex(lstr_1);
    // hinstapp was 0 before the call and now holds whatever shellexecuteex copied back.
    return lstr_1.hinstapp;
}

Integer n_fileprop::of_getdriver(unbounded_array<String>& as_driver)
{
    Long num = 0;
    // Removable, fixed, remote and CD-ROM drives, in letter order.
    for (Long i = 'A'; i <= 'Z'; ++i) {
        // Char(i) + ":" gives drive names "A:" through "Z:".
        String ls_driver = Char(i) + ":";
        ULong ll_driver = getdrivetype(ls_driver);
        if (ll_driver == 2 || ll_driver == 3 || ll_driver == 4 || ll_driver == 5) {
            // num counts from 1, so matches fill as_driver[1..n] without gaps and n is returned;
            // with no matching drive the result is 0 and the array is untouched.
            num = num + 1;
            as_driver[num] = Char(i) + ":";
        }
    }
    return Integer(num);
}
