#pragma once
// The file dialogs, the folder browser and the flag combiner that
// `nvo_commdlg` and `n_fileprop` both carry: the same fields with the same
// initial values, the same declarations and one body for each routine. Each
// object's routines run these bodies on its own fields.
#include "core/types.h"
#include "services/service_externals.h"
#include "services/service_records.h"

namespace rt {
class Window;
}

class file_dialog_service : public file_dialog_externals {
public:
    // In for the file dialogs (and, in nvo_commdlg, the print and font
    // dialogs): the dialog's flag word and the owner window.
    rt::Long flags = 0;
    rt::Long hwndparent = 0;
    // In: description and pattern tokens separated by TAB bytes.
    rt::String filter;
    // In: the 1-based filter selected when the dialog opens; never written.
    rt::Integer filterindex = 1;
    rt::String initialdir;
    rt::String title;
    // In for the save dialog (the proposed name); out for both dialogs.
    rt::String filename;
    // Out of the open dialog: the chosen names and their number.
    unbounded_array<rt::String> files;
    // Out: the folder of the chosen file or files.
    rt::String pathname;
    rt::Integer filecount = 0;

    static constexpr rt::Long ofn_readonly = 1, ofn_overwriteprompt = 2, ofn_hidereadonly = 4,
                              ofn_nochangedir = 8, ofn_showhelp = 16, ofn_enablehook = 32, ofn_enabletemplate = 64,
                              ofn_enabletemplatehandle = 128, ofn_novalidate = 256, ofn_allowmultiselect = 512,
                              ofn_extensiondifferent = 1024, ofn_pathmustexist = 2048, ofn_filemustexist = 4096,
                              ofn_createprompt = 8192, ofn_shareaware = 16384, ofn_noreadonlyreturn = 32768,
                              ofn_notestfilecreate = 65536, ofn_nonetworkbutton = 131072,
                              ofn_nolongnames = 262144, ofn_explorer = 524288, ofn_nodereferencelinks = 1048576,
                              ofn_longnames = 2097152;

    // The full path of a name that a dialog returned (`filename` or one of
    // `files`): the chosen folder, a backslash and the name. With an
    // `extension`, a name that does not hold it anywhere, in the same letter
    // case, gets it appended: "a" and "a.RVR" end in ".rvr", "a.rvr.old"
    // stays as it is.
    rt::String chosen_path(const rt::String& name, const rt::String& extension = "") const;

    // The bitwise OR of two or more flag values (bitor, of_bitor).
    static rt::Long run_bitor(const unbounded_array<rt::Long>& values);

protected:
    // The flag word handed to the folder browser (BIF_RETURNONLYFSDIRS).
    rt::ULong bif_returnonlyfsdirs = 1;

    static constexpr rt::Integer lmem_zeroinit = 64, maxfilename = 260, maxpathname = 260, maxfiles = 100;

    // The open dialog; `memory_title` is the title of the box shown when the
    // filter block cannot be had.
    rt::Boolean run_opendialog(const rt::String& memory_title);
    rt::Boolean run_savedialog();
    rt::String run_browseforfolder(rt::Window* awi_parent, const rt::String& as_caption);

private:
    struct blocks;
    bool prepare(openfilename& ofn, blocks& b, bool save, unbounded_array<rt::String>* filters);
};
