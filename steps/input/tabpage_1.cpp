/*
 * Builds the Select Folder page and carries out its buttons. The folder list plb_file shows one
 * folder at a time, whose path is_listed records, while the browsing methods also set
 * wizard::ss_path and the path box. Entries taken from it land in plb_subfile, and two structures
 * follow that list: is_entryfolder holds, index for index, the folder each entry was chosen in,
 * and is_chosen holds the entries' lower-case texts so that no text is added twice. Each method
 * here that adds, removes or moves a plb_subfile item updates them in the same step. Next Step
 * reads the entries with their folders into the description page's two grids.
 */
#include "steps/input/tabpage_1.h"

#include "app/declarations.h"
#include "app/folder_warning.h"
#include "app/globals.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/dialogs.h"
#include "os/files.h"
#include "services/n_fileprop.h"
#include "steps/input/tabpage_2.h"
#include "steps/input/track_estimate.h"
#include "wizard/wizard.h"

namespace {

// A list box entry that names a folder: "[name]".
bool bracketed(const rt::String& t) { return t.size() >= 2 && t.front() == '[' && t.back() == ']'; }

// The path without its last "\" and everything after it ("" without one).
rt::String parent_of(const rt::String& path)
{
    // Walks the start position back from the end, and rt::Pos looks forward from it, so the first
    // hit is the last backslash. For "C:\a\b" positions 6 and 5 are tried, the backslash at 5 is
    // found and "C:\a" comes back; "C:\a" in turn gives the bare drive "C:".
    for (rt::Long li_pos = rt::Long(rt::Len(path)); li_pos >= 1; --li_pos) {
        rt::Long k = rt::Pos(path, "\\", li_pos);
        if (k > 0)
            return rt::Mid(path, 1, k - 1);
    }
    // A path with no backslash has no parent here, so callers get an empty folder.
    return "";
}

} // namespace

tabpage_1::tabpage_1() : rt::UserObject("tabpage_1") {}

