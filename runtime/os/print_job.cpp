// A print job: drawn as PDF, written to a file for the PDF printer or handed
// to CUPS for a host printer.
#include "os/printers_parts.h"

#include "os/cups_jobs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace rt::os {

using namespace detail;

// Members are destroyed in reverse order, so the painter goes before the device, and the device
// before the file or spool it writes into.
struct PrintJob::State {
    std::unique_ptr<JobFileDevice> file;  // the PDF file being written
    // A job for a host printer: its PDF, handed to CUPS when it is closed.
    std::unique_ptr<QBuffer> spool;
    // The PDF writer. isOpen() is true while it exists, and resetting it in close() finishes the
    // document.
    std::unique_ptr<QPagedPaintDevice> device;
    std::unique_ptr<QPainter> painter;
    PrinterSettings settings;
    std::string printer;
    std::string title;
    // Set only for the PDF printer. It stays empty for host printers and is kept after close() for
    // fileName().
    std::string fileName;

    // A job that did not come out whole leaves no file, not even its
    // reserved name.
    void dropFile()
    {
        // The device is released before its reserved name is removed from the folder.
        file.reset();
        QFile::remove(qs(fileName));
    }
};

PrintJob::PrintJob() = default;
// A job still open when destroyed is closed, so its PDF is written or submitted. Otherwise close()
// only records "not open".
PrintJob::~PrintJob() { close(); }

bool PrintJob::open(const std::string& printerName, const std::string& documentName)
{
    std::optional<PrinterSettings> s = printerSettings(printerName);
    if (!s) {
        // printerSettings gives nullopt only for an unknown printer. An open job is still reported
        // as such first.
        error_ = isOpen() ? "the job is open already" : printerProblem(printerName);
        return false;
    }
    return open(printerName, *s, documentName);
}

bool PrintJob::open(const std::string& printerName, const PrinterSettings& settings,
                    const std::string& documentName)
{
    if (isOpen()) {
        error_ = "the job is open already";
        return false;
    }
    error_.clear();
    auto fail = [this](std::string why) {
        error_ = std::move(why);
        return false;
    };
    // Empty when the printer exists. Otherwise it is either "no such printer" or the print
    // system's own problem when it did not answer.
    if (std::string problem = printerProblem(printerName); !problem.empty())
        return fail(problem);
    auto st = std::make_unique<State>();
    st->settings = settings;
    st->printer = printerName;
    st->title = documentName.empty() ? "print job" : documentName;
    QIODevice* out = nullptr;
    // Every failure below returns before d_ is set, so the job stays closed and st frees whatever
    // was made.
    if (isPdf(printerName)) {
        QString folder = qs(pdfOutputFolder());
        if (!QDir().mkpath(folder))
            return fail("the folder " + ss(folder) + " cannot be made");
        const QString reserved = reserveNextJobFile(folder);
        if (reserved.isEmpty())
            return fail("the folder " + ss(folder) + " takes no files");
        st->fileName = ss(reserved);
        st->file = std::make_unique<JobFileDevice>(reserved);
        // The reserved file already exists empty, so a failed start must remove it.
        if (!st->file->start()) {
            st->dropFile();
            return fail("the file " + ss(reserved) + " cannot be written");
        }
        out = st->file.get();
    } else {
        // Host printers get the same PDF, in memory, and CUPS gets the
        // settings as job options.
        st->spool = std::make_unique<QBuffer>();
        st->spool->open(QIODevice::WriteOnly);
        out = st->spool.get();
    }
    auto writer = std::make_unique<QPdfWriter>(out);
    // Resolution is in dots per inch. layoutOf gives a page with zero margins.
    writer->setResolution(settings.resolution);
    writer->setPageLayout(layoutOf(settings));
    writer->setTitle(qs(st->title));
    st->device = std::move(writer);
    st->painter = std::make_unique<QPainter>();
    // The writer is dropped before dropFile so that nothing refers to the file being removed.
    if (!st->painter->begin(st->device.get())) {
        st->device.reset();
        if (st->file)
            st->dropFile();
        return fail("the job cannot be drawn");
    }
    // Only a successful open replaces the previous job's kept state.
    d_ = std::move(st);
    return true;
}

