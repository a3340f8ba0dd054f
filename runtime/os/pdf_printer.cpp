// The PDF printer: its description, its output folder and the numbered
// job-NNNN.pdf files its jobs write.
#include "os/printers_parts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace rt::os {

using namespace detail;

int& detail::pdfJobCount()
{
    static int n = 0;
    return n;
}
std::string& detail::lastPdf()
{
    static std::string f;
    return f;
}

namespace {
// The number after the highest "job-N.pdf" of a folder: found by listing the
// folder on its first job of the run, kept from then on.
qint64 firstFreeJobNumber(const QString& folder)
{
    static const QRegularExpression pattern("^job-(\\d+)\\.pdf$");
    qint64 last = 0;
    for (const QString& entry : QDir(folder).entryList(QDir::Files)) {
        QRegularExpressionMatch m = pattern.match(entry);
        if (m.hasMatch())
            last = std::max(last, m.captured(1).left(15).toLongLong());
    }
    return last + 1;
}
} // namespace

QString detail::reserveNextJobFile(const QString& folder)
{
    static std::map<QString, qint64> nextNumber;
    const QString key = QDir(folder).absolutePath();
    auto known = nextNumber.find(key);
    qint64 first = known != nextNumber.end() ? known->second : firstFreeJobNumber(folder);
    // A file of that name made since (by another run) is stepped over.
    for (qint64 n = first; n < first + 1000; ++n) {
        QFile f(folder + QString("/job-%1.pdf").arg(n, 4, 10, QChar('0')));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            nextNumber[key] = n + 1;
            return QFileInfo(f).absoluteFilePath();
        }
        if (!f.exists())
            return {};
    }
    return {};
}

PrinterInfo detail::pdfPrinter()
{
    PrinterInfo pdf;
    pdf.name = kPdfPrinterName;
    pdf.driverName = "PDF";
    pdf.portName = "PDF:";
    pdf.location = pdfOutputFolder();
    pdf.comment = "Writes each job to a numbered PDF file";
    pdf.attributes = kAttributeLocal;
    pdf.isPdf = true;
    return pdf;
}

std::string pdfOutputFolder()
{
    QString folder = loadStore().value("pdfFolder").toString();
    return ss(folder.isEmpty() ? runtimeHome() + "/pdf" : folder);
}

bool setPdfOutputFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::optional<QJsonObject> store = readStore();
    if (!store)
        return false;
    store->insert("pdfFolder", QDir(qs(folder)).absolutePath());
    return saveStore(*store);
}

int pdfJobsWritten() { return pdfJobCount(); }
std::string lastPdfFile() { return lastPdf(); }

} // namespace rt::os
