#include "report/print.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <map>

#include "report/render.h"

namespace rt {

namespace {

struct Job {
    std::unique_ptr<QPagedPaintDevice> device;
    std::unique_ptr<QPainter> painter;
};

struct Jobs {
    std::map<Long, Job> open;
    Long next = 1;
    PrintDeviceFactory factory;
    std::function<Integer()> setup;
};

Jobs& jobs()
{
    static Jobs j;
    return j;
}

std::unique_ptr<QPagedPaintDevice> defaultPrinter(const String& jobName)
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setDocName(QString::fromStdString(jobName));
    return printer;
}

} // namespace

void setPrintDeviceFactory(PrintDeviceFactory factory) { jobs().factory = std::move(factory); }
void setPrintSetupHandler(std::function<Integer()> handler) { jobs().setup = std::move(handler); }

Long PrintOpen(const String& jobName)
{
    Jobs& j = jobs();
    std::unique_ptr<QPagedPaintDevice> device = j.factory ? j.factory(jobName) : defaultPrinter(jobName);
    if (!device)
        return -1;
    Long id = j.next++;
    j.open[id] = Job{std::move(device), std::make_unique<QPainter>()};
    return id;
}

Integer PrintReport(Long job, const ReportView& report)
{
    auto it = jobs().open.find(job);
    if (it == jobs().open.end() || !report.hasDefinition())
        return -1;
    return report::printPages(*it->second.painter, *it->second.device, report) ? 1 : -1;
}

Integer PrintClose(Long job)
{
    auto it = jobs().open.find(job);
    if (it == jobs().open.end())
        return -1;
    bool ok = true;
    if (it->second.painter->isActive())
        ok = it->second.painter->end();
    jobs().open.erase(it); // the device sends the job on destruction
    return ok ? 1 : -1;
}

Integer PrintSetup() { return jobs().setup ? jobs().setup() : 1; }

Integer ReportView::Print()
{
    Long job = PrintOpen(dataObject_);
    if (job < 0)
        return -1;
    Integer rc = PrintReport(job, *this);
    return PrintClose(job) == 1 ? rc : Integer(-1);
}

namespace report {

bool printPages(QPainter& painter, QPagedPaintDevice& device, const ReportView& view)
{
    PageSetup setup = pageSetup(view);
    QPageLayout layout(QPageSize(setup.paperMm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    device.setPageLayout(layout);
    if (painter.isActive()) {
        if (!device.newPage())
            return false;
    } else if (!painter.begin(&device)) {
        return false;
    }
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
