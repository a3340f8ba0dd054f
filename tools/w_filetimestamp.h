#pragma once
// A small file manager: the drives and their folders as a tree on the left,
// the entries of a folder with size, type and last-write time on the right,
// and an address line that the folder browser fills.
#include <functional>

#include "app/win32_find_data.h"
#include "services/n_fileprop.h"
#include "tools/uo_listview.h"
#include "ui/ui.h"

class w_filetimestamp : public rt::Window {
public:
    struct cb_3_t : rt::CommandButton {
        explicit cb_3_t(w_filetimestamp& w) : rt::CommandButton("cb_3"), window(w) {}
        rt::Long clicked() override;
        w_filetimestamp& window;
    };
    struct tv_1_t : rt::TreeView {
        explicit tv_1_t(w_filetimestamp& w) : rt::TreeView("tv_1"), window(w) {}
        rt::Long itempopulate(rt::Long handle) override;
        rt::Long selectionchanged(rt::Long oldhandle, rt::Long newhandle) override;
        w_filetimestamp& window;
    };

    w_filetimestamp();

    rt::DropDownListBox* ddlb_1 = nullptr;
    uo_listview* lv_1 = nullptr;
    rt::StaticText* st_3 = nullptr;
    cb_3_t* cb_3 = nullptr;
    tv_1_t* tv_1 = nullptr;
    rt::ListBox* lb_1 = nullptr;

    n_fileprop dialogs;

    void create() override;
    rt::Long open() override;
    rt::Long resize(rt::ULong sizetype, rt::Integer newwidth, rt::Integer newheight) override;

    void wf_add_coldata(rt::ListView* al_lv, const win32_find_data& as_data, const rt::String& as_path);
    void wf_expanditem(rt::TreeView* m_tree, const rt::String& as_path);
    void addfile(rt::TreeView* m_tree, const rt::String& as_path, rt::Long al_handle, const rt::String& as_type);
    void wf_addroot();

    // The folder a tree item stands for: "C:" for a drive, else its full path.
    static rt::String folderOf(const rt::TreeViewItem& item);
    // Every entry of a folder but "." and "..", in the order the file system
    // gives them. A blank path lists nothing.
    static void forEachEntry(const rt::String& path, const std::function<void(const win32_find_data&)>& visit,
                             bool report_failure = true);
};

// The window variable the file manager is opened through.
extern w_filetimestamp* w_filetimestamp;
