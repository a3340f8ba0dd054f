#include "services/file_dialogs.h"

#include <cmath>
#include <cstdint>

#include "core/text.h"
#include "dialogs/dialogs.h"
#include "ui/window.h"

using namespace rt;

// The five blocks of one dialog call; 0 for a block not (yet) had.
struct file_dialog_service::blocks {
    Long filter = 0, file = 0, filetitle = 0, initialdir = 0, title = 0;

    // In this order, on every path out of the call.
    void release()
    {
        for (Long* block : {&filter, &file, &filetitle, &title, &initialdir}) {
            if (*block != 0)
                localfree(*block);
            *block = 0;
        }
    }
};

namespace {

// A text copied to the start of a zero-filled block of `size` bytes, without
// terminator: the block supplies it, so the text is cut to size - 1 bytes.
void copyText(Long block, String text, Long size)
{
    if (Len(text) > size - 1)
        text = Left(text, size - 1);
    file_dialog_externals::strcopy(block, text, Len(text));
}

// The text that starts at an address and runs to its first zero byte.
String textAt(Long address) { return win32::memory::textAt(ULong(address)); }

} // namespace

bool file_dialog_service::prepare(openfilename& ofn, blocks& b, bool save, unbounded_array<String>* filters)
{
    ofn.lstructsize = 76;
    ofn.hwndowner = hwndparent;
    ofn.hinstance = 0;
    // The filter block: the list with each TAB made a zero, and two zeros.
    b.filter = localalloc(lmem_zeroinit, Len(filter) + 2);
    if (b.filter == 0)
        return false;
    ofn.lpstrfilter = b.filter;
    // Token by token into the zero-filled block; a TAB's byte stays zero.
    String ls_token;
    Long li_start = 1;
    Long li_tabpos = Pos(filter, "\t", 1);
    while (li_tabpos > 0) {
        ls_token = Mid(filter, li_start, li_tabpos - li_start);
        strcopy(ofn.lpstrfilter + li_start - 1, ls_token, Len(ls_token));
        li_start = li_tabpos + 1;
        li_tabpos = Pos(filter, "\t", li_tabpos + 1);
        if (filters)
            (*filters)[filters->UpperBound() + 1] = Mid(ls_token, 2);
    }
    ls_token = Mid(filter, li_start);
    strcopy(ofn.lpstrfilter + li_start - 1, ls_token, Len(ls_token));
    if (filters)
        (*filters)[filters->UpperBound() + 1] = Mid(ls_token, 2);
    ofn.lpstrcustomfilter = 0;
    ofn.nmaxcustomfilter = 0;
    ofn.nfilterindex = filterindex;
    // The file block: the proposed name when saving.
    const Long fileSize = save ? maxfilename : 26000;
    b.file = localalloc(lmem_zeroinit, fileSize);
    if (b.file == 0)
        return false;
    if (save)
        copyText(b.file, filename, fileSize);
    ofn.lpstrfile = b.file;
    ofn.nmaxfile = fileSize;
    // The file title, start folder and caption blocks.
    b.filetitle = localalloc(lmem_zeroinit, 260);
    if (b.filetitle == 0)
        return false;
    ofn.lpstrfiletitle = b.filetitle;
    ofn.nmaxfiletitle = 260;
    b.initialdir = localalloc(lmem_zeroinit, maxpathname);
    if (b.initialdir == 0)
        return false;
    copyText(b.initialdir, initialdir, maxpathname);
    ofn.lpstrinitialdir = b.initialdir;
    b.title = localalloc(lmem_zeroinit, 255);
    if (b.title == 0)
        return false;
    copyText(b.title, title, 255);
    ofn.lpstrtitle = b.title;
    // The caller's flags, unchanged.
    ofn.flags = flags;
    ofn.nfileoffset = 0;
    ofn.nfileextension = 0;
    ofn.lpstrdefext = 0;
    ofn.lcustdata = 0;
    ofn.lpfnhook = 0;
    ofn.lptemplatename = 0;
    return true;
}

