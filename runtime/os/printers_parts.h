#pragma once
// What the parts of the printer service share, inside the runtime only: the
// settings store, the kept view of the host's printers, the PDF printer and
// its files. The parts are printer_settings.cpp (the store and the papers),
// host_printers.cpp (what the print system said), default_printer.cpp (the
// default printer and its entries), pdf_printer.cpp (the PDF printer's
// files) and print_job.cpp (PrintJob).
#include <QIODevice>
#include <QJsonObject>
#include <QPageLayout>
#include <QString>

#include <optional>
#include <string>

#include "os/atomic_file.h"
#include "os/cups_printers.h"
#include "os/printers.h"

namespace rt::os::detail {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

QString runtimeHome();

inline bool isPdf(const std::string& name) { return name == kPdfPrinterName; }

// ---- the settings store (printer_settings.cpp) ----

// printers.json in the runtime home: the PDF folder, each printer's settings
// and the mark of the "Device" entry the runtime wrote itself. The store as
// it reads; nullopt when a file is there that is not one (or cannot be
// read), so that nothing is written over it. A missing file is an empty
// store.
std::optional<QJsonObject> readStore();
QJsonObject loadStore();
bool saveStore(const QJsonObject& store);

// The page of a job with these settings, without margins.
QPageLayout layoutOf(const PrinterSettings& s);

// ---- what the print system said (host_printers.cpp) ----

// The host's printers as the print system listed them, asked now unless
// the answer is kept.
const CupsQueues& hostQueues();
// A printer of the host by its exact name, as the last listing has it.
const CupsQueue* hostPrinter(const std::string& name);
// A host printer's papers and defaults, asked once while the view is kept.
const CupsQueueDetails* hostDetails(const std::string& name);
bool printerExists(const std::string& name);

// ---- the default printer (default_printer.cpp) ----

// Brings the default printer's entries up to a list of the host's printers.
void followHost(const CupsQueues& host);

// ---- the PDF printer (pdf_printer.cpp) ----

// The runtime's own PDF printer, known without asking the system.
PrinterInfo pdfPrinter();

// Jobs completed by the PDF printer in this run.
int& pdfJobCount();
std::string& lastPdf();

// The next free "job-NNNN.pdf" of the folder, created empty so that no job
// ever writes over another's file; "" when the folder takes no files.
QString reserveNextJobFile(const QString& folder);

// The PDF writer's output: the job's bytes go through an AtomicFile that
// replaces the reserved empty file only when the whole job is on the disk.
class JobFileDevice : public QIODevice {
public:
    explicit JobFileDevice(const QString& path) : file_(ss(path)) {}
    bool start() { return file_.open() && QIODevice::open(QIODevice::WriteOnly); }
    bool finish()
    {
        QIODevice::close();
        return file_.commit();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        return file_.write(data, std::size_t(size)) ? size : -1;
    }

private:
    AtomicFile file_;
};

} // namespace rt::os::detail
