/*
 * Builds the File List step's page and moves its three boxes (title, items, other information) to
 * and from files. Open and Save As share one set of limits: of_unopenable judges a file's size,
 * of_unshowable judges a text's lines, and of_unsaveable asks both questions of a disc text before
 * it is written, so Save As never writes what Open would refuse. Open reads and decodes the file,
 * splits a ".tvz" disc text into its three parts, checks every part, and only then changes any
 * box.
 */
#include "steps/input/tabpage_3.h"

#include <algorithm>

#include "app/globals.h"
#include "app/palette.h"
#include "controls/splitbar_tooltip/nvoc_tooltip.h"
#include "core/mark_runs.h"
#include "core/numbers.h"
#include "core/supplementary_lines.h"
#include "core/text.h"
#include "dialogs/dialogs.h"
#include "os/atomic_file.h"
#include "os/files.h"
#include "os/paths.h"
#include "os/text_encoding.h"
#include "services/file_dialog_callers.h"
#include "services/nvo_commdlg.h"
#include "steps/input/disc_text.h"
#include "wizard/wizard.h"

namespace {

// Every refusal in Open goes through here, so each one reads "File open failed!" with the file and
// its reason on the next line.
void open_failed(const rt::String& why) { rt::MessageBox("Warning!", "File open failed!\r\n" + why, rt::Icon::Exclamation); }

} // namespace

tabpage_3::tabpage_3() : rt::UserObject("tabpage_3") {}

// Returns the first problem it finds, in this order: a line too long, too many lines, then
// whatever the supplementary-line and mark-run checks report; empty means the text is accepted.
rt::String tabpage_3::of_unshowable(const rt::String& text, written form)
{
    // The longest line as written, and whether only the TAB the grid adds
    // takes it past the limit: the message then says so, for the line in
    // the file keeps to the limit.
    rt::Long lines = 0, longest = 0;
    bool byTheTab = false;
    // Characters are counted as UTF-8 code points: each byte that is not a continuation byte
    // (10xxxxxx) starts one.
    rt::os::forEachFileLine(text, [&](std::string_view line) {
        ++lines;
        // In the description-grid form a line without a TAB gains one character, the TAB written
        // after its name.
        const rt::Long added =
            form == written::by_the_description_grid && line.find('\t') == std::string_view::npos ? 1 : 0;
        // A line cannot hold more code points than bytes, so a line whose byte count plus the
        // added TAB does not pass the longest so far is skipped without counting.
        if (rt::Long(line.size()) + added <= longest)
            return; // never more characters than bytes
        rt::Long chars = added;
        for (char c : line)
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Only a strictly longer line replaces the longest, so byTheTab describes the first line
        // that reached the maximum. Example: in the description-grid form, a line of exactly 32768
        // characters with no TAB counts 32769, passes the limit and sets byTheTab, which selects
        // the first message below.
        if (chars > longest) {
            longest = chars;
            byTheTab = added > 0 && chars - added <= il_linelimit;
        }
    });
    if (longest > il_linelimit && byTheTab)
        return "has a line of " + std::to_string(il_linelimit) + " characters without a TAB: with the TAB written "
               "after its name it would have more than " + std::to_string(il_linelimit) + ".";
    if (longest > il_linelimit)
        return "has a line of more than " + std::to_string(il_linelimit) + " characters.";
    if (lines > il_linecountlimit)
        return "has more than " + std::to_string(il_linecountlimit) + " lines.";
    // Reached only after the line length and the line count have passed.
    if (const rt::String why = rt::supplementaryLineProblem(text); !why.empty())
        return why;
    return rt::markRunProblem(text);
}

rt::String tabpage_3::of_unopenable(rt::Long length)
{
    if (length > il_openlimit)
        return "is larger than " + std::to_string(il_openlimit / (1024 * 1024)) + " MiB.";
    return "";
}

rt::String tabpage_3::of_unsaveable(const disc_texts& texts, rt::Long fileLength)
{
    // The size of the whole file is asked first, and Open's wording gets "The disc text " in front
    // of it.
    if (const rt::String why = of_unopenable(fileLength); !why.empty())
        return "The disc text " + why;
    const struct {
        const char* name;
        const rt::String& text;
    } boxes[] = {
        {"The title ", texts.title}, {"The item list ", texts.item}, {"The other information ", texts.copyright}};
    // Each box is judged as it stands, and the first refused box names itself, e.g. "The item list
    // has more than 100000 lines."
    for (const auto& box : boxes)
        if (const rt::String why = of_unshowable(box.text); !why.empty())
            return box.name + why;
    return "";
}