void tabpage_1::create()
{
    // Every control goes in at a fixed place; the X of the icon column is set again by
    // plb_file_t::resize, so that column follows the folder list's right edge rather than the
    // value given here.
    cb_reset = insert<page_button_t>(1248, 196, 347, 84, *this, "cb_reset", &tabpage_1::of_reset);
    caption_button(cb_reset, "&Reset", "Reset Listbox", 60);
    cb_1_bottom = insert<icon_button_t>(1120, 1320, 82, 72, *this, "cb_1_bottom", &tabpage_1::of_movebottom,
                                        "\\ico\\bottom.ico");
    caption_button(cb_1_bottom, "", "Move to the bottom.", 130);
    cb_1_down = insert<icon_button_t>(1120, 1240, 82, 72, *this, "cb_1_down", &tabpage_1::of_movedown,
                                      "\\ico\\down.ico");
    caption_button(cb_1_down, "", "Move down", 120);
    cb_1_top = insert<icon_button_t>(1120, 680, 82, 72, *this, "cb_1_top", &tabpage_1::of_movetop, "\\ico\\top.ico");
    caption_button(cb_1_top, "", "Move to the top.", 60);
    cb_1_up = insert<icon_button_t>(1120, 760, 82, 72, *this, "cb_1_up", &tabpage_1::of_moveup, "\\ico\\up.ico");
    caption_button(cb_1_up, "", "Move up", 60);
    cb_1_nextstep = insert<page_button_t>(855, 196, 347, 84, *this, "cb_1_nextstep", &tabpage_1::of_nextstep);
    caption_button(cb_1_nextstep, "&NextStep", "Choose all files then turn into tne next tabpage.", 20);
    cb_1_lastdir = insert<page_button_t>(462, 196, 347, 84, *this, "cb_1_lastdir", &tabpage_1::of_lastdir);
    caption_button(cb_1_lastdir, "&Last Dir", "Return to the previous direction.", 20);
    cb_1_selectfolder =
        insert<page_button_t>(69, 196, 347, 84, *this, "cb_1_selectfolder", &tabpage_1::of_selectfolder);
    caption_button(cb_1_selectfolder, "&Folder...", "Select folder and choose the file.", 50);
    cb_1_unselall = insert<icon_button_t>(1120, 1120, 82, 72, *this, "cb_1_unselall", &tabpage_1::of_unselectall,
                                          "\\ico\\allleft.ico");
    caption_button(cb_1_unselall, "", "Delete all", 110);
    cb_1_unsel = insert<icon_button_t>(1120, 1040, 82, 72, *this, "cb_1_unsel", &tabpage_1::of_unselect,
                                       "\\ico\\left.ico");
    caption_button(cb_1_unsel, "", "Delete", 60);
    cb_1_selectall = insert<icon_button_t>(1120, 880, 82, 72, *this, "cb_1_selectall", &tabpage_1::of_selectall,
                                           "\\ico\\allright.ico");
    caption_button(cb_1_selectall, "", "Select all", 120);

    mle_1_path = insert<rt::MultiLineEdit>(78, 304, 2162, 72, "mle_1_path");
    mle_1_path->DisplayOnly = true;
    mle_1_path->Border = false;
    mle_1_path->AutoHScroll = true;
    mle_1_path->FaceName = "Arial";
    mle_1_path->TextSize = -9;
    mle_1_path->TextColor = rt::kColorWindowText;
    mle_1_path->BackColor = palette::kPanelGreen;
    mle_1_path->TabOrder = 50;

    cb_1_explore = insert<cb_1_explore_t>(1906, 196, 347, 84);
    caption_button(cb_1_explore, "F&Explore", "File Explore", 0);

    // The split bar starts at the folder list's right edge, 18 + 1088 = 1106.
    sp_1 = insert<sp_1_t>(1106, 416, 9, 1284);
    sp_1->BackColor = palette::kBlueViolet;
    sp_1->FocusRectangle = false;

    plb_subfile = insert<rt::PictureListBox>(1211, 416, 1093, 1268, "plb_subfile");
    plb_subfile->ExtendedSelect = true;
    plb_subfile->Sorted = false;
    plb_subfile->TabOrder = 40;
    plb_subfile->Accelerator = 49; // Alt+1
    // Picture 1 marks a folder entry and picture 2 a file, the numbers that of_addentry and
    // of_takeentry pass.
    plb_subfile->PictureName = {"folder1.ico", "File.ico"};

    // The folder list gets the page so that its double-click and resize handlers can reach
    // of_enterentry and the icon buttons.
    plb_file = insert<plb_file_t>(18, 416, 1088, 1268, *this);
    plb_file->MultiSelect = true;
    plb_file->ExtendedSelect = true;
    plb_file->Sorted = false;
    plb_file->TabOrder = 20;
    plb_file->PictureName = {"Govermen.ico", "File.ico"};

    // Both lists share one font, text and back colours, scroll bars and picture mask colour.
    for (rt::PictureListBox* l : {static_cast<rt::PictureListBox*>(plb_subfile), static_cast<rt::PictureListBox*>(plb_file)}) {
        l->FaceName = "Arial";
        l->TextSize = -9;
        l->TextColor = palette::kWhite;
        l->HScrollBar = true;
        l->VScrollBar = true;
        l->PictureMaskColor = palette::kSilver;
        l->BackColor = palette::kWorkspaceGrey;
    }

    cb_1_sel = insert<icon_button_t>(1120, 960, 82, 72, *this, "cb_1_sel", &tabpage_1::of_select, "\\ico\\right.ico");
    caption_button(cb_1_sel, "", "Select...", 50);

    rr_2 = insert<rt::RoundRectangle>(18, 172, 2286, 232, "rr_2");
    rr_2->LineColor = palette::kSilver;
    rr_2->LineThickness = 1;
    rr_2->FillColor = palette::kFrameGreen;
    rr_2->CornerWidth = 119;
    rr_2->CornerHeight = 100;

    rr_3 = insert<rt::RoundRectangle>(46, 296, 2231, 88, "rr_3");
    rr_3->LineColor = palette::kSilver;
    rr_3->LineThickness = 4;
    rr_3->FillColor = palette::kPanelGreen;
    rr_3->CornerWidth = 69;
    rr_3->CornerHeight = 60;
}

rt::Long tabpage_1::constructor()
{
    // The explore button is built with the page but hidden once the page is constructed.
    cb_1_explore->Hide();
    return 0;
}

// --- Buttons and split bar ---------------------------------------------------

tabpage_1::sp_1_t::sp_1_t() : page_splitbar("sp_1", palette::kBlueViolet) {}

rt::Long tabpage_1::cb_1_explore_t::constructor()
{
    uo_imflatbutton::constructor();
    normalpicname = "music.ico";
    of_init_draw(normalpicname);
    return 0;
}

