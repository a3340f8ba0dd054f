// One cover printed as a whole process, the way the print step prints it:
// d_12cm with a title, 20 track lines and a copyright text, the print dialog
// (answered: the PDF printer, one copy), the confirmation, and one print job
// on the PDF printer. bench/print_cover.sh times it against another tool
// making the same jewel-case cover as a PDF.
//
//   TAVREL_HOME=$(mktemp -d) build-bench/bin/bench_print_cover   (from the program folder)
#include <QApplication>

#include <cstdio>

#include "core/numbers.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialogs.h"
#include "report/print.h"
#include "services/nvo_commdlg.h"
#include "ui/ui.h"

namespace {

struct w_cover : rt::Window {
    rt::ReportControl* dw_1 = nullptr;
    w_cover() : rt::Window("w_cover") {}
    void create() override
    {
        dw_1 = insert<rt::ReportControl>(0, 0, 2000, 1600, "dw_1");
        dw_1->DataObject = "d_12cm";
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    rt::dialogs::ScriptedDialogHost host;
    rt::dialogs::ScopedDialogHost guard(host);
    rt::dialogs::PrintChoice choice;
    choice.printer = "PDF";
    choice.copies = 1;
    host.push(rt::dialogs::DialogAnswer::chosenPrint(choice));

    w_cover* window = nullptr;
    rt::Open(window);
    rt::ReportControl* dw_1 = window->dw_1;
    dw_1->InsertRow(0);
    dw_1->SetItem(1, "title_left", rt::String("Songs for a Long Drive"));
    rt::String items;
    for (int i = 1; i <= 20; ++i)
        items += rt::to::String(rt::Long(i)) + ". Track number " + rt::to::String(rt::Long(i)) + "\r\n";
    dw_1->SetItem(1, "item_left", items);
    dw_1->SetItem(1, "mask_left", rt::String("(c) 2026 The Band. All rights reserved."));

    // TAVREL_BENCH_ENGINE_ONLY: the report engine's job alone, without the
    // print dialog and the confirmation, to show what the step adds.
    const bool engineOnly = qEnvironmentVariableIsSet("TAVREL_BENCH_ENGINE_ONLY");
    nvo_commdlg dialogs;
    dialogs.minpage = 1;
    dialogs.maxpage = 1;
    dialogs.frompage = 1;
    dialogs.topage = 1;
    dialogs.flags = dialogs.bitor_({0, 1048576});
    if (!engineOnly) {
        if (!dialogs.printdialog()) {
            std::fprintf(stderr, "the print dialog was not answered\n");
            return 1;
        }
        rt::MessageBox("Message", "Choose to print from page 1 to 1,  1 copies.");
    }
    const rt::Long job = rt::PrintOpen("bench");
    const bool ok = job > 0 && rt::PrintReport(job, dw_1) == 1 && rt::PrintClose(job) == 1;
    rt::Close(window);
    return ok ? 0 : 1;
}
