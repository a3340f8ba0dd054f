#pragma once
// The shell and file service: the file dialogs and folder browser it shares
// with nvo_commdlg, the shell's file operations, folder icons, attributes,
// the properties sheet and About box, the drive list and a recursive file
// search into a list view.
#include "core/object.h"
#include "core/types.h"
#include "services/file_dialogs.h"
#include "services/service_records.h"
#include "win32/kernel32.h"
#include "win32/sysmisc.h"

namespace rt {
class Window;
class ListView;
class ListBox;
class StaticText;
} // namespace rt

// SHFILEOPSTRUCTA with its name lists and title as texts.
struct shfileopstruct {
    rt::ULong hwnd = 0;
    rt::ULong wfunc = 0;
    rt::String pfrom;
    rt::String pto;
    rt::ULong fflags = 0;
    rt::Boolean fanyoperationsaborted = false;
    rt::ULong hnamemappings = 0;
    rt::String lpszprogresstitle;
};

// SHELLEXECUTEINFOA with its texts; a null text crosses as address 0.
struct ustr_file {
    rt::ULong cbsize = 0, fmask = 0, hwnd = 0;
    rt::Nullable<rt::String> lpverb, lpfile, lpparameters, lpdirectory;
    rt::ULong nshow = 0, hinstapp = 0, lpidlist = 0;
    rt::Nullable<rt::String> lpclass;
    rt::ULong hkeyclass = 0, dwhotkey = 0, hicon = 0, hprocess = 0;
};

class n_fileprop : public rt::Object, public file_dialog_service {
public:
    n_fileprop() : rt::Object("n_fileprop", "nonvisualobject") {}

    // The object's own file time records (declarations only).
    using filetime = rt::win32::FILETIME;
    using win32_find_data = rt::win32::WIN32_FIND_DATAA;

    static constexpr rt::Long fo_move = 1, fo_copy = 2, fo_delete = 3, fo_rename = 4;
    static constexpr rt::Long fof_multidestfiles = 1, fof_confirmmouse = 2, fof_silent = 4,
                              fof_renameoncollision = 8, fof_noconfirmation = 16, fof_wantmappinghandle = 32,
                              fof_createprogressdlg = 0, fof_allowundo = 64, fof_filesonly = 128,
                              fof_simpleprogress = 256, fof_noconfirmmkdir = 512;
    static constexpr rt::Long filenormal = 0, filereadonly = 1, filehidden = 2, filesystem = 4, filearchive = 32;
    static constexpr rt::Long lb_initstorage = 424, lb_addstring = 384, wm_setredraw = 11, wm_vscroll = 277,
                              sb_bottom = 7;

    rt::Long of_bitor(const unbounded_array<rt::Long>& values) { return run_bitor(values); }
    rt::String of_browseforfolder(rt::Window* awi_parent, const rt::String& as_caption);
    rt::Boolean of_getfileopenname();
    rt::Boolean of_savedialog();