rt::Long tabpage_1::plb_file_t::doubleclicked(rt::Long index)
{
    // The double-clicked row's index goes straight to of_enterentry, which decides whether the row
    // names a folder.
    page.of_enterentry(index);
    return 0;
}

rt::Long tabpage_1::plb_file_t::resize(rt::ULong, rt::Integer, rt::Integer)
{
    // Each icon button keeps its Y and moves to 13 units right of the list's edge: at X 18 and
    // Width 1088 that is 1119. The null check covers a resize that comes before create has
    // inserted every button, since plb_file goes in before cb_1_sel.
    for (icon_button_t* b : {page.cb_1_selectall, page.cb_1_sel, page.cb_1_unsel, page.cb_1_unselall, page.cb_1_top,
                             page.cb_1_up, page.cb_1_down, page.cb_1_bottom})
        if (b)
            b->Move(X + Width + 13, b->Y);
    return 0;
}

// --- Folder browsing ----------------------------------------------------------

// Lists a folder with the mask "*"; only a folder that could be listed
// becomes the one the page shows.
bool tabpage_1::of_listfolder(const rt::String& folder, rt::UInt type)
{
    // A failed listing returns before is_listed changes, so the page keeps the folder it recorded
    // before.
    if (!plb_file->DirList(folder + "\\*", type))
        return false;
    is_listed = folder;
    return true;
}

// The process's current folder, however long.
rt::String tabpage_1::of_currentfolder() const
{
    // Starts with 260 bytes. A return at least as large as the buffer is the size needed, so the
    // buffer grows to that plus one and the call is repeated, four times at most; a zero return or
    // four misses yield an empty string.
    rt::ULong l_buf = 260;
    for (int attempt = 0; attempt < 4; ++attempt) {
        rt::String ls_ss = rt::Space(rt::Long(l_buf));
        rt::ULong needed = getcurrentdirectorya(l_buf, ls_ss);
        if (needed == 0)
            return "";
        if (needed < l_buf)
            return rt::String(ls_ss.c_str());
        l_buf = needed + 1;
    }
    return "";
}

void tabpage_1::of_selectfolder()
{
    n_fileprop dialogs;
    rt::String ls_folder = dialogs.of_browseforfolder(wizard::current(), "Select Folder");
    if (rt::Len(ls_folder) < 2)
        return; // cancelled: the folder in use stays
    // ss_path and the path box take the new folder only once it has been listed; a folder that
    // cannot be listed only brings a warning.
    if (!of_listfolder(ls_folder, 18)) {
        warnUnlistedFolder(ls_folder);
        return;
    }
    wizard::ss_path = ls_folder;
    mle_1_path->Text = ls_folder;
}

void tabpage_1::of_lastdir()
{
    rt::String arg_directory = mle_1_path->Text;
    // Desktop and any text of three characters or fewer, such as "C:\", have no parent to go to.
    if (arg_directory == "Desktop" || rt::Len(arg_directory) <= 3)
        return;
    // For "D:\music\pop" the parent is "D:\music"; for "D:\music" it is "D:", which is listed as
    // "D:\*" and shown as "D:\".
    rt::String ls_parent = parent_of(arg_directory);
    // A bare drive shows as its root; the folder in use keeps it bare.
    rt::String ls_box = rt::Len(ls_parent) < 3 && rt::Pos(ls_parent, ":") > 0 ? ls_parent + "\\" : ls_parent;
    if (!of_listfolder(ls_parent, 18)) {
        warnUnlistedFolder(ls_box);
        return;
    }
    mle_1_path->Text = ls_box;
    wizard::ss_path = ls_parent;
}

