#pragma once
// How the program's steps set up the open and save dialogs: each caller's
// title, filter list and proposed name, and the flag set of its kind. The
// folder (the program folder or the step's own) and the owner window are the
// caller's. A step fills its short-lived nvo_commdlg with set_up_file_dialog
// and then calls opendialog or savedialog.
#include "core/types.h"
#include "services/file_dialogs.h"

struct file_dialog_setup {
    bool open;                  // opendialog, else savedialog
    const char* title;
    const char* filter;         // description and pattern tokens, TAB-separated
    const char* proposed = "";  // the name the save dialog proposes
};

namespace file_dialog_callers {
// Subsystem of the track list and disc texts.
inline constexpr file_dialog_setup track_list_import{true, "Import text File", "TXT File(*.txt)\t*.txt\t"};
inline constexpr file_dialog_setup disc_text_open{
    true, "Open File",
    "TVZ File(*.tvz)\t*.tvz\tM3U File(*.m3u)\t*.m3u\tMPJ File(*.mpj)\t*.mpj\tTXT File(*.txt)\t*.txt\tAll TXT "
    "File(*.*)\t*.*"};
inline constexpr file_dialog_setup track_list_export{false, "Export to TXT file", "TXT File (*.txt)\t*.txt",
                                                     "exp2txt.txt"};
inline constexpr file_dialog_setup disc_text_save{false, "Save as", "TVZ File(*.tvz)\t*.tvz", "example.tvz"};
// The cover designer and the item properties dialog (the proposed layout
// name is the designer's own, ending in ".rvr").
inline constexpr file_dialog_setup layout_open{true, "Open File", "RVR File(*.rvr)\t*.rvr\t"};
inline constexpr file_dialog_setup cover_picture{
    true, "Open File", "JPG File(*.jpg)\t*.jpg\tJPEG File(*.jpeg)\t*.jpeg\tBMP File(*.bmp)\t*.bmp"};
inline constexpr file_dialog_setup layout_save{false, "Save", "RVR File (*.rvr)\t*.rvr"};
inline constexpr file_dialog_setup layout_save_as{false, "Save as", "RVR File (*.rvr)\t*.rvr"};
// The sample window of the auxiliary tools.
inline constexpr file_dialog_setup sample_open{true, "打开文档",
                                               "Word 文档(*.doc)\t*.doc\tWPS 文档(*.wps)\t*.wps\tTXT 文档(*.TXT)\t*.TXT"};
inline constexpr file_dialog_setup sample_save{
    false, "保存文件为", "Word 文件(*.doc)\t*.doc\t文本文件(*.txt)\t*.txt\tWPS 文件(*.wps)\t*.wps", "Doc1.doc"};
} // namespace file_dialog_callers

// Fills a dialog service's fields for one caller: title, filter, filter 1,
// the folder and owner given, the proposed name (the caller's own when it
// gives one), and the open set (Explorer, file must exist, long names,
// several files) or the save set (Explorer, long names, path must exist).
inline void set_up_file_dialog(file_dialog_service& inv, const file_dialog_setup& setup, rt::Long hwndparent,
                               const rt::String& initialdir, const rt::String& proposed = "")
{
    inv.title = setup.title;
    inv.filter = setup.filter;
    inv.filterindex = 1;
    inv.initialdir = initialdir;
    inv.hwndparent = hwndparent;
    inv.filename = proposed != "" ? proposed : rt::String(setup.proposed);
    if (setup.open)
        inv.flags = inv.run_bitor({inv.ofn_explorer, inv.ofn_filemustexist, inv.ofn_longnames,
                                   inv.ofn_allowmultiselect});
    else
        inv.flags = inv.run_bitor({inv.ofn_explorer, inv.ofn_longnames, inv.ofn_pathmustexist});
}
