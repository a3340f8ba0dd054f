/*
 * Builds the Print Cover step's page, which shows a list of facts about the machine beside buttons
 * for printer setup and printing. The page's constructor fills the list from the main window's
 * system-information object, calling each gathering method before it reads the fields that method
 * fills. Printing asks for the number of copies through the print dialog and then prints the main
 * window's cover report once per copy, stopping at the first copy that fails.
 */
#include "steps/print/tabpage_6.h"

#include "app/palette.h"
#include "core/environment.h"
#include "core/numbers.h"
#include "dialogs/dialogs.h"
#include "os/registry.h"
#include "report/print.h"
#include "services/nvo_commdlg.h"
#include "services/u_sysinfo.h"
#include "wizard/wizard.h"

using namespace rt;

namespace {

// The system colour of greyed text (index 17).
constexpr Long kGreyText = 134217745;

// Styles a frame with a fixed line thickness of 4 and returns it, so the call can wrap the insert.
RoundRectangle* frame(RoundRectangle* r, Long line, Long fill, Long cornerWidth, Long cornerHeight)
{
    r->LineColor = line;
    r->LineThickness = 4;
    r->FillColor = fill;
    r->CornerWidth = cornerWidth;
    r->CornerHeight = cornerHeight;
    return r;
}

// Makes a vertical rule at x that always spans y 200 to 1660, with a thickness of 6.
Line* rule(Line* l, Long x, Long colour)
{
    l->BeginX = x;
    l->BeginY = 200;
    l->EndX = x;
    l->EndY = 1660;
    l->LineColor = colour;
    l->LineThickness = 6;
    return l;
}

// Only sets the caption and returns the button.
CommandButton* hiddenButton(CommandButton* b, const char* text)
{
    b->Text = text;
    return b;
}

} // namespace

// Position, size and tab caption are set here, before create inserts the controls.
tabpage_6::tabpage_6() : rt::UserObject("tabpage_6")
{
    X = 567;
    Y = 16;
    Width = 2309;
    Height = 1704;
    Text = "Print Cover";
    PictureName = "tab6.ico";
    TabTipText = "Print CD cover.";
}

void tabpage_6::create()
{
    st_1 = insert<StaticText>(768, 228, 1463, 76, "st_1");
    st_1->Text = "About this machine";
    st_1->FaceName = "Arial";
    st_1->TextSize = -12;
    st_1->Weight = 700;
    st_1->TextColor = palette::kTooltipBackground;
    st_1->BackColor = kGreyText;

    // The machine's facts are listed here, one fact per row, with the label in the item column and
    // the value in the para column.
    dw_7 = insert<ReportControl>(768, 332, 1463, 1284, "dw_7");
    dw_7->DataObject = "d_sysinfo";
    dw_7->Border = false;
    dw_7->LiveScroll = true;
    dw_7->TabOrder = 50;

    cb_6_prntsetup = insert<icon_button_t>(91, 252, 425, 148, *this, "cb_6_prntsetup", &tabpage_6::of_printsetup,
                                           "\\ico\\PrintSetup.ico");
    caption_button(cb_6_prntsetup, "Print&Setup", "Setup the printer and paper.", 20);
    cb_6_print = insert<icon_button_t>(91, 508, 425, 148, *this, "cb_6_print", &tabpage_6::printCover,
                                       "\\ico\\print.ico");
    caption_button(cb_6_print, "&Print", "Print the cover.", 70);

    dw_6 = insert<ReportControl>(110, 1412, 302, 64, "dw_6");
    dw_6->TabOrder = 50;
    // These three buttons get only a caption and no handler here.
    cb_6_blob = hiddenButton(insert<CommandButton>(69, 1236, 421, 68, "cb_6_blob"), "&Blob");
    cb_6_opencover = hiddenButton(insert<CommandButton>(64, 1316, 421, 68, "cb_6_opencover"), "Open cover");
    cb_6_opencover->FaceName = "Arial";
    cb_6_dialog = hiddenButton(insert<CommandButton>(69, 1156, 421, 68, "cb_6_dialog"), "open dialog");
    cb_6_dialog->FaceName = "宋体";

    rr_13 = frame(insert<RoundRectangle>(37, 212, 535, 224, "rr_13"), palette::kSilver, palette::kPanelGreen, 69, 60);
    rr_14 = frame(insert<RoundRectangle>(37, 468, 535, 224, "rr_14"), palette::kSilver, palette::kPanelGreen, 69, 60);
    rr_15 = frame(insert<RoundRectangle>(718, 200, 1559, 1460, "rr_15"), palette::kPanelGreen, palette::kGrey, 119,
                  100);
    // Both rules are inserted with zero coordinates and then placed by rule, at x 658 and x 667.
    ln_1 = rule(insert<Line>(0, 0, 0, 0, "ln_1"), 658, palette::kPanelGreen);
    ln_2 = rule(insert<Line>(0, 0, 0, 0, "ln_2"), 667, palette::kGrey);
}

