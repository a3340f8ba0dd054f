#pragma once
// The printers the runtime offers: the host's printers, as its CUPS scheduler
// lists them, and always a printer named "PDF" that writes each job to a
// numbered PDF file. The print system is asked with a bounded wait (see
// CupsConnection); while it does not answer, the PDF printer is the only one.
// Settings chosen in the program (paper, orientation, copies ...) are kept per
// printer in the runtime home; the host's printers and its default printer are
// never changed. Print jobs paint at 100 %: one millimetre of the layout is
// one millimetre on the paper.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "os/cups_printers.h"

class QPagedPaintDevice;
class QPainter;

namespace rt::os {

// The name of the printer that writes PDF files.
inline const std::string kPdfPrinterName = "PDF";

// Paper codes as DEVMODE gives them (DMPAPER_*); 256 is a paper of its own
// width and length.
inline constexpr int kPaperLetter = 1;
inline constexpr int kPaperA4 = 9;
inline constexpr int kPaperUser = 256;

// Status bits (PRINTER_STATUS_*) and attribute bits (PRINTER_ATTRIBUTE_*).
inline constexpr ULong kStatusError = 0x2;
inline constexpr ULong kStatusPrinting = 0x400;
inline constexpr ULong kAttributeDefault = 0x4;
inline constexpr ULong kAttributeNetwork = 0x10;
inline constexpr ULong kAttributeLocal = 0x40;

// One paper: its code, its name and its size upright, in tenths of a millimetre.
struct Paper {
    int code = 0;
    std::string name;
    int width = 0;   // tenths of a millimetre
    int length = 0;  // tenths of a millimetre
};

// The paper of a code, from the table of papers the runtime knows (256 has no
// fixed size and is not in it).
std::optional<Paper> paperByCode(int code);

// Values of a printer's document settings, with the meanings DEVMODE gives
// its fields of the same names.
inline constexpr int kOrientPortrait = 1, kOrientLandscape = 2;
inline constexpr int kColorMonochrome = 1, kColorColor = 2;
inline constexpr int kDuplexSimplex = 1, kDuplexVertical = 2, kDuplexHorizontal = 3;

struct PrinterSettings {
    int paperSize = kPaperA4;
    int paperWidth = 2100;    // tenths of a millimetre, upright
    int paperLength = 2970;   // tenths of a millimetre, upright
    int orientation = kOrientPortrait;
    int copies = 1;
    bool collate = false;
    int color = kColorColor;
    int duplex = kDuplexSimplex;
    int resolution = 600;     // dots per inch
    bool operator==(const PrinterSettings&) const = default;
};

struct PrinterInfo {
    std::string name;
    std::string driverName;
    std::string portName;
    std::string location;
    std::string comment;
    ULong status = 0;      // status bits; 0 = ready
    ULong attributes = 0;  // attribute bits; kAttributeDefault on the runtime's default printer
    bool isPdf = false;
};

// Every printer: "PDF" first, then the host's printers in the scheduler's order.
std::vector<PrinterInfo> Printers();
// One printer by its exact name; nothing for a name no printer has.
std::optional<PrinterInfo> findPrinter(const std::string& name);

// The papers a printer offers (what DC_PAPERS lists), in the printer's order.
// The PDF printer offers every paper of the table and 256. Empty for an
// unknown printer.
std::vector<Paper> printerPapers(const std::string& name);

// The printer's settings: what the program stored for it, else its own
// defaults. Nothing for an unknown printer.
std::optional<PrinterSettings> printerSettings(const std::string& name);
// Stores settings for a printer. Fails (false, nothing stored) for an unknown
// printer, a paper the printer does not offer, a paper 256 without a positive
// width and length, or values out of range. For a listed paper the width and
// length are taken from the paper, not from the argument.
bool setPrinterSettings(const std::string& name, const PrinterSettings& settings);

// The runtime's default printer: the stored name while that printer exists,
// else the host's default printer, else "PDF".
std::string defaultPrinter();
// Makes a listed printer the runtime's default, as the user's choice; false
// for an unknown name.
bool setDefaultPrinter(const std::string& name);
// The user confirmed a print dialog: the "Device" entry the program writes
// from it is the user's choice, even when it names the printer the runtime
// had put there itself, and the host's default no longer replaces it.
void defaultPrinterChosenByUser();
// Brings the default printer's entries ("Device" and WIN.INI's "device") up
// to what the print system says, asked now unless its answer is kept. On a
// home without a "Device" entry, or with one the runtime wrote itself, the
// entry names the host's default printer (else "PDF") and is marked, in
// printers.json, as the runtime's; an entry the user chose is never changed;
// an answer that did not come changes no entry. WIN.INI follows "Device".
void followHostDefaultPrinter();
// The printer a job goes to: the one stored as the default, as it is named
// there, even when it cannot be found now (a job is never sent elsewhere);
// the runtime's default when none is stored.
std::string chosenPrinter();
// Why a printer cannot take a job now, in words for the user: there is no
// such printer, or the print system cannot be reached or does not answer.
// Empty when it can.
std::string printerProblem(const std::string& name);
// Why the host's printers could not be listed; empty when the print system
// answered.
std::string hostPrintersProblem();
// Asks the print system for its printers on a thread of its own, so that
// nothing waits for it. Once it has answered (or not, within the bound), on
// the main thread: keeps the answer unless the answer to a later question is
// kept already, brings the default printer's entries up to the answer kept
// (as followHostDefaultPrinter does) and calls `then`. Without a running
// application all of it happens at once.
void listHostPrintersInBackground(std::function<void()> then = {});
// How many answers of listHostPrintersInBackground have been applied in this
// run (a question that failed counts: its answer is applied too).
int backgroundAnswersApplied();
// Runs `body` (a dialog over the printers) with what the print system said
// kept for as long as it runs: the list is asked for once, and each printer's
// details once, however long the user takes.
void keepingHostPrinters(const std::function<void()>& body);

// For tests: the print system's answers come from the test's functions, on
// the thread that asks, and are kept `keptMs` (else 3 s); nothing gives the
// scheduler back its questions.
struct PrintSystemAnswers {
    std::function<CupsQueues()> list;
    std::function<std::optional<CupsQueueDetails>(const std::string&)> details;
    int keptMs = 3000;
};
void answerPrintSystemWith(std::optional<PrintSystemAnswers> answers);

// The folder that receives the PDF printer's files (default: "pdf" in the
// runtime home). Setting it keeps the choice in the runtime home; false when
// the choice could not be stored. The folder is made when a job needs it.
std::string pdfOutputFolder();
bool setPdfOutputFolder(const std::string& folder);

// A print job: opened on a printer with its settings, painted page by page
// through painter() in device pixels (dotsPerMillimetre() converts), closed
// to hand it to the printer. Every job is drawn as PDF. For the PDF printer
// the file "job-NNNN.pdf" (the next free number in the output folder) is
// complete once close returns; for a host printer close hands the PDF to
// CUPS, with the settings as job options, and returns once CUPS has taken
// or refused it.
class PrintJob {
public:
    PrintJob();
    ~PrintJob();  // closes a job that is still open
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Opens the job with the printer's stored settings, or with the given ones.
    // False when the printer is unknown or cannot take a job; a job already
    // open stays open.
    bool open(const std::string& printerName, const std::string& documentName = {});
    bool open(const std::string& printerName, const PrinterSettings& settings,
              const std::string& documentName = {});
    bool isOpen() const;

    QPagedPaintDevice* device() const;
    QPainter* painter() const;
    // Device pixels per millimetre on both axes.
    double dotsPerMillimetre() const;
    // The page as it lies (orientation applied), in tenths of a millimetre.
    int pageWidth() const;
    int pageLength() const;

    bool newPage();
    // Ends the job; true when the printer (or the PDF file) took it.
    bool close();
    // Why the last open or close failed, in words for the user (for a host
    // printer, CUPS's answer); empty after one that succeeded.
    const std::string& error() const;
    // Whether the last close handed the whole document to the print system
    // and it never confirmed it: the job may print all the same.
    bool unconfirmed() const { return unconfirmed_; }
    // The PDF file of this job, for a job on the PDF printer; else empty.
    const std::string& fileName() const;

private:
    struct State;
    std::unique_ptr<State> d_;
    std::string error_;
    bool unconfirmed_ = false;
};

// The number of jobs the PDF printer completed in this run, and the file of
// the last one.
int pdfJobsWritten();
std::string lastPdfFile();

} // namespace rt::os