void tabpage_1::of_enterentry(rt::Long index)
{
    // The row text is trimmed before the tests, so padding around a listed name does not change
    // the folder test.
    const rt::String ls_kh = rt::Trim(plb_file->Text(index));
    rt::Long li_left = rt::Pos(ls_kh, "[");
    rt::Long li_right = rt::Pos(ls_kh, "]");
    // A file whose name holds brackets is no folder entry: the listing
    // brackets whole names, and the folder must not be a file.
    bool folder = li_left > 0 && li_right > 0 &&
                  (ls_kh == "[..]" || (bracketed(ls_kh) && !rt::FileExists(is_listed + "\\" + rt::Mid(ls_kh, 2, rt::Len(ls_kh) - 2))));
    if (folder) {
        // The name between the outer brackets, so that a folder whose own
        // name holds brackets is entered by its whole name.
        wizard::ss_subdir = rt::Mid(ls_kh, 2, rt::Len(ls_kh) - 2);
        const rt::String& ss_path = wizard::ss_path;
        // A three-character root such as "C:\" already ends in a backslash, so the entry is
        // appended directly: "C:\" and "music" give "C:\music", while "C:\a" and "b" give
        // "C:\a\b".
        rt::String ls_path = rt::Len(ss_path) == 3 && rt::Pos(ss_path, ":") > 0
                                 ? ss_path + wizard::ss_subdir
                                 : ss_path + "\\" + wizard::ss_subdir;
        // For "[..]" the path stays ss_path followed by "\.." unless the box's parent is two
        // characters or fewer, as with "C:\a", whose parent "C:" then becomes the path to list.
        if (ls_kh == "[..]") {
            rt::String arg_directory = mle_1_path->Text;
            rt::Long li_len = rt::Len(arg_directory);
            if (arg_directory == "Desktop")
                return;
            if (li_len == 0)
                rt::MessageBox("Error", "No parm sent to wf_extractparentdir", rt::Icon::StopSign);
            else if (li_len <= 2)
                return;
            rt::String ls_parent = parent_of(arg_directory);
            if (rt::Len(rt::Trim(ls_parent)) <= 2)
                ls_path = ls_parent;
        }
        // ss_path takes the new path only when it could be listed.
        if (of_listfolder(ls_path, 16))
            wizard::ss_path = ls_path;
        else
            warnUnlistedFolder(ls_path);
    }
    // Whenever this line is reached, folder or not and listed or not, the box shows the process's
    // current folder rather than ls_path.
    mle_1_path->Text = of_currentfolder();
}

// --- The chosen-file list -------------------------------------------------------

void tabpage_1::of_addentry(const rt::String& text)
{
    // Texts are compared in lower case, so "[Music]" is skipped when "[music]" is already chosen.
    if (!is_chosen.insert(rt::Lower(text)).second)
        return;
    plb_subfile->AddItem(text, bracketed(text) ? 1 : 2);
    // The entry is tied to the folder listed now, so entries from several folders can share the
    // list and keep their own folders.
    is_entryfolder.push_back(is_listed);
}

void tabpage_1::of_select()
{
    // Selected rows are added in the folder list's order; rows already chosen are skipped by
    // of_addentry.
    for (rt::Long i = 1; i <= plb_file->TotalItems(); ++i)
        if (plb_file->State(i) == 1)
            of_addentry(plb_file->Text(i));
}

void tabpage_1::of_selectall()
{
    const rt::Long n = plb_file->TotalItems();
    for (rt::Long i = 1; i <= n; ++i) {
        rt::String t = plb_file->Text(i);
        rt::String trimmed = rt::Trim(t);
        // The current and parent folder entries are never chosen; every other row is selected in
        // the folder list as well as added, with its untrimmed text.
        if (trimmed == "[.]" || trimmed == "[..]")
            continue;
        plb_file->SetState(i, true);
        of_addentry(t);
    }
}

void tabpage_1::of_unselect()
{
    // Walks from the bottom so that deleting row i leaves the rows still to be visited at their
    // indices; is_chosen and is_entryfolder drop the same entry, and the size check covers entries
    // that have no recorded folder.
    for (rt::Long i = plb_subfile->TotalItems(); i >= 1; --i) {
        if (plb_subfile->State(i) != 1)
            continue;
        is_chosen.erase(rt::Lower(plb_subfile->Text(i)));
        plb_subfile->DeleteItem(i);
        if (size_t(i) <= is_entryfolder.size())
            is_entryfolder.erase(is_entryfolder.begin() + (i - 1));
    }
}

void tabpage_1::of_unselectall()
{
    // Empties the chosen list and both structures that follow it together, so none keeps an entry
    // the others lack.
    plb_subfile->Reset();
    is_entryfolder.clear();
    is_chosen.clear();
}

void tabpage_1::of_reset()
{
    mle_1_path->Text = "";
    plb_file->Reset();
    of_unselectall();
    is_listed = "";
    // The folder in use goes back to gs_path, while the folder list and is_listed stay empty until
    // the next listing.
    wizard::ss_path = gs_path;
}

// The folder an entry was chosen in; an entry that the page did not add
// itself belongs to the folder in use.
rt::String tabpage_1::of_entryfolder(rt::Long index) const
{
    return index >= 1 && size_t(index) <= is_entryfolder.size() ? is_entryfolder[size_t(index - 1)]
                                                                : wizard::ss_path;
}

