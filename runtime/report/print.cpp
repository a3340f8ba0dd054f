#include "report/print.h"

#include <QPageLayout>
#include <QPainter>

#include <iostream>
#include <map>
#include <optional>

#include "dialogs/dialog_host.h"
#include "os/printers.h"
#include "report/render.h"

namespace rt {

namespace {

struct Job {
    String name;
    // A job on a device of the factory.
    std::unique_ptr<QPagedPaintDevice> device;
    std::unique_ptr<QPainter> painter;
    // A job on the runtime's printer; opened with its first report, whose
    // width decides the orientation of the first page.
    std::string printer;
    os::PrinterSettings settings;
    std::unique_ptr<os::PrintJob> printJob;
    int reports = 0;
};

struct Jobs {
    std::map<Long, Job> open;
    Long next = 1;
    PrintDeviceFactory factory;
    std::function<Integer()> setup;
    String failure;  // of the last job that failed on a printer
    bool unconfirmed = false;  // that job went out whole, unconfirmed
};

Jobs& jobs()
{
    static Jobs j;
    return j;
}

// The paper as the printer lays it, in millimetres.
QSizeF paperOf(const os::PrinterSettings& s)
{
    QSizeF upright(s.paperWidth / 10.0, s.paperLength / 10.0);
    return s.orientation == os::kOrientLandscape ? upright.transposed() : upright;
}

// The printer set-up dialog. The request names the runtime's default printer
// and its paper; the answer's values "printer", "paperSize", "paperWidth",
// "paperLength" and "orientation" are what the user chose (missing: kept).
Integer printerSetupDialog()
{
    std::string current = os::defaultPrinter();
    std::optional<os::PrinterSettings> settings = os::printerSettings(current);
    if (!settings)
        return -1;
    dialogs::DialogRequest r;
    r.kind = dialogs::DialogKind::PrinterChoice;
    r.title = "Print Setup";
    r.print.printer = current;
    r.print.paperSize = settings->paperSize;
    r.print.paperWidth = settings->paperWidth;
    r.print.paperLength = settings->paperLength;
    r.print.orientation = settings->orientation;
    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    if (a.outcome == dialogs::DialogOutcome::Cancelled)
        return 0;
    if (a.outcome != dialogs::DialogOutcome::Accepted)
        return -1;
    // An empty printer or a 0 keeps what the dialog started with.
    std::string printer = a.print.printer.empty() ? current : a.print.printer;
    std::optional<os::PrinterSettings> s = os::printerSettings(printer);
    if (!s)
        return -1;
    if (a.print.paperSize) {
        s->paperSize = a.print.paperSize;
        s->paperWidth = a.print.paperWidth;
        s->paperLength = a.print.paperLength;
    }
    if (a.print.orientation)
        s->orientation = a.print.orientation;
    if (!os::setPrinterSettings(printer, *s) || !os::setDefaultPrinter(printer))
        return -1;
    return 1;
}

} // namespace

void setPrintDeviceFactory(PrintDeviceFactory factory) { jobs().factory = std::move(factory); }
void setPrintSetupHandler(std::function<Integer()> handler) { jobs().setup = std::move(handler); }

Long PrintOpen(const String& jobName)
{
    Jobs& j = jobs();
    j.failure.clear();
    j.unconfirmed = false;
    Job job;
    job.name = jobName;
    if (j.factory) {
        job.device = j.factory(jobName);
        if (!job.device)
            return -1;
        job.painter = std::make_unique<QPainter>();
    } else {
        // The printer the user chose, or none: a job is never sent to
        // another printer than the one named.
        job.printer = os::chosenPrinter();
        std::optional<os::PrinterSettings> settings = os::printerSettings(job.printer);
        if (!settings) {
            j.failure = job.printer + ": " + os::printerProblem(job.printer);
            return -1;
        }
        job.settings = *settings;
    }
    Long id = j.next++;
    j.open[id] = std::move(job);
    return id;
}

Integer PrintReport(Long id, const ReportView& report)
{
    auto it = jobs().open.find(id);
    if (it == jobs().open.end() || !report.hasDefinition())
        return -1;
    Job& job = it->second;
    bool ok = false;
    if (job.device) {
        ok = report::printPages(*job.painter, *job.device, report, report::pageSetup(report), job.reports > 0);
    } else {
        report::PageSetup setup = report::pageSetup(report, paperOf(job.settings));
        if (!job.printJob) {
            os::PrinterSettings first = job.settings;
            first.orientation = setup.paperMm.width() > setup.paperMm.height() ? os::kOrientLandscape
                                                                               : os::kOrientPortrait;
            auto printJob = std::make_unique<os::PrintJob>();
            if (!printJob->open(job.printer, first, job.name)) {
                jobs().failure = job.printer + ": " + printJob->error();
                return -1;
            }
            job.printJob = std::move(printJob);
        }
        ok = report::printPages(*job.printJob->painter(), *job.printJob->device(), report, setup, job.reports > 0);
    }
    ++job.reports;
    return ok ? 1 : -1;
}

Integer PrintClose(Long id)
{
    auto it = jobs().open.find(id);
    if (it == jobs().open.end())
        return -1;
    Job& job = it->second;
    bool ok = true;
    if (job.printJob) {
        ok = job.printJob->close();
        if (!ok) {
            jobs().failure = job.printer + ": " + job.printJob->error();
            jobs().unconfirmed = job.printJob->unconfirmed();
        }
    } else if (job.painter && job.painter->isActive())
        ok = job.painter->end();
    jobs().open.erase(it); // a device of the factory sends the job on destruction
    return ok ? 1 : -1;
}

String PrintFailure() { return jobs().failure; }
bool PrintUnconfirmed() { return jobs().unconfirmed; }

Integer PrintSetup()
{
    if (jobs().setup)
        return jobs().setup();
    // The dialog asks the print system once, however long it stays up.
    Integer result = -1;
    os::keepingHostPrinters([&] { result = printerSetupDialog(); });
    return result;
}

Integer ReportView::Print()
{
    Long job = PrintOpen(dataObject_);
    if (job < 0)
        return -1;
    Integer rc = PrintReport(job, *this);
    return PrintClose(job) == 1 ? rc : Integer(-1);
}

namespace report {

bool printPages(QPainter& painter, QPagedPaintDevice& device, const ReportView& view, const PageSetup& setup,
                bool newPage)
{
    if (setup.pages > kMaxReportPages) {
        std::cerr << "report not printed: it needs " << setup.pages << " pages, more than " << kMaxReportPages
                  << "\n";
        return false;
    }
    // While the painter is active the layout applies from the next page on.
    if (!painter.isActive() || newPage)
        device.setPageLayout(QPageLayout(QPageSize(setup.paperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!painter.isActive() && !painter.begin(&device))
        return false;
    if (newPage && !device.newPage())
        return false;
    // At 100 %: one 96-dpi pixel is device-dpi/96 device pixels.
    double scale = device.logicalDpiX() / 96.0;
    for (int page = 0; page < setup.pages; ++page) {
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, view, setup, page, QPointF(0, 0), scale);
    }
    return true;
}

} // namespace report

} // namespace rt
