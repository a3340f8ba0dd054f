#include "tools/w_filetimestamp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/folder_warning.h"
#include "app/globals.h"
#include "app/palette.h"
#include "core/text.h"
#include "os/files.h"
#include "win32/api.h"

using namespace rt;

class w_filetimestamp* w_filetimestamp = nullptr;

namespace {

constexpr ULong kDirectory = 16;
constexpr ULong kReparsePoint = 0x400;

// The window's own declarations of the file search and file time functions.
// The folder enumeration fills the shared record, the row builder its own.
using win32_find_dataa = win32::WIN32_FIND_DATAA;
static_assert(offsetof(win32_find_dataa, cFileName) == offsetof(win32_find_data, cfilename));

// The shared record is the Windows record without its closing padding.
void copyRecord(win32_find_data& to, const win32_find_dataa& from)
{
    std::memcpy(static_cast<void*>(&to), &from, sizeof to);
}

ULong findfirstfile(const String& lpfilename, win32_find_dataa& lpfindfiledata)
{
    return win32::FindFirstFileA(lpfilename, lpfindfiledata);
}
Long findfirstfile(const String& lpfilename, win32_find_data& lpfindfiledata)
{
    win32_find_dataa record;
    const Long handle = Long(win32::FindFirstFileA(lpfilename, record));
    copyRecord(lpfindfiledata, record);
    return handle;
}
Long findnextfile(Long hfindfile, win32_find_data& lpfindfiledata)
{
    win32_find_dataa record;
    const Long found = Long(win32::FindNextFileA(ULong(hfindfile), record));
    if (found)
        copyRecord(lpfindfiledata, record);
    return found;
}
Long getfileattributes(const String& lpfilename) { return Long(win32::GetFileAttributesA(lpfilename)); }
ULong getlasterror() { return win32::GetLastError(); }
Boolean filetimetolocalfiletime(const win32::FILETIME& lpfiletime, win32::FILETIME& lplocalfiletime)
{
    return win32::FileTimeToLocalFileTime(lpfiletime, lplocalfiletime);
}
Boolean filetimetosystemtime(const win32::FILETIME& lpfiletime, win32::SYSTEMTIME& lpsystemtime)
{
    return win32::FileTimeToSystemTime(lpfiletime, lpsystemtime);
}

} // namespace

// Every entry of a folder but "." and "..", in the order the file system
// gives them. A blank path lists nothing; a folder that cannot be read is
// reported when asked (one without entries, a bare drive root, is not).
void w_filetimestamp::forEachEntry(const String& path, const std::function<void(const win32_find_data&)>& visit,
                                   bool report_failure)
{
    if (Trim(path).empty())
        return;
    win32_find_data data;
    // The search is closed however the walk ends, a visit that fails included.
    const win32::ScopedFind search(ULong(findfirstfile(path + "\\*.*", data)));
    if (!search) {
        if (report_failure && getlasterror() != win32::ERROR_FILE_NOT_FOUND)
            warnUnlistedFolder(path);
        return;
    }
    do {
        const String name = Trim(String(data.cfilename));
        if (name != "." && name != "..")
            visit(data);
    } while (findnextfile(Long(search.get()), data) != 0);
}

namespace {

// The folder pictures live at a fixed place; where that place is missing the
// program's own copies serve.
String folderPicture(const char* file)
{
    const String fixed = String("D:\\Tavrel\\img\\") + file;
    return FileExists(fixed) ? fixed : gs_path + "\\img\\" + file;
}

} // namespace

w_filetimestamp::w_filetimestamp() : rt::Window("w_filetimestamp")
{
    X = 343;
    Y = 376;
    Width = 2926;
    Height = 1456;
    Title = "文件管理器";
    TitleBar = true;
    ControlMenu = true;
    MinBox = true;
    MaxBox = true;
    Resizable = false;
    BackColor = palette::kButtonFaceWarm;
}

