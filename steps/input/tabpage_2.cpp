/*
 * Builds the description page, whose two grids run in parallel: dw_2 holds each track's file name,
 * folder and length, dw_3 the same name in a hidden column with its description. Clicking or
 * renaming in dw_2 finds or updates the paired dw_3 row and puts the name in dw_3's header text.
 * Import reads a text file into dw_3 and copies the new rows' names into dw_2. Export saves dw_3
 * as text; Next Step does the same to a temporary file, checks the text with tabpage_3's rules and
 * hands it to the file-list step's item box.
 */
#include "steps/input/tabpage_2.h"

#include "app/globals.h"
#include "app/palette.h"
#include "core/numbers.h"
#include "core/text.h"
#include "db/transaction.h"
#include "dialogs/dialogs.h"
#include "os/files.h"
#include "os/text_encoding.h"
#include "services/file_dialog_callers.h"
#include "services/nvo_commdlg.h"
#include "steps/input/tabpage_3.h"
#include "wizard/wizard.h"

namespace {

void failed(const rt::String& text) { rt::MessageBox("Error", text, rt::Icon::StopSign); }

// The whole file as bytes, or an explanation why it is not read.
bool read_text_file(const rt::String& path, rt::Long limit, rt::String& bytes, rt::String& why)
{
    // The length is checked before opening: a negative length means unreadable, and a file over
    // limit is refused whatever it holds.
    rt::Long length = rt::FileLength(path);
    if (length < 0) {
        why = "The file \"" + path + "\" cannot be read.";
        return false;
    }
    if (length > limit) {
        why = "The file \"" + path + "\" is too large (" + std::to_string(length) + " bytes; at most " +
              std::to_string(limit) + ").";
        return false;
    }
    // bytes is emptied first, so an empty file reads as an empty text without being opened.
    bytes.clear();
    if (length == 0)
        return true;
    rt::Integer f = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read);
    if (f < 0) {
        why = "The file \"" + path + "\" cannot be opened.";
        return false;
    }
    rt::Long n = rt::FileReadBlob(f, bytes);
    rt::FileClose(f);
    if (n < 0) {
        why = "The file \"" + path + "\" cannot be read.";
        return false;
    }
    return true;
}

} // namespace

tabpage_2::tabpage_2() : rt::UserObject("tabpage_2") {}

void tabpage_2::create()
{
    cb_2_imp = insert<page_button_t>(457, 220, 347, 84, *this, "cb_2_imp", &tabpage_2::of_import);
    caption_button(cb_2_imp, "&Import", "Import data from text file.", 30);
    cb_2_reset = insert<page_button_t>(1248, 220, 347, 84, *this, "cb_2_reset", &tabpage_2::of_reset);
    caption_button(cb_2_reset, "&Reset", "Reset all report views.", 20);
    cb_2_nextstep = insert<page_button_t>(855, 220, 347, 84, *this, "cb_2_nextstep", &tabpage_2::of_nextstep);
    caption_button(cb_2_nextstep, "&NextStep", "Turn into the next tabpage.", 20);
    cb_2_exp = insert<page_button_t>(59, 220, 347, 84, *this, "cb_2_exp", &tabpage_2::of_export);
    caption_button(cb_2_exp, "Ex&port", "Export to text file.", 60);

    sp_2 = insert<sp_2_t>(1211, 348, 23, 1312);
    sp_2->FocusRectangle = false;
    sp_2->BackColor = palette::kPanelGreen;

    // This plain command button runs of_save, but the constructor hides it once the page is built.
    cb_1 = insert<page_button<tabpage_2, rt::CommandButton>>(1760, 220, 347, 84, *this, "cb_1", &tabpage_2::of_save);
    cb_1->Text = "保存";
    cb_1->FaceName = "宋体";
    cb_1->TextSize = -9;
    cb_1->Weight = 400;
    cb_1->TabOrder = 40;

    dw_3 = insert<dw_3_t>(1243, 348, 1019, 1312);
    dw_3->DataObject = "d_filemask";
    dw_3->HScrollBar = true;
    dw_3->VScrollBar = true;
    dw_3->LiveScroll = true;
    dw_3->TabOrder = 40;

    dw_2 = insert<dw_2_t>(55, 348, 1152, 1312, *this);
    dw_2->DataObject = "d_fileproperties";
    dw_2->HScrollBar = true;
    dw_2->VScrollBar = true;
    dw_2->LiveScroll = true;
    dw_2->TabOrder = 40;

    rr_11 = insert<rt::RoundRectangle>(14, 176, 2286, 1516, "rr_11");
    rr_11->LineColor = palette::kSilver;
    rr_11->LineThickness = 4;
    rr_11->FillColor = palette::kPanelGreen;
    rr_11->CornerWidth = 110;
    rr_11->CornerHeight = 100;
}