void tabpage_3::create()
{
    cb_txt_nextstep = insert<page_button_t>(1957, 380, 329, 84, *this, "cb_txt_nextstep", &tabpage_3::of_nextstep);
    caption_button(cb_txt_nextstep, "&NextStep", "Turn into the next tabpage and choose CD cover .", 40);
    cb_3_reset = insert<page_button_t>(1957, 460, 329, 84, *this, "cb_3_reset", &tabpage_3::of_resetprompts);
    caption_button(cb_3_reset, "&Reset", "Clear all the multiline edit field.", 120);
    cb_3_savaas = insert<page_button_t>(1957, 300, 329, 84, *this, "cb_3_savaas", &tabpage_3::of_saveas);
    caption_button(cb_3_savaas, "Save &As", "Save it as for other txt files.", 20);
    cb_3_open = insert<page_button_t>(1957, 224, 329, 80, *this, "cb_3_open", &tabpage_3::of_open);
    caption_button(cb_3_open, "&Open Txt", "Open *.tvz file or the other txt files.", 50);

    cb_10 = insert<cb_10_t>(1957, 1048, 329, 84);
    cb_10->Text = "A";
    cb_10->Tag = "OK!";
    cb_10->FaceName = "Arial";
    cb_10->TabOrder = 90;

    cb_3_update = insert<rt::CommandButton>(1957, 940, 329, 84, "cb_3_update");
    cb_3_update->Text = "Update";
    cb_3_update->FaceName = "Arial";
    cb_3_update->TextSize = -9;
    cb_3_update->Weight = 400;
    cb_3_update->TabOrder = 20;

    mle_title = insert<rt::MultiLineEdit>(46, 220, 1847, 144, "mle_title");
    mle_title->Text = "Indicate the title of CD here.";
    mle_title->TabOrder = 40;
    mle_copyright = insert<rt::MultiLineEdit>(46, 1460, 1847, 184, "mle_copyright");
    mle_copyright->Text = "Write other information of CD like time here.";
    mle_copyright->TabOrder = 40;
    mle_item = insert<rt::MultiLineEdit>(46, 384, 1847, 1048, "mle_item");
    mle_item->Text = "Write the item of CD here.";
    mle_item->TabOrder = 20;
    mle_item->HScrollBar = true;
    mle_item->VScrollBar = true;
    // The three boxes share one font, one set of colours and automatic scrolling; only the item
    // box also shows scroll bars.
    for (rt::MultiLineEdit* m : {mle_title, mle_copyright, mle_item}) {
        m->FaceName = "Arial";
        m->TextSize = -9;
        m->Weight = 400;
        m->TextColor = rt::kColorWindowText;
        m->BackColor = palette::kPanelGreen;
        m->AutoHScroll = true;
        m->AutoVScroll = true;
    }

    // Placed with no size, so it takes no room on the page; pressing it sends the wizard back to
    // this page's own step.
    cb_3_nextstep = insert<page_button<tabpage_3, rt::CommandButton>>(0, 0, 0, 0, *this, "cb_3_nextstep",
                                                                      &tabpage_3::of_selectpage);
    cb_3_nextstep->Text = "下一步";
    cb_3_nextstep->FaceName = "宋体";
    cb_3_nextstep->TextSize = -9;
    cb_3_nextstep->TabOrder = 40;

    rr_1 = insert<rt::RoundRectangle>(18, 168, 1902, 1528, "rr_1");
    rr_1->LineColor = palette::kSilver;
    rr_1->LineThickness = 4;
    rr_1->FillColor = palette::kPanelGreen;
    rr_1->CornerWidth = 119;
    rr_1->CornerHeight = 100;

    rr_4 = insert<rt::RoundRectangle>(1934, 168, 370, 428, "rr_4");
    rr_4->LineColor = palette::kWorkspaceGrey;
    rr_4->LineThickness = 4;
    rr_4->FillColor = palette::kPanelGreen;
    rr_4->CornerWidth = 119;
    rr_4->CornerHeight = 100;
}

rt::Long tabpage_3::constructor()
{
    // The two buttons are hidden on the page the wizard holds for the file-list step, which is
    // reached through the wizard and not through this object.
    auto* page = static_cast<tabpage_3*>(wizard::current()->page(wizard::step::file_list));
    page->cb_3_update->Hide();
    page->cb_10->Hide();
    return 0;
}

rt::Long tabpage_3::cb_10_t::constructor()
{
    // The base constructor runs first; the Tag text then becomes the button's tooltip.
    uo_gradientfillbutton::constructor();
    wizard::current()->tooltips()->addtip(this, Tag);
    return 0;
}

rt::Long tabpage_3::cb_10_t::ue_mousemove(rt::ULong flags, rt::Integer xpos, rt::Integer ypos)
{
    // Each mouse move is passed on to the tooltip service so that it can decide when to show the
    // tip.
    uo_gradientfillbutton::ue_mousemove(flags, xpos, ypos);
    wizard::current()->tooltips()->relaymsg(this);
    return 0;
}

rt::Long tabpage_3::cb_10_t::clicked()
{
    rt::MessageBox("", "1234567890~n123456789");
    return 0;
}

void tabpage_3::of_selectpage() { wizard::current()->go_to(wizard::step::file_list); }

void tabpage_3::of_nextstep() { wizard::current()->go_to(wizard::step::select_style); }

