#pragma once
// Print jobs: a report printed at 100 % with the layout's exact millimetre
// sizes onto a paged device (a printer, or a PDF file in tests).
#include <QPagedPaintDevice>

#include <functional>
#include <memory>

#include "core/types.h"
#include "report/report.h"

namespace rt {

// The seam to the runtime's printers: makes the device for a new job on the
// current printer, or nullptr when there is none. The default opens the
// system's default printer.
using PrintDeviceFactory = std::function<std::unique_ptr<QPagedPaintDevice>(const String& jobName)>;
void setPrintDeviceFactory(PrintDeviceFactory factory);
// What PrintSetup shows (the printer set-up dialog); the default does nothing
// and answers 1.
void setPrintSetupHandler(std::function<Integer()> handler);

// A job's number (> 0), or -1 when no job could be opened.
Long PrintOpen(const String& jobName = {});
// Prints the whole report into the job, starting on a new page; 1 or -1.
Integer PrintReport(Long job, const ReportView& report);
// Ends the job and sends it to the printer; 1 or -1.
Integer PrintClose(Long job);
Integer PrintSetup();

namespace report {
// Prints every page of the report onto the device with `painter`; begins
// the painter when it is not active yet, otherwise starts a new page first.
bool printPages(QPainter& painter, QPagedPaintDevice& device, const ReportView& view);
} // namespace report

} // namespace rt