// After close the state stays, without a device, for fileName().
bool PrintJob::isOpen() const { return d_ && d_->device; }
QPagedPaintDevice* PrintJob::device() const { return isOpen() ? d_->device.get() : nullptr; }
QPainter* PrintJob::painter() const { return isOpen() ? d_->painter.get() : nullptr; }

double PrintJob::dotsPerMillimetre() const
{
    // For example, 600 dpi / 25.4 gives about 23.62 dots per millimetre.
    return isOpen() ? d_->device->logicalDpiX() / 25.4 : 0.0;
}

int PrintJob::pageWidth() const
{
    if (!isOpen())
        return 0;
    // Settings keep paper upright in tenths of a millimetre, and landscape swaps the sides. A4
    // (2100 x 2970) in landscape gives width 2970.
    return d_->settings.orientation == kOrientLandscape ? d_->settings.paperLength : d_->settings.paperWidth;
}

int PrintJob::pageLength() const
{
    if (!isOpen())
        return 0;
    return d_->settings.orientation == kOrientLandscape ? d_->settings.paperWidth : d_->settings.paperLength;
}

bool PrintJob::newPage() { return isOpen() && d_->device->newPage(); }

bool PrintJob::close()
{
    if (!isOpen()) {
        error_ = "the job is not open";
        return false;
    }
    error_.clear();
    // submitPdfToCups sets this through the pointer passed below.
    unconfirmed_ = false;
    State* st = d_.get();
    // The order matters: end the painter, then finish the PDF by resetting the device, and only
    // then commit the file.
    bool ok = st->painter->end();
    st->painter.reset();
    st->device.reset();  // the PDF writer finishes its document here
    if (!ok)
        error_ = "the job could not be drawn";
    if (st->file) {
        // A file is committed only after drawing succeeded. Either failure leaves no file.
        if (ok && !st->file->finish()) {
            ok = false;
            error_ = "the file " + st->fileName + " could not be written";
        }
        if (!ok)
            st->dropFile();
        st->file.reset();
        // The count and last file name record whole jobs only.
        if (ok) {
            ++pdfJobCount();
            lastPdf() = st->fileName;
        }
    }
    if (st->spool) {
        // The reference is used only before spool.reset(), while copying into the string handed to
        // CUPS.
        const QByteArray& pdf = st->spool->data();
        if (ok) {
            CupsJobOptions o;
            const PrinterSettings& s = st->settings;
            o.copies = s.copies;
            o.collate = s.collate;
            o.paperWidth = s.paperWidth;
            o.paperLength = s.paperLength;
            o.landscape = s.orientation == kOrientLandscape;
            o.monochrome = s.color == kColorMonochrome;
            // kDuplexVertical maps to long-edge and kDuplexHorizontal to short-edge. Any other
            // value prints one-sided.
            o.sides = s.duplex == kDuplexVertical     ? "two-sided-long-edge"
                      : s.duplex == kDuplexHorizontal ? "two-sided-short-edge"
                                                      : "one-sided";
            error_ = submitPdfToCups(st->printer, st->title, std::string(pdf.constData(), pdf.size()), o,
                                     &unconfirmed_);
            // An empty answer from submitPdfToCups means the job was handed over.
            ok = error_.empty();
        }
        st->spool.reset();
    }
    return ok;
}

const std::string& PrintJob::error() const { return error_; }

const std::string& PrintJob::fileName() const
{
    static const std::string none;
    // A job that was never opened has no state and answers with this empty name.
    return d_ ? d_->fileName : none;
}

} // namespace rt::os
