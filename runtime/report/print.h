#pragma once
// Print jobs: a report printed at 100 % with the layout's exact millimetre
// sizes onto a paged device (a printer, or a PDF file in tests).
#include <QPagedPaintDevice>

#include <functional>
#include <memory>

#include "core/types.h"
#include "report/report.h"

namespace rt {

// Jobs print on the runtime's default printer (os/printers.h) with the
// settings stored for it; the paper is turned to landscape for a report
// wider than it. A device factory, when set, makes the device of each new job
// instead (nullptr: no job); nullptr restores the printers.
using PrintDeviceFactory = std::function<std::unique_ptr<QPagedPaintDevice>(const String& jobName)>;
void setPrintDeviceFactory(PrintDeviceFactory factory);
// What PrintSetup shows instead of the printer set-up dialog (nullptr: the dialog).
void setPrintSetupHandler(std::function<Integer()> handler);

// A job's number (> 0), or -1 when no job could be opened.
Long PrintOpen(const String& jobName = {});
// Prints the whole report into the job, starting on a new page; 1 or -1.
Integer PrintReport(Long job, const ReportView& report);
// Ends the job and sends it to the printer; 1 or -1.
Integer PrintClose(Long job);
// Why the last job on a printer failed, as "printer: reason" (the reason
// for a host printer is CUPS's own); empty when no job failed on a printer
// since the last PrintOpen.
String PrintFailure();
// Whether that job went to the printer whole and the print system never
// confirmed it: it may print all the same (PrintFailure says why it is not
// known).
bool PrintUnconfirmed();
// The printer set-up dialog (a printer choice through the dialog host): the
// chosen printer becomes the runtime's default printer and keeps the paper
// and orientation chosen. 1 when chosen, 0 when cancelled, -1 on failure.
Integer PrintSetup();

namespace report {
struct PageSetup;
// Prints every page of the report onto the device with `painter`, on paper
// of `setup`. The painter begins on the device when it is not active yet;
// `newPage` starts a new page first (the report follows another in the job).
bool printPages(QPainter& painter, QPagedPaintDevice& device, const ReportView& view, const PageSetup& setup,
                bool newPage);
} // namespace report

} // namespace rt