    // The shell's file operations: 0 when carried out, else the shell's error.
    rt::ULong of_filecopy(rt::ULong hwnd, const rt::String& as_fromfile, const rt::String& as_tofile);
    rt::ULong of_deletefile(rt::ULong hwnd, const rt::String& as_file);
    rt::ULong of_movefile(rt::ULong hwnd, const rt::String& as_fromfile, const rt::String& as_tofile);
    rt::ULong of_renamefile(rt::ULong hwnd, const rt::String& as_fromfile, const rt::String& as_tofile);
    rt::ULong of_deletefiletorubish(rt::ULong hwnd, const rt::String& as_pfrom);
    // Gives a folder an icon chosen by the user (true or null), or takes it
    // away (false): 1 done, 0 not done.
    rt::Integer of_setfoldericon(const rt::String& as_folder, rt::Nullable<rt::Boolean> as_flags);
    rt::ULong of_createfolder(const rt::String& as_foldername);
    // The recursive search (see n_fileprop_search.cpp).
    rt::ULong of_searchfile(rt::String as_path, const rt::String& as_filter, rt::ListView* a_control,
                            rt::ListBox* lb_file);
    void of_stopfilesearch();
    rt::ULong of_searchfile(rt::String as_path, const rt::String& as_filter, rt::ListView* a_control,
                            rt::ListBox* lb_file, rt::StaticText* st_status);
    void of_showsystemabout(rt::Long al_windowhandle, const rt::String& as_caption, const rt::String& as_about);
    rt::ULong of_setfileattribute(const rt::String& as_file, rt::Nullable<rt::Boolean> ab_archive,
                                  rt::Nullable<rt::Boolean> ab_readonly, rt::Nullable<rt::Boolean> ab_hidden,
                                  rt::Nullable<rt::Boolean> ab_system);
    // 1 with the flags decoded; 128 or 0 with every flag false; 0xFFFFFFFF
    // (every flag false) when the attributes cannot be read.
    rt::ULong of_getfileattribute(const rt::String& as_filename, rt::Boolean& ab_archive, rt::Boolean& ab_readonly,
                                  rt::Boolean& ab_hidden, rt::Boolean& ab_system, rt::Boolean& ab_isdirectory);
    void of_getfiletimes(const rt::String& as_filename);
    rt::ULong of_showproperties(const rt::String& as_filename, rt::ULong handle);
    rt::Integer of_getdriver(unbounded_array<rt::String>& as_driver);

    // The object's own declarations.
    static rt::ULong shellexecuteex(ustr_file& lstr_1);
    static rt::ULong shfileoperation(shfileopstruct lpfileop);
    RT_EXTERNAL(rt::ULong, createdirectory, CreateDirectoryA, (rt::String & lppathname, rt::Long lpsecurityattributes),
                (lppathname, lpsecurityattributes))
    RT_EXTERNAL(rt::ULong, getfileattributes, GetFileAttributesA, (rt::String & lpfilename), (lpfilename))
    RT_EXTERNAL(rt::ULong, copyfile, CopyFileA,
                (rt::String & lpexistingfilename, rt::String& lpnewfilename, rt::ULong bfailifexists),
                (lpexistingfilename, lpnewfilename, bfailifexists))
    RT_EXTERNAL(rt::ULong, setfileattributes, SetFileAttributesA, (rt::String & lpfilename, rt::ULong dwfileattributes),
                (lpfilename, dwfileattributes))
    RT_EXTERNAL(rt::ULong, findfirstfile, FindFirstFileA, (rt::String & lpfilename, win32_find_data& lpfindfiledata),
                (lpfilename, lpfindfiledata))
    RT_EXTERNAL(rt::ULong, findnextfile, FindNextFileA, (rt::ULong hfindfile, win32_find_data& lpfindfiledata),
                (hfindfile, lpfindfiledata))
    RT_EXTERNAL(rt::ULong, findclose, FindClose, (rt::ULong hfindfile), (hfindfile))
    RT_EXTERNAL(rt::ULong, shellabout, ShellAboutA,
                (rt::ULong hwnd, rt::String& szapp, rt::String& szotherstuff, rt::ULong hicon),
                (hwnd, szapp, szotherstuff, hicon))
    RT_EXTERNAL(rt::String, of_getfiletime, of_GetFileTime, (const rt::String& filehandle), (filehandle))
    RT_EXTERNAL(rt::ULong, getdrivetype, GetDriveTypeA, (rt::String & ndrive), (ndrive))

private:
    // The stop request of the file search, one for every instance, and
    // whether a search is running.
    static rt::Boolean lb_stop;
    static rt::Boolean ib_searching;

    rt::ULong shell_operation(rt::ULong hwnd, rt::ULong wfunc, const rt::String& from, const rt::String& to,
                              rt::ULong fflags);
    rt::ULong search_folder(rt::String as_path, const rt::String& as_filter, rt::ListView* a_control,
                            rt::ListBox* lb_file, rt::StaticText* st_status);
    rt::ULong start_search(const rt::String& as_path, const rt::String& as_filter, rt::ListView* a_control,
                           rt::ListBox* lb_file, rt::StaticText* st_status);
};