Long tabpage_6::constructor()
{
    // The information object is the main window's.
    u_sysinfo* info = checked(wizard::current(), "w_main_left")->system_information();
    checked(info, "uo_1");

    Long l_row = 0;
    // Each call inserts one row. withValue separates a row with no value, used for blank
    // separators and headings, from a row whose value happens to be empty, which still writes the
    // para column.
    auto add = [&](const String& label, const String& value = {}, bool withValue = false) {
        l_row = dw_7->InsertRow(0);
        if (!label.empty())
            dw_7->SetItem(l_row, "item", label);
        if (withValue)
            dw_7->SetItem(l_row, "para", value);
    };
    auto fact = [&](const String& label, const String& value) { add(label, value, true); };
    auto number = [&](const String& label, ULong value) { fact(label, to::String(value)); };

    fact("ComputerName: ", info->of_computername());
    // of_getcpuinfo fills cpuid and cpuprovider, so it must run before they are read; of_getmemory
    // and of_getsysteminfo play the same part for the fields read after them.
    info->of_getcpuinfo();
    fact("Cpu ID: ", info->cpuid);
    fact("Cpu Provider: ", info->cpuprovider);
    fact("Cpu Status: ", to::String(info->of_getcpustatus()));
    info->of_getmemory();
    add("");
    add("Memory");
    number("dlength: ", info->dlength);
    fact("dmemoryload: ", to::String(info->dmemoryload) + "%");
    number("dtotalphys: ", info->dtotalphys);
    number("davailphys: ", info->davailphys);
    number("dtotalpagefile: ", info->dtotalpagefile);
    number("davailpagefile: ", info->davailpagefile);
    number("dtotalvirtual: ", info->dtotalvirtual);
    number("davailvirtual: ", info->davailvirtual);
    add("");
    add("OS");
    fact("OSVersion: ", info->of_getosversion());

    // The version number comes from the registry branch of the system's family.
    Environment env;
    // If the environment cannot be read, or the system belongs to neither family, the list stops
    // here and the directory and processor rows are not added.
    if (GetEnvironment(env) != 1)
        return 0;
    String ls_osnum;
    switch (env.OSType) {
    case ostypes::Windows:
        RegistryGet("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "VersionNumber", ls_osnum);
        break;
    case ostypes::WindowsNT:
        RegistryGet("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "VersionNumber", ls_osnum);
        break;
    default:
        MessageBox("提示信息", "无法访问系统注册表！");
        return 0;
    }
    fact("OSnum: ", ls_osnum);
    fact("WindowsDir: ", info->of_getwindowdir());
    fact("SystemDir: ", info->of_getsystemdir());
    fact("TempDir: ", info->of_gettemppath());
    add("");
    add("Processor");
    info->of_getsysteminfo();
    number("OemID: ", info->dwoemid);
    number("PageSize: ", info->dwpagesize);
    number("MinAppAddress: ", info->lpminappaddress);
    number("MaxAppAddress: ", info->lpmaxappaddress);
    number("ActiveProcessorMask: ", info->dwactiveprocessormask);
    number("ProcessorNumber: ", info->dwnumberofprocessors);
    number("ProcessorType: ", info->dwprocessortype);
    number("AllocationGranularity: ", info->dwallocationgranularity);
    number("Reserved: ", info->dwreserved);
    return 0;
}

void tabpage_6::of_printsetup()
{
    // The answer is not needed here.
    PrintSetup();
}

void tabpage_6::printCover()
{
    nvo_commdlg dialogs;
    // The dialog offers a single page only, from 1 to 1.
    dialogs.hwndparent = Long(Handle());
    dialogs.minpage = 1;
    dialogs.maxpage = 1;
    dialogs.frompage = 1;
    dialogs.topage = 1;
    dialogs.flags = dialogs.bitor_({0, 1048576});
    if (!dialogs.printdialog())
        return;

    MessageBox("Message", "Choose to print from page " + to::String(dialogs.frompage) + " to " +
                              to::String(dialogs.topage) + ",  " + to::String(dialogs.copies) + " copies.");

    ReportControl* cover = checked(checked(wizard::current(), "w_main_left")->cover(), "dw_1");
    // One job per copy. A copy that cannot be printed is reported, and the
    // copies after it are not tried: a failing printer would fail them too.
    for (Integer li_i = 1; li_i <= dialogs.copies; ++li_i) {
        const Long job = PrintOpen("Tavrel cover");
        // PrintClose runs whenever the job opened, even after PrintReport has failed, and a copy
        // counts as printed only when both calls return 1.
        bool printed = job > 0;
        if (printed) {
            printed = PrintReport(job, cover) == 1;
            printed = PrintClose(job) == 1 && printed;
        }
        if (printed)
            continue;
        // The printer's name and its reason, when a printer gave one.
        const String why = PrintFailure();
        // The reason is placed two lines below the message and is left out when no text came back.
        const String reason = why.empty() ? String() : "\n\n" + why;
        const String copy = "Copy " + to::String(li_i) + " of " + to::String(dialogs.copies);
        if (PrintUnconfirmed()) {
            // The whole copy went out and no answer came: it may be
            // printing, so it is not called failed.
            String notSent;
            // Names the copies that were never tried. Example: with 5 copies, a stop at copy 2
            // adds "Copies 3 to 5 were not sent.", a stop at copy 4 adds "Copy 5 of 5 was not
            // sent.", and a stop at copy 5 adds nothing.
            if (li_i + 1 == dialogs.copies)
                notSent = "\n\nCopy " + to::String(dialogs.copies) + " of " + to::String(dialogs.copies) +
                       " was not sent.";
            else if (li_i < dialogs.copies)
                notSent = "\n\nCopies " + to::String(li_i + 1) + " to " + to::String(dialogs.copies) +
                       " were not sent.";
            MessageBox("Warning",
                       copy + " was sent to the printer, but the print system did not confirm it. It may have "
                              "printed: look at the printer's queue before printing again." +
                           notSent + reason,
                       Icon::Exclamation);
        } else {
            MessageBox("Error", copy + " could not be printed." + reason, Icon::StopSign);
        }
        // Either message ends the printing, so no later copy is opened.
        return;
    }
}
