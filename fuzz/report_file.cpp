// A report file as the user opens it: loaded from disk by the report, then
// measured, drawn on a small page and saved again.
#include <QImage>
#include <QPainter>

#include "fuzz_support.h"
#include "report/render.h"
#include "report/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzing::writeScratch("input.rvr", data, size);
    rt::ReportView v;
    v.setDataObject(path);
    if (!v.hasDefinition())
        return 0;
    rt::report::Layout l = rt::report::measure(v);
    (void)l;
    rt::report::PageSetup setup = rt::report::pageSetup(v);
    QImage page(80, 100, QImage::Format_RGB32);
    QPainter p(&page);
    rt::report::paintPage(p, v, setup, 0, QPointF(0, 0), 0.1);
    v.serialize(true);
    return 0;
}