rt::Long tabpage_2::constructor()
{
    cb_1->Hide();
    return 0;
}

tabpage_2::sp_2_t::sp_2_t() : page_splitbar("sp_2", palette::kFrameGreen) {}

// --- The grids --------------------------------------------------------------

rt::Long tabpage_2::dw_2_t::constructor()
{
    // The path and type columns stay in the grid, only hidden; the Select Folder page's Next Step
    // still writes filepath into them.
    Modify("filepath.visible=0");
    Modify("filetype.visible=0");
    return 0;
}

rt::Long tabpage_2::dw_2_t::clicked(rt::Integer, rt::Integer, rt::Long row, const rt::Dwo&)
{
    // Clicks outside the data rows are ignored.
    if (row < 1 || row > RowCount())
        return 0;
    const rt::String name = GetItemString(row, "filename");
    rt::ReportControl* dw_3 = page.dw_3;
    // The paired description row is found by name across all of dw_3; the header shows the name
    // even when no row matches.
    rt::Long found = dw_3->Find("filemask_filename", name, 1, dw_3->RowCount());
    if (found > 0)
        dw_3->ScrollToRow(found);
    page.of_setheader(name);
    return 0;
}

rt::Long tabpage_2::dw_2_t::itemchanged(rt::Long row, const rt::Dwo& dwo, const rt::String& data)
{
    if (row < 1)
        return 0;
    if (rt::Lower(dwo.name) == "filename") {
        // A renamed file is copied into the dw_3 row with the same number, which keeps the pairing
        // only while both grids hold their rows in the same order.
        page.dw_3->SetItem(row, "filemask_filename", data);
        page.of_setheader(data);
    }
    return 0;
}

rt::Long tabpage_2::dw_3_t::constructor()
{
    Modify("filemask_filename.visible=0");
    return 0;
}

rt::Long tabpage_2::of_codepagelength(const rt::String& text)
{
    rt::Long n = 0;
    // Counts the text as a double-byte code page would store it, reading it as UTF-8: ASCII bytes
    // count 1, each lead byte 2, continuation bytes 0. For "a中", one ASCII byte and a three-byte
    // character, that is 1 + 2 = 3.
    for (unsigned char c : text)
        if (c < 0x80)
            n += 1;
        else if ((c & 0xC0) != 0x80) // a lead byte: one character, two bytes in the code page
            n += 2;
    return n;
}

rt::Long tabpage_2::dw_3_t::itemchanged(rt::Long, const rt::Dwo& dwo, const rt::String& data)
{
    // A description over il_masklimit only brings a warning; this handler does nothing else with
    // it.
    if (rt::Lower(dwo.name) == "filemask_mask" && of_codepagelength(data) > il_masklimit)
        rt::MessageBox("警告", "字符太多! \r\n请不要超过256个汉字或者512个英文字符!", rt::Icon::Exclamation);
    return 0;
}

rt::Long tabpage_2::dw_3_t::itemerror(rt::Long, const rt::Dwo&, const rt::String&) { return 1; }

void tabpage_2::of_setheader(const rt::String& text) { dw_3->Object("t_filemask")["text"] = text; }

void tabpage_2::of_save()
{
    struct {
        rt::ReportControl* grid;
        const char* failure;
    } const saves[] = {{dw_2, "窗口1更新不成功!"}, {dw_3, "窗口2更新不成功!"}};
    // Each grid is updated and then committed or rolled back on its own, so a failure in dw_2
    // still lets dw_3 be saved.
    for (const auto& s : saves) {
        if (s.grid->Update() == 1) {
            rt::checked(sqlca, "sqlca")->Commit();
        } else {
            rt::checked(sqlca, "sqlca")->Rollback();
            rt::MessageBox("提示", s.failure);
        }
    }
}

// --- Buttons ------------------------------------------------------------------