void tabpage_3::of_resetprompts()
{
    // These prompts differ from the texts that create puts in the boxes, and each prompt carries
    // an example on its following lines.
    mle_title->Text = "Write down the CD Title here.\r\n(e.g. Northern Lanterns----Harbour Lights-2004)";
    mle_item->Text = "Write down the CD Item here.\r\n(e.g.\r\n"
                     "01. Morning Tide\r\n"
                     "02. Salt Road\r\n"
                     "03. Lantern Dance\r\n"
                     "04. Paper Boats\r\n"
                     "05. Paper Boats (reprise)\r\n"
                     "06. Grey Gulls\r\n"
                     "07. Tin Roof Rain\r\n"
                     "08. Harbour Lights\r\n"
                     "09. Last Ferry Home )";
    mle_copyright->Text = "Write down the other information about this CD here.\r\n"
                          "(e.g. \"My favorites! Not for sale! \" and date: ... ownership: ...)";
}

void tabpage_3::of_saveas()
{
    nvo_commdlg inv;
    // The save dialog starts in wizard::ss_path, while Open starts in gs_path.
    set_up_file_dialog(inv, file_dialog_callers::disc_text_save, Handle(), wizard::ss_path);
    if (!inv.savedialog())
        return;
    const rt::String path = inv.chosen_path(inv.filename, ".tvz");
    const disc_texts texts{mle_title->Text, mle_item->Text, mle_copyright->Text};
    const rt::String bytes = of_composedisctext(texts);
    // The composed size is capped at 0x7FFFFFFF before the size check, so the value fits an
    // rt::Long however large the text is.
    const rt::Long length = rt::Long(std::min<size_t>(bytes.size(), 0x7FFFFFFF));
    // This runs before anything touches the disk, so a refused text leaves any existing file as it
    // was.
    if (const rt::String why = of_unsaveable(texts, length); !why.empty()) {
        rt::MessageBox("Warning!", "File save failed!\r\n" + why + "\r\nNothing was written.", rt::Icon::Exclamation);
        return;
    }
    // Written beside the target and renamed over it: a failed save leaves
    // an existing file whole and nothing half-written behind.
    if (!rt::os::writeFileAtomically(rt::os::hostPathFor(path), bytes))
        rt::MessageBox("-1", "File save failed!\r\n\"" + path + "\" cannot be written.", rt::Icon::StopSign);
}

void tabpage_3::of_open()
{
    nvo_commdlg inv;
    set_up_file_dialog(inv, file_dialog_callers::disc_text_open, Handle(), gs_path);
    if (!inv.opendialog())
        return;
    // Only the name at index 1 of the dialog's list is opened.
    const rt::String ls_name = inv.files[1];
    const rt::String path = inv.chosen_path(ls_name);

    // A negative length means the file could not be measured.
    rt::Long length = rt::FileLength(path);
    if (length < 0) {
        open_failed("\"" + path + "\" cannot be read.");
        return;
    }
    if (const rt::String why = of_unopenable(length); !why.empty()) {
        open_failed("\"" + path + "\" " + why);
        return;
    }
    rt::String bytes;
    // An empty file is never opened and goes on as empty text.
    if (length > 0) {
        rt::Integer f = rt::FileOpen(path, rt::FileMode::StreamMode, rt::FileAccess::Read);
        if (f < 0) {
            open_failed("\"" + path + "\" cannot be opened.");
            return;
        }
        rt::Long n = rt::FileReadBlob(f, bytes);
        rt::FileClose(f);
        // A result of -100 is not treated as a failure.
        if (n < 0 && n != -100) {
            open_failed("\"" + path + "\" cannot be read.");
            return;
        }
    }
    // A NUL byte anywhere in the file marks it as not text.
    if (bytes.find('\0') != rt::String::npos) {
        open_failed("\"" + path + "\" is not a text file.");
        return;
    }
    // The boxes hold CR LF lines, whatever line ends the file was written with.
    rt::String text = rt::os::withCrLf(rt::os::decodeText(bytes));
    // The raw bytes are released once they are decoded, because only the text is used from here
    // on.
    bytes = rt::String();

    // A disc-text file fills the three boxes; any other text, and a
    // disc-text name without the headers, goes whole into the items, and
    // the title and the other information keep what the user wrote. Each
    // box is judged by what it is about to receive.
    disc_texts texts;
    // rt::Pos finds ".tvz" anywhere in the lowered name, not only at its end. The split runs only
    // for such names, and its result is kept only when it reports the headers.
    const bool sectioned = rt::Pos(rt::Lower(ls_name), ".tvz") > 0 && (texts = of_splitdisctext(text)).sectioned;
    if (sectioned)
        text = rt::String();
    else
        texts = {rt::String(), std::move(text), rt::String()};
    // Every box is checked before any is filled, so a refused file leaves all three boxes
    // unchanged.
    for (const rt::String* box : {&texts.title, &texts.item, &texts.copyright}) {
        if (const rt::String why = of_unshowable(*box); !why.empty()) {
            open_failed("\"" + path + "\" " + why);
            return;
        }
    }
    // Text without headers replaces only the items.
    if (!sectioned) {
        mle_item->Text = std::move(texts.item);
        return;
    }
    mle_title->Text = std::move(texts.title);
    mle_item->Text = std::move(texts.item);
    mle_copyright->Text = std::move(texts.copyright);
}
