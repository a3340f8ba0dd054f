// SaveAs: text (TAB-separated, CR LF), the report file, and a picture of
// the report (SVG stands in for the Windows metafile).
#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "report/local_io.h"
#include "report/render.h"
#include "report/report.h"

namespace rt {

using namespace report;

Integer ReportView::SaveAs(const String& path, SaveAsType type, Boolean headings)
{
    // Returns -1 without writing for an empty path or a view with no definition.
    if (path.empty() || !hasDefinition_)
        return -1;
    std::string bytes;
    switch (type) {
    case SaveAsType::Text: {
        // Headings are the column names joined by tabs; rows follow with their cells joined the
        // same way, nulls as empty text, and each line ending in CR LF.
        if (headings) {
            for (size_t c = 0; c < def_.columns.size(); ++c) {
                if (c)
                    bytes += '\t';
                bytes += def_.columns[c].name;
            }
            bytes += "\r\n";
        }
        for (size_t r = 0; r < rows_.size(); ++r) {
            rows_.forEachCell(r, [&](size_t c, bool, std::string_view text) {
                if (c)
                    bytes += '\t';
                bytes += text;
            });
            bytes += "\r\n";
        }
        break;
    }
    case SaveAsType::ReportFile:
        bytes = serialize(true);
        break;
    case SaveAsType::WMF: {
        Layout l = measure(*this);
        // Layout units become pixels rounded to the nearest, with at least 1 by 1 so the generator
        // gets a non-empty size.
        QSize size(std::max(1, int(unitsToPixelsX(l.width) + 0.5)), std::max(1, int(unitsToPixelsY(l.height) + 0.5)));
        QBuffer buffer;
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QString::fromStdString(def_.name));
        QPainter painter;
        if (!painter.begin(&svg))
            return -1;
        Target t;
        paint(painter, *this, t);
        painter.end();
        // The SVG is read from the buffer only after painter.end(), which finishes the document.
        bytes.assign(buffer.data().constData(), size_t(buffer.data().size()));
        break;
    }
    }
    // A successful write returns 1 and a failed one returns -1.
    return writeFileAtomic(localPath(path), bytes) ? 1 : -1;
}

} // namespace rt