Boolean file_dialog_service::run_opendialog(const String& memory_title)
{
    openfilename openfilename_;
    blocks b;
    if (!prepare(openfilename_, b, false, nullptr)) {
        // Only a missing filter block is told to the user; nothing changed.
        if (b.filter == 0)
            MessageBox(memory_title, "Memory error!", Icon::StopSign, Button::OK);
        b.release();
        return false;
    }
    unbounded_array<String> empty;
    files = empty;
    filecount = 0;
    if (getopenfilenamea(openfilename_) == 1) {
        // The folder, then each name behind it up to the first empty one.
        pathname = Left(textAt(openfilename_.lpstrfile), openfilename_.nfileoffset - 1);
        Long li_start = 0;
        String ls_token;
        do {
            ls_token = textAt(openfilename_.lpstrfile + openfilename_.nfileoffset + li_start);
            if (ls_token != "") {
                filecount = Integer(filecount + 1);
                files[filecount] = ls_token;
            }
            li_start = li_start + Len(ls_token) + 1;
        } while (ls_token != "");
        filename = files[1];
    } else {
        filename = "";
        filecount = 0;
    }
    b.release();
    return filecount > 0;
}

Boolean file_dialog_service::run_savedialog()
{
    openfilename savefilename;
    blocks b;
    unbounded_array<String> filters;
    if (!prepare(savefilename, b, true, &filters)) {
        if (b.filter == 0)
            MessageBox("Error", "Cannot alloc requested memory!", Icon::StopSign, Button::OK);
        b.release();
        return false;
    }
    if (getsavefilenamea(savefilename) == 1) {
        pathname = Left(textAt(savefilename.lpstrfile), savefilename.nfileoffset - 1);
        filename = textAt(savefilename.lpstrfile + savefilename.nfileoffset);
        // A name typed without an extension takes the pattern of the filter
        // chosen in the dialog; a list without that pattern adds nothing.
        if (savefilename.nfileextension == Len(pathname) + Len(filename) + 1) {
            Long entry = 2 * Long(savefilename.nfilterindex);
            if (entry >= 1 && entry <= filters.UpperBound())
                filename = filename + filters[entry];
        }
    } else {
        filename = "";
    }
    b.release();
    return filename != "";
}

String file_dialog_service::run_browseforfolder(Window* awi_parent, const String& as_caption)
{
    Nullable<ULong> ll_null;
    ll_null.SetNull();
    browseinfo lstr_bi;
    lstr_bi.howner = checked(awi_parent, "awi_parent")->Handle();
    lstr_bi.pidlroot = 0;
    lstr_bi.lpsztitle = as_caption;
    lstr_bi.ulflags = UInt(bif_returnonlyfsdirs);
    lstr_bi.pszdisplayname = Space(maxpathname);
    lstr_bi.lpfn = ll_null;
    lstr_bi.lparam = 0;
    lstr_bi.iimage = 0;
    ULong ll_pidl = shbrowseforfoldera(lstr_bi);
    // A buffer that holds a full path.
    String ls_path = Space(maxpathname);
    ULong ll_r = shgetpathfromidlista(ll_pidl, ls_path);
    cotaskmemfree(ll_pidl);
    // A cancelled browser (no item list) or a folder without a path: "".
    if (ll_pidl == 0 || ll_r == 0)
        return "";
    return ls_path;
}

String file_dialog_service::chosen_path(const String& name, const String& extension) const
{
    String path = pathname + "\\" + name;
    if (extension != "" && Pos(name, extension) == 0)
        path += extension;
    return path;
}

Long file_dialog_service::run_bitor(const unbounded_array<Long>& values)
{
    // Whether v shows the bit of weight p: its truncated quotient leaves a
    // positive remainder by 2 (so a negative value shows none of bits 0-30).
    auto shows = [](Long v, Long p) {
        Long q = Long(std::trunc(double(v) / double(p)));
        return q % 2 > 0;
    };
    Long li_size = Long(values.UpperBound());
    if (li_size < 2) {
        MessageBox("Error", "This function needs 2 parameters!", Icon::StopSign, Button::OK);
        return -1;
    }
    Long ll_retvalue = 0;
    Long ll_valuea = values[1];
    for (Long li_number = 2; li_number <= li_size; ++li_number) {
        Long ll_valueb = values[li_number];
        for (int li_bit = 0; li_bit <= 31; ++li_bit) {
            Long p = li_bit == 31 ? INT32_MIN : Long(1) << li_bit;
            if ((shows(ll_valuea, p) || shows(ll_valueb, p)) && !shows(ll_retvalue, p))
                ll_retvalue = Long(std::uint32_t(ll_retvalue) + std::uint32_t(p)); // wraps at 32 bits
        }
        ll_valuea = ll_retvalue;
    }
    return ll_retvalue;
}