void tabpage_2::of_import()
{
    nvo_commdlg inv;
    set_up_file_dialog(inv, file_dialog_callers::track_list_import, Handle(), gs_path);
    if (!inv.opendialog())
        return;
    const rt::String path = inv.chosen_path(inv.files[1]);

    rt::String bytes, why;
    // The size limit is checked before any byte is read into memory.
    if (!read_text_file(path, il_importlimit, bytes, why)) {
        failed(why + "\r\nNothing was imported.");
        return;
    }
    // A NUL byte marks the file as binary and stops the import before decoding.
    if (bytes.find('\0') != rt::String::npos) {
        failed("The file \"" + path + "\" is not a text file.\r\nNothing was imported.");
        return;
    }
    const rt::String text = rt::os::decodeText(bytes);
    // The raw bytes are released once decoded, so a large file is not held twice.
    bytes = rt::String();
    // The grids take no more than Next Step carries into the items: a
    // track list that could never move on is refused before it is read in,
    // its lines counted as the grid will write them.
    if (const rt::String why = tabpage_3::of_unshowable(text, tabpage_3::written::by_the_description_grid);
        !why.empty()) {
        failed("The file \"" + path + "\" " + why + "\r\nNothing was imported.");
        return;
    }
    const rt::Long before = dw_3->RowCount();
    rt::Long lines = 0;
    // Lines are counted as the file reader splits them: with 10 rows already and a 5-line file, 15
    // is compared with the limit.
    rt::os::forEachFileLine(text, [&](std::string_view) { ++lines; });
    if (before + lines > tabpage_3::il_linecountlimit) {
        failed("The file \"" + path + "\" would make the track list longer than " +
               std::to_string(tabpage_3::il_linecountlimit) + " lines (it has " + std::to_string(before) +
               ", the file " + std::to_string(lines) + ").\r\nNothing was imported.");
        return;
    }
    // The descriptions go to the description grid, a description holding
    // TABs whole; the track grid gets the same names in rows of its own, so
    // that the two stay paired. Each grid takes its rows in one go.
    if (dw_3->ImportString(text, rt::ReportView::ExtraFields::IntoLastColumn) < 0) {
        failed("The file \"" + path + "\" cannot be imported.\r\nNothing was imported.");
        return;
    }
    rt::String names;
    // The name column is addressed by its numeric id, taken from the grid's description.
    const rt::Integer filename = rt::to::Integer(dw_3->Describe("filemask_filename.id"));
    // Only rows added by this import are read, starting after the count taken before it; each name
    // ends in CR LF, giving one dw_2 row per line.
    for (rt::Long r = before + 1; r <= dw_3->RowCount(); ++r) {
        names += dw_3->GetItemString(r, filename);
        names += "\r\n";
    }
    dw_2->ImportString(names);
}

void tabpage_2::of_export()
{
    nvo_commdlg inv;
    set_up_file_dialog(inv, file_dialog_callers::track_list_export, Handle(), wizard::ss_path);
    if (!inv.savedialog())
        return;
    const rt::String path = inv.chosen_path(inv.filename, ".txt");
    if (dw_3->SaveAs(path, rt::SaveAsType::Text, false) != 1) {
        failed("File save failed!\r\n\"" + path + "\" cannot be written.");
        return;
    }
    // The path is recorded only after the file has been written.
    wizard::ss_tab_2_path = path;
}

void tabpage_2::of_reset()
{
    dw_2->Reset();
    dw_3->Reset();
    // The header goes back to its starting text along with the emptied grids.
    of_setheader("File Explain");
}

void tabpage_2::of_nextstep()
{
    wizard* steps = wizard::current();
    // The grid is written to a file and read back, so the text checked and shown is exactly the
    // grid's text export.
    const rt::String path = steps->temp_folder() + "\\tmp.txt";
    if (dw_3->SaveAs(path, rt::SaveAsType::Text, false) != 1) {
        failed("The track list cannot be written to \"" + path + "\".");
        return;
    }
    rt::String text, why;
    if (!read_text_file(path, 0x7FFFFFFF, text, why)) {
        failed(why);
        return;
    }
    // Here of_unshowable runs with its default way of writing, unlike the import, which counts
    // lines as the description grid writes them.
    if (const rt::String why = tabpage_3::of_unshowable(text); !why.empty()) {
        failed("The track list " + why);
        return;
    }
    // The text goes into the file-list step's item box before that step is shown.
    static_cast<tabpage_3*>(steps->page(wizard::step::file_list))->mle_item->Text = text;
    steps->go_to(wizard::step::file_list);
}