// --- Ordering ----------------------------------------------------------------------

rt::Long tabpage_1::of_lowestselected() const
{
    // Keeps the last selected index it meets, so it returns the selected entry lowest on screen,
    // or 0 when none is selected.
    rt::Long li_current = 0;
    for (rt::Long li_i = 1; li_i <= plb_subfile->TotalItems(); ++li_i)
        if (plb_subfile->State(li_i) == 1)
            li_current = li_i;
    return li_current;
}

// Takes entry `from` out and inserts it before the entry then at `to`; the
// entry comes back unselected, every other entry keeps its selection.
void tabpage_1::of_takeentry(rt::Long from, rt::Long to)
{
    rt::String ls_currenttxt = plb_subfile->Text(from);
    // A text starting with "[" and holding a "]" gets the folder picture 1, any other the file
    // picture 2.
    rt::Integer picture = rt::Pos(ls_currenttxt, "[") == 1 && rt::Pos(ls_currenttxt, "]") > 0 ? 1 : 2;
    // The folder is read before the delete, while from still indexes the entry.
    rt::String folder = of_entryfolder(from);
    plb_subfile->DeleteItem(from);
    if (size_t(from) <= is_entryfolder.size())
        is_entryfolder.erase(is_entryfolder.begin() + (from - 1));
    // to counts in the list after the removal; the folder goes to the same place, clamped to the
    // vector's size when is_entryfolder is shorter than the list.
    plb_subfile->InsertItem(ls_currenttxt, picture, to);
    is_entryfolder.insert(is_entryfolder.begin() + std::min<rt::Long>(to - 1, rt::Long(is_entryfolder.size())),
                          folder);
}

void tabpage_1::of_movetop()
{
    rt::Long li_current = of_lowestselected();
    // Top moves the selected entry itself, so it comes back unselected and a further move needs a
    // new selection.
    if (li_current > 1)
        of_takeentry(li_current, 1);
}

void tabpage_1::of_moveup()
{
    rt::Long li_current = of_lowestselected();
    // Up moves the neighbour above rather than the entry itself, so the selected entry stays
    // selected: with entry 3 selected, entry 2 is taken out and put before the entry now at 3,
    // leaving the selected one at 2, ready to move again.
    if (li_current > 1)
        of_takeentry(li_current - 1, li_current);
}

void tabpage_1::of_movedown()
{
    rt::Long li_current = of_lowestselected();
    // Down likewise moves the neighbour below, so nothing happens when the selected entry is
    // already last or none is selected.
    if (li_current >= 1 && li_current < plb_subfile->TotalItems())
        of_takeentry(li_current + 1, li_current);
}

void tabpage_1::of_movebottom()
{
    rt::Long li_current = of_lowestselected();
    if (li_current < 1)
        return;
    of_takeentry(li_current, plb_subfile->TotalItems()); // the count after the removal, plus 1
}

// --- Next Step -----------------------------------------------------------------------

void tabpage_1::of_nextstep()
{
    wizard* steps = wizard::current();
    // The description step is shown before its grids are filled, and the rows are added to
    // whatever the grids already hold.
    steps->go_to(wizard::step::description);
    auto* page = static_cast<tabpage_2*>(steps->page(wizard::step::description));
    rt::ReportControl* dw_2 = page->dw_2;
    rt::ReportControl* dw_3 = page->dw_3;
    for (rt::Long i = 1; i <= plb_subfile->TotalItems(); ++i) {
        const rt::String t = plb_subfile->Text(i);
        const rt::String folder = of_entryfolder(i);
        rt::Long ll_row1 = dw_2->InsertRow(0);
        dw_2->SetItem(ll_row1, "filename", t);
        dw_2->SetItem(ll_row1, "filepath", folder);
        // Each entry's length is read in the folder it was chosen in, so files from several
        // folders get their own sizes.
        rt::Long bytes = rt::FileLength(folder + "\\" + t);
        rt::String length = of_tracklength(bytes);
        // An empty estimate leaves the column unset instead of writing a blank text.
        if (length != "")
            dw_2->SetItem(ll_row1, "filelen", length);
        rt::Long ll_row2 = dw_3->InsertRow(0);
        dw_3->SetItem(ll_row2, "filemask_filename", t);
        rt::String playtime = of_trackplaytime(t, bytes);
        if (playtime != "")
            dw_3->SetItem(ll_row2, "filemask_mask", playtime);
    }
}