void w_filetimestamp::create()
{
    ddlb_1 = insert<DropDownListBox>(210, 32, 1362, 628, "ddlb_1");
    ddlb_1->AllowEdit = true;
    ddlb_1->Sorted = false;
    ddlb_1->BorderStyle = StyleLowered;
    ddlb_1->FaceName = "宋体";
    ddlb_1->TabOrder = 30;

    lv_1 = insert<uo_listview>(896, 144, 1947, 1184, "lv_1");
    // The list only shows the folder: rows are neither renamed nor deleted.
    lv_1->DeleteItemsEnabled = false;
    lv_1->EditLabels = false;
    lv_1->AutoArrange = true;
    lv_1->ExtendedSelect = true;
    lv_1->FixedLocations = true;
    lv_1->AddSmallPicture(folderPicture("folder.bmp"));
    lv_1->AddSmallPicture("ScriptYes!");
    lv_1->SmallPictureMaskColor = palette::kSilver;
    lv_1->TextColor = palette::kNavy;
    lv_1->BackColor = palette::kWhite;
    lv_1->TextSize = -9;
    lv_1->TabOrder = 40;

    st_3 = insert<StaticText>(18, 48, 183, 64, "st_3");
    st_3->Text = "地址:";
    st_3->FocusRectangle = false;
    st_3->BackColor = rt::kColorButtonFace;
    st_3->FaceName = "宋体";
    st_3->TextSize = -10;

    cb_3 = insert<cb_3_t>(1591, 32, 265, 88, *this);
    cb_3->Text = "浏览";
    cb_3->FaceName = "宋体";
    cb_3->TabOrder = 10;

    tv_1 = insert<tv_1_t>(18, 144, 859, 1184, *this);
    tv_1->LinesAtRoot = true;
    tv_1->BorderStyle = StyleLowered;
    tv_1->AddPicture(folderPicture("folder.bmp"));
    tv_1->AddPicture(folderPicture("foldopen.bmp"));
    tv_1->PictureMaskColor = palette::kSilver;
    tv_1->BackColor = palette::kWhite;
    tv_1->FaceName = "宋体";
    tv_1->TabOrder = 20;

    lb_1 = insert<ListBox>(2098, 24, 494, 360, "lb_1");
    lb_1->Sorted = true;
    lb_1->VScrollBar = true;
    lb_1->BorderStyle = StyleLowered;
    lb_1->FaceName = "Arial";
    lb_1->TextSize = -12;
    lb_1->TabOrder = 50;
}

Long w_filetimestamp::open()
{
    // Drives only: one "[-c-]" entry a drive, the letter third.
    lb_1->DirList("*.*", 16384 + 32768);
    lv_1->of_addcolumn({"名称", "大小", "类型", "修改时间"});

    for (Long i = 1; i <= lb_1->TotalItems(); ++i) {
        const String ls_drive = Upper(Mid(Trim(lb_1->Text(i)), 3, 1)) + ":";
        String ls_volume = Space(256), ls_filesystem = Space(256);
        Long ll_serial = 0, ll_length = 0, ll_flags = 0;
        const ULong rc = win32::GetVolumeInformationA(ls_drive + "\\", ls_volume, Long(256), ll_serial, ll_length,
                                                      ll_flags, ls_filesystem, Long(256));
        if (ls_drive < "C:")
            ls_volume = "3.5 英寸软盘";
        else if (rc == 0)
            ls_volume = "";
        const String ls_label = ls_volume + " (" + ls_drive + ")";
        ddlb_1->AddItem(ls_label);
        TreeViewItem item;
        item.Label = ls_label;
        item.Data = ls_label;
        item.PictureIndex = 1;
        item.SelectedPictureIndex = 1;
        item.Children = true;
        tv_1->InsertItemLast(0, item);
    }
    return 0;
}

Long w_filetimestamp::resize(ULong, Integer newwidth, Integer newheight)
{
    // A minimised window reports a tiny client area: nothing shrinks below zero.
    tv_1->Height = std::max<Long>(0, newheight - tv_1->Y - 30);
    lv_1->Height = tv_1->Height;
    lv_1->Width = std::max<Long>(0, newwidth - lv_1->X - 30);
    return 0;
}

String w_filetimestamp::folderOf(const TreeViewItem& item)
{
    const String data = item.Data;
    if (Pos(data, "(") > 0 && Pos(data, ":)") > 0) {
        const String trimmed = Trim(data);
        return Mid(trimmed, Pos(trimmed, ":") - 1, 2);
    }
    return data;
}

Long w_filetimestamp::tv_1_t::itempopulate(Long handle)
{
    if (handle < 1)
        return 0;
    SetPointer("HourGlass!");
    TreeViewItem item;
    GetItem(handle, item);
    const String path = folderOf(item);
    window.lv_1->DeleteItems();
    window.addfile(this, path, handle, "");
    SetPointer("Arrow!");
    Sort(handle, Ascending);
    SetRedraw(true);
    return 0;
}

