// The recursive file search of n_fileprop: every file under a folder that
// matches a pattern becomes an item of a list view, depth first, with the
// event loop running at every folder so that a Stop button can be pressed.
#include <set>

#include "core/object.h"
#include "core/text.h"
#include "services/n_fileprop.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/statictext.h"

using namespace rt;

Boolean n_fileprop::lb_stop = false;
Boolean n_fileprop::ib_searching = false;

void n_fileprop::of_stopfilesearch() { lb_stop = true; }

ULong n_fileprop::of_searchfile(String as_path, const String& as_filter, ListView* a_control, ListBox* lb_file)
{
    return start_search(as_path, as_filter, a_control, lb_file, nullptr);
}

ULong n_fileprop::of_searchfile(String as_path, const String& as_filter, ListView* a_control, ListBox* lb_file,
                                StaticText* st_status)
{
    return start_search(as_path, as_filter, a_control, lb_file, checked(st_status, "st_status"));
}

ULong n_fileprop::start_search(const String& as_path, const String& as_filter, ListView* a_control,
                               ListBox* lb_file, StaticText* st_status)
{
    // One search at a time: the events that run inside a search could start
    // another over the same controls. A new search forgets an old stop.
    if (ib_searching)
        return 0;
    ib_searching = true;
    lb_stop = false;
    struct running {
        ~running() { ib_searching = false; }
    } guard;
    return search_folder(as_path, as_filter, a_control, lb_file, st_status);
}

ULong n_fileprop::search_folder(String as_path, const String& as_filter, ListView* a_control, ListBox* lb_file,
                                StaticText* st_status)
{
    // Let the events that wait run, a stop request among them.
    while (Yield()) {
    }
    if (lb_stop)
        return 0;
    const String ls_delimeter = "\\";
    const String ls_allfiles = as_filter;
    if (Right(as_path, 1) != ls_delimeter)
        as_path = as_path + ls_delimeter;
    // Folders (whatever the pattern) and the matching files of every kind.
    checked(lb_file, "lb_file")->Reset();
    lb_file->DirList(as_path + ls_allfiles, 32823);
    Integer li_items = lb_file->TotalItems();
    Integer li_numdirectories = 0;
    unbounded_array<String> ls_subdirectory;
    std::set<String> folders_seen;
    // The listing writes a folder as its name in brackets, which a file's
    // own name can look like too, so folders are told by their attributes;
    // the folders come first, so a second entry of one text is the file.
    for (Integer li_index = 1; li_index <= li_items; ++li_index) {
        String t = lb_file->ItemText(li_index);
        if (t == "[..]" || t == "[.]")
            continue;
        bool folder = false;
        if (Left(t, 1) == "[" && Right(t, 1) == "]" && Len(t) > 2) {
            String ls_name = Mid(t, 2, Len(t) - 2);
            String ls_dirname = as_path + ls_name;
            ULong ll_attributes = getfileattributes(ls_dirname);
            if (ll_attributes != win32::INVALID_FILE_ATTRIBUTES
                && (ll_attributes & win32::FILE_ATTRIBUTE_DIRECTORY) && folders_seen.insert(ls_name).second) {
                folder = true;
                // A symbolic link is not followed: it could lead back up the tree.
                if (!(ll_attributes & win32::FILE_ATTRIBUTE_REPARSE_POINT)) {
                    li_numdirectories = Integer(li_numdirectories + 1);
                    ls_subdirectory[li_numdirectories] = ls_name;
                }
            }
        }
        if (!folder && Trim(t) != "") {
            if (st_status)
                st_status->Text = as_path;
            checked(a_control, "a_control")->AddItem(as_path + t, 1);
        }
    }
    // Each subfolder completely, one after the other.
    for (Integer li_index = 1; li_index <= li_numdirectories; ++li_index) {
        String ls_dirname = as_path + ls_subdirectory[li_index] + "\\";
        search_folder(ls_dirname, as_filter, a_control, lb_file, st_status);
    }
    return 1;
}