Long w_filetimestamp::tv_1_t::selectionchanged(Long, Long newhandle)
{
    if (newhandle < 1)
        return 0;
    SetPointer("HourGlass!");
    TreeViewItem item;
    GetItem(newhandle, item);
    // Every selection shows its own folder, whether or not the tree still
    // marks the item as having children: no rows of the previous folder stay.
    window.lv_1->DeleteItems();
    window.wf_expanditem(this, folderOf(item));
    SetPointer("Arrow!");
    return 0;
}

Long w_filetimestamp::cb_3_t::clicked()
{
    window.ddlb_1->Text = window.dialogs.of_browseforfolder(&window, "选择文件夹");
    return 0;
}

void w_filetimestamp::addfile(TreeView* m_tree, const String& as_path, Long al_handle, const String& as_type)
{
    // The listing of the selected folder tells of a folder it cannot read;
    // its subfolders for the tree are looked for quietly, so a double click
    // (select and expand) warns once.
    forEachEntry(as_path, [&](const win32_find_data& data) {
        const String ls_full = as_path + "\\" + Trim(String(data.cfilename));
        const Long ll_attributes = getfileattributes(ls_full);
        if (ll_attributes == -1 || !(ULong(ll_attributes) & kDirectory))
            return;
        TreeViewItem item;
        item.Label = Trim(String(data.cfilename));
        item.Data = ls_full;
        item.PictureIndex = 1;
        item.SelectedPictureIndex = 1;
        item.Children = true;
        const Long ll_child = m_tree->InsertItemLast(al_handle, item);
        // The whole subtree on request; a folder link is not followed, since
        // it can lead back into a folder above it.
        if (as_type == "all" && !(ULong(ll_attributes) & kReparsePoint))
            addfile(m_tree, ls_full, ll_child, as_type);
        wf_add_coldata(lv_1, data, as_path);
    }, false);
}

void w_filetimestamp::wf_expanditem(TreeView*, const String& as_path)
{
    forEachEntry(as_path, [&](const win32_find_data& data) { wf_add_coldata(lv_1, data, as_path); });
    // " 文件夹" sorts after " 文件": the folders come first.
    lv_1->Sort(Descending, 3);
    lv_1->SetRedraw(true);
}

void w_filetimestamp::wf_add_coldata(ListView* al_lv, const win32_find_data& as_data, const String& as_path)
{
    const String ls_name = String(as_data.cfilename);

    // The last-write time, from the entry's own search, in local time. An
    // entry that cannot be found on its own (a link that leads nowhere or
    // round in a loop) has no size or time of its own to show: its cells
    // stay empty rather than show the link's size or a time never set.
    win32_find_dataa ls_record{}, ls_local{};
    // Only the record is wanted; the search closes when this call ends.
    const win32::ScopedFind ll_find(findfirstfile(as_path + "\\" + ls_name, ls_record));
    String ls_size, ls_type, ls_when;
    Integer li_picture;
    if (as_data.dwfileattributes & kDirectory) {
        ls_type = " 文件夹";
        li_picture = 1;
    } else {
        const unsigned long long bytes =
            (static_cast<unsigned long long>(as_data.nfilesizehigh) << 32) + as_data.nfilesizelow;
        if (ll_find)
            ls_size = std::to_string(bytes) + "字节 ";
        ls_type = " 文件";
        li_picture = 2;
    }
    win32::SYSTEMTIME ls_time;
    if (ll_find && filetimetolocalfiletime(ls_record.ftLastWriteTime, ls_local.ftLastWriteTime)
        && filetimetosystemtime(ls_local.ftLastWriteTime, ls_time)) {
        char text[64];
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned(ls_time.wYear),
                      unsigned(ls_time.wMonth), unsigned(ls_time.wDay), unsigned(ls_time.wHour),
                      unsigned(ls_time.wMinute), unsigned(ls_time.wSecond));
        ls_when = text;
    }

    const Long row = al_lv->AddItem("", li_picture);
    al_lv->SetItem(row, 1, ls_name);
    al_lv->SetItem(row, 2, ls_size);
    al_lv->SetItem(row, 3, ls_type);
    if (!ls_when.empty())
        al_lv->SetItem(row, 4, ls_when);
}

void w_filetimestamp::wf_addroot()
{
    const Long count = lb_1->TotalItems();
    if (count < 1)
        return;
    for (Long i = 1; i <= count; ++i) {
        TreeViewItem item;
        item.Label = lb_1->Text(i);
        item.Data = std::to_string(i - 1);
        item.Children = true;
        item.PictureIndex = 1;
        item.SelectedPictureIndex = 4;
        tv_1->InsertItemLast(0, item);
    }
    tv_1->SelectItem(1);
}
