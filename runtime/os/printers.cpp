#include "os/printers.h"

#include "os/atomic_file.h"
#include "os/cups_jobs.h"
#include "os/cups_printers.h"
#include "os/home.h"
#include "os/profile.h"
#include "os/registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace rt::os {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

QString runtimeHome() { return qs(homeFolder()); }

// The printer choices of the program live in one small file of the home:
// {"pdfFolder": folder, "printers": {name: settings}, "seededDevice": entry}.
// The default printer is kept where the program itself reads and writes it:
// the "Device" entry; "seededDevice" names the entry the runtime wrote there
// itself.
QString storePath() { return runtimeHome() + "/printers.json"; }

// The store as it reads; nullopt when a file is there that is not one (or
// cannot be read), so that nothing is written over it. A missing file is an
// empty store.
std::optional<QJsonObject> readStore()
{
    QFile f(storePath());
    if (!f.exists())
        return QJsonObject{};
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QJsonObject loadStore() { return readStore().value_or(QJsonObject{}); }

bool saveStore(const QJsonObject& store)
{
    QDir().mkpath(runtimeHome());
    return writeFileAtomically(ss(storePath()), QJsonDocument(store).toJson().toStdString());
}

// Tenths of a millimetre of a Qt page size, upright.
Paper paperOf(int code, const QPageSize& size)
{
    QSizeF mm = size.definitionUnits() == QPageSize::Millimeter ? size.definitionSize()
                                                                 : size.size(QPageSize::Millimeter);
    int a = int(std::lround(mm.width() * 10)), b = int(std::lround(mm.height() * 10));
    return Paper{code, ss(size.name()), std::min(a, b), std::max(a, b)};
}

// The papers the runtime knows: every paper code that Qt maps to a size of
// its own and back to the same code.
const std::vector<Paper>& paperTable()
{
    static const std::vector<Paper> table = [] {
        std::vector<Paper> t;
        for (int code = 1; code < kPaperUser; ++code) {
            QPageSize::PageSizeId id = QPageSize::id(code);
            if (id == QPageSize::Custom || QPageSize::windowsId(id) != code)
                continue;
            t.push_back(paperOf(code, QPageSize(id)));
        }
        return t;
    }();
    return table;
}

Paper userPaper() { return Paper{kPaperUser, "User-defined", 0, 0}; }

bool isPdf(const std::string& name) { return name == kPdfPrinterName; }

// What the print system said last: its list of printers and the details of
// those asked about since. Kept a few seconds, so that a job asks it once,
// and a print system that does not answer holds things up once; kept for
// the whole of a dialog (keepingHostPrinters); kept only while the host's
// configuration names the same scheduler. Each list question is numbered
// when it is asked, and an answer never replaces the answer to a later
// question. Used on the main thread only.
struct HostView {
    bool taken = false;
    std::uint64_t question = 0;  // the number of the question whose answer is kept
    std::chrono::steady_clock::time_point at;
    CupsQueues list;
    std::map<std::string, std::optional<CupsQueueDetails>> details;
    int held = 0;  // dialogs running that keep the view whatever its age
    std::chrono::steady_clock::time_point heldSince;  // when the first of them began
};

HostView& hostView()
{
    static HostView view;
    return view;
}

std::uint64_t nextQuestion()
{
    static std::uint64_t asked = 0;
    return ++asked;
}

std::optional<PrintSystemAnswers>& testAnswers()
{
    static std::optional<PrintSystemAnswers> answers;
    return answers;
}

std::function<CupsQueues()> listQuestion()
{
    const auto& t = testAnswers();
    return t && t->list ? t->list : std::function<CupsQueues()>(listCupsQueues);
}

std::optional<CupsQueueDetails> askDetails(const std::string& name)
{
    const auto& t = testAnswers();
    return t && t->details ? t->details(name) : cupsQueueDetails(name);
}

std::chrono::milliseconds keptFor()
{
    return std::chrono::milliseconds(testAnswers() ? testAnswers()->keptMs : 3000);
}

// Keeps the answer to question `question` unless a later one's is kept.
void keepHostView(CupsQueues list, std::uint64_t question)
{
    HostView& v = hostView();
    if (v.taken && question < v.question)
        return;
    v.taken = true;
    v.question = question;
    v.at = std::chrono::steady_clock::now();
    v.list = std::move(list);
    v.details.clear();
}

const CupsQueues& hostQueues()
{
    HostView& v = hostView();
    // A dialog keeps what was said since it began (or shortly before); what
    // is older it asks anew, once.
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    const bool fresh = v.taken && (now - v.at <= keptFor() || (v.held > 0 && v.at >= v.heldSince));
    if (!fresh || v.list.scheduler != cupsScheduler()) {
        const std::uint64_t question = nextQuestion();
        keepHostView(listQuestion()(), question);
    }
    return v.list;
}

// A printer of the host by its exact name, as the last listing has it.
const CupsQueue* hostPrinter(const std::string& name)
{
    if (isPdf(name))
        return nullptr;  // the runtime's own PDF printer answers to that name
    for (const CupsQueue& q : hostQueues().queues)
        if (q.name == name)
            return &q;
    return nullptr;
}

const CupsQueueDetails* hostDetails(const std::string& name)
{
    if (!hostPrinter(name))
        return nullptr;
    auto& details = hostView().details;
    auto known = details.find(name);
    if (known == details.end())
        known = details.emplace(name, askDetails(name)).first;
    return known->second ? &*known->second : nullptr;
}

bool printerExists(const std::string& name)
{
    return isPdf(name) || hostPrinter(name);
}

ULong statusOf(const CupsQueue& q)
{
    if (q.stopped)
        return kStatusError;
    return q.processing ? kStatusPrinting : 0;
}

// The paper of a size the print system gives in hundredths of a millimetre:
// the table's paper of that size, else a paper 256 of exactly that size.
Paper paperOfSize(const CupsPaper& size)
{
    const QSizeF mm(size.width / 100.0, size.length / 100.0);
    const QPageSize page(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (page.id() != QPageSize::Custom)
        if (std::optional<Paper> known = paperByCode(page.windowsId()))
            return *known;
    const int a = int(std::lround(mm.width() * 10)), b = int(std::lround(mm.height() * 10));
    return Paper{kPaperUser, size.name, std::min(a, b), std::max(a, b)};
}

PrinterSettings defaultSettings(const std::string& name)
{
    PrinterSettings s;
    const CupsQueueDetails* info = isPdf(name) ? nullptr : hostDetails(name);
    if (!info)
        return s;
    if (info->defaultPaper) {
        Paper p = paperOfSize(*info->defaultPaper);
        s.paperSize = p.code;
        s.paperWidth = p.width;
        s.paperLength = p.length;
    }
    s.color = info->monochromeByDefault ? kColorMonochrome : kColorColor;
    s.duplex = info->sidesByDefault == "two-sided-long-edge"    ? kDuplexVertical
               : info->sidesByDefault == "two-sided-short-edge" ? kDuplexHorizontal
                                                                : kDuplexSimplex;
    const std::vector<int>& res = info->resolutions;
    if (!res.empty())
        s.resolution = std::find(res.begin(), res.end(), 600) != res.end() ? 600 : res.back();
    return s;
}

QJsonObject toJson(const PrinterSettings& s)
{
    return QJsonObject{{"paperSize", s.paperSize},     {"paperWidth", s.paperWidth},
                       {"paperLength", s.paperLength}, {"orientation", s.orientation},
                       {"copies", s.copies},           {"collate", s.collate},
                       {"color", s.color},             {"duplex", s.duplex},
                       {"resolution", s.resolution}};
}

PrinterSettings fromJson(const QJsonObject& o, PrinterSettings s)
{
    auto num = [&](const char* key, int& field) {
        if (o.value(key).isDouble())
            field = o.value(key).toInt();
    };
    num("paperSize", s.paperSize);
    num("paperWidth", s.paperWidth);
    num("paperLength", s.paperLength);
    num("orientation", s.orientation);
    num("copies", s.copies);
    num("color", s.color);
    num("duplex", s.duplex);
    num("resolution", s.resolution);
    if (o.value("collate").isBool())
        s.collate = o.value("collate").toBool();
    return s;
}

QPageLayout layoutOf(const PrinterSettings& s)
{
    QPageSize size;
    QPageSize::PageSizeId id = s.paperSize == kPaperUser ? QPageSize::Custom : QPageSize::id(s.paperSize);
    if (id != QPageSize::Custom)
        size = QPageSize(id);
    else
        size = QPageSize(QSizeF(s.paperWidth / 10.0, s.paperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, s.orientation == kOrientLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Jobs completed by the PDF printer in this run.
int& pdfJobCount()
{
    static int n = 0;
    return n;
}
std::string& lastPdf()
{
    static std::string f;
    return f;
}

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

// The next free "job-NNNN.pdf" of the folder, created empty so that no job
// ever writes over another's file; "" when the folder takes no files.
QString reserveNextJobFile(const QString& folder)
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

} // namespace

std::optional<Paper> paperByCode(int code)
{
    for (const Paper& p : paperTable())
        if (p.code == code)
            return p;
    return std::nullopt;
}

namespace {
// The runtime's own PDF printer, known without asking the system.
PrinterInfo pdfPrinter()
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
} // namespace

std::vector<PrinterInfo> Printers()
{
    std::string dflt = defaultPrinter();
    std::vector<PrinterInfo> list;
    list.push_back(pdfPrinter());
    for (const CupsQueue& q : hostQueues().queues) {
        if (isPdf(q.name))
            continue;  // the runtime's own PDF printer answers to that name
        PrinterInfo p;
        p.name = q.name;
        p.driverName = q.makeAndModel.empty() ? "CUPS" : q.makeAndModel;
        p.portName = "CUPS:";
        p.location = q.location;
        p.comment = q.info;
        p.status = statusOf(q);
        p.attributes = q.remote ? kAttributeNetwork : kAttributeLocal;
        list.push_back(p);
    }
    for (PrinterInfo& p : list)
        if (p.name == dflt)
            p.attributes |= kAttributeDefault;
    return list;
}

std::optional<PrinterInfo> findPrinter(const std::string& name)
{
    if (!printerExists(name))
        return std::nullopt;
    // The PDF printer needs no listing of the system's printers, which loads
    // the system's print support.
    if (isPdf(name)) {
        PrinterInfo pdf = pdfPrinter();
        if (defaultPrinter() == pdf.name)
            pdf.attributes |= kAttributeDefault;
        return pdf;
    }
    for (PrinterInfo& p : Printers())
        if (p.name == name)
            return p;
    return std::nullopt;
}

std::vector<Paper> printerPapers(const std::string& name)
{
    if (isPdf(name)) {
        std::vector<Paper> all = paperTable();
        all.push_back(userPaper());
        return all;
    }
    if (!hostPrinter(name))
        return {};
    const CupsQueueDetails* info = hostDetails(name);
    // A queue that names no papers (one that passes jobs on as they are)
    // takes any.
    if (!info || info->papers.empty())
        return printerPapers(kPdfPrinterName);
    std::vector<Paper> papers;
    for (const CupsPaper& size : info->papers) {
        Paper paper = paperOfSize(size);
        if (paper.code == kPaperUser)
            continue;  // sizes without a code of their own are reached through 256
        if (std::none_of(papers.begin(), papers.end(), [&](const Paper& p) { return p.code == paper.code; }))
            papers.push_back(paper);
    }
    if (info->customPapers)
        papers.push_back(userPaper());
    return papers;
}

std::optional<PrinterSettings> printerSettings(const std::string& name)
{
    if (!printerExists(name))
        return std::nullopt;
    QJsonObject stored = loadStore().value("printers").toObject().value(qs(name)).toObject();
    return fromJson(stored, defaultSettings(name));
}

bool setPrinterSettings(const std::string& name, const PrinterSettings& settings)
{
    if (!printerExists(name))
        return false;
    PrinterSettings s = settings;
    if (s.orientation != kOrientPortrait && s.orientation != kOrientLandscape)
        return false;
    if (s.copies < 1 || s.copies > 32767 || (s.color != kColorMonochrome && s.color != kColorColor)
        || s.duplex < kDuplexSimplex || s.duplex > kDuplexHorizontal || s.resolution < 1 || s.resolution > 9600)
        return false;
    std::vector<Paper> papers = printerPapers(name);
    auto paper = std::find_if(papers.begin(), papers.end(), [&](const Paper& p) { return p.code == s.paperSize; });
    if (paper == papers.end())
        return false;
    if (s.paperSize == kPaperUser) {
        if (s.paperWidth <= 0 || s.paperLength <= 0 || s.paperWidth > 32767 || s.paperLength > 32767)
            return false;
    } else {
        s.paperWidth = paper->width;
        s.paperLength = paper->length;
    }
    std::optional<QJsonObject> store = readStore();
    if (!store)
        return false;
    QJsonObject printers = store->value("printers").toObject();
    printers.insert(qs(name), toJson(s));
    store->insert("printers", printers);
    return saveStore(*store);
}

namespace {
const char* const kDeviceKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

// The "Device" entry the runtime wrote itself from the host's default
// printer, kept in printers.json beside the user's printer choices. While
// "Device" holds exactly that text, nobody chose it, and it follows the
// host's default.
const char* const kSeededEntry = "seededDevice";

// "Device" as it is stored ("name,driver,port"); empty when there is none.
std::string deviceEntry()
{
    if (auto device = registry::getValue(kDeviceKey, "Device"); device && device->type == registry::String)
        return device->data;
    return {};
}

std::string printerOfEntry(const std::string& entry) { return entry.substr(0, entry.find(',')); }

// The entry for a printer, as the program writes it after a print dialog.
std::string entryFor(const std::string& name, const std::string& port) { return name + ",winspool," + port; }

// Writes "Device" and WIN.INI's "device"; a half-made change is undone.
bool writeDefaultEntries(const std::string& entry)
{
    const std::optional<registry::Value> before = registry::getValue(kDeviceKey, "Device");
    if (!registry::setValue(kDeviceKey, "Device", registry::Value{registry::String, entry}))
        return false;
    if (SetProfileString("win.ini", "windows", "device", entry) == 1)
        return true;
    if (before)
        registry::setValue(kDeviceKey, "Device", *before);
    else
        registry::setValue(kDeviceKey, "Device", registry::Value{registry::String, ""});
    return false;
}

bool isSeeded(const std::string& entry)
{
    return !entry.empty() && loadStore().value(kSeededEntry).toString() == qs(entry);
}

void forgetSeededEntry()
{
    std::optional<QJsonObject> store = readStore();
    if (store && store->contains(kSeededEntry)) {
        store->remove(kSeededEntry);
        saveStore(*store);
    }
}

// The host's default printer in its list, else "PDF".
std::string hostDefaultOf(const CupsQueues& host)
{
    for (const CupsQueue& q : host.queues)
        if (q.isDefault && !isPdf(q.name))
            return q.name;
    return kPdfPrinterName;
}

void followHost(const CupsQueues& host)
{
    const std::string device = deviceEntry();
    // An answer that did not come says nothing of the printers; a choice the
    // user made stays whatever the host says. WIN.INI follows "Device".
    if (!host.answered || (!device.empty() && !isSeeded(device))) {
        if (!device.empty())
            SetProfileString("win.ini", "windows", "device", device);
        return;
    }
    const std::string hostDefault = hostDefaultOf(host);
    const std::string entry =
        isPdf(hostDefault) ? entryFor(kPdfPrinterName, pdfPrinter().portName) : entryFor(hostDefault, "CUPS:");
    // The mark goes first: an entry the runtime writes without it would pass
    // for the user's and never follow the host again.
    std::optional<QJsonObject> store = readStore();
    if (!store)
        return;
    if (store->value(kSeededEntry).toString() != qs(entry)) {
        store->insert(kSeededEntry, qs(entry));
        if (!saveStore(*store))
            return;
    }
    writeDefaultEntries(entry);
}
} // namespace

std::string defaultPrinter()
{
    // "Device" is "name,driver,port", as the program writes it after a print dialog.
    if (std::string stored = printerOfEntry(deviceEntry()); !stored.empty() && printerExists(stored))
        return stored;
    return hostDefaultOf(hostQueues());
}

std::string chosenPrinter()
{
    if (std::string stored = printerOfEntry(deviceEntry()); !stored.empty())
        return stored;
    return defaultPrinter();
}

std::string printerProblem(const std::string& name)
{
    if (printerExists(name))
        return {};
    const CupsQueues& host = hostQueues();
    return host.answered ? "there is no such printer" : host.problem;
}

std::string hostPrintersProblem()
{
    const CupsQueues& host = hostQueues();
    return host.answered ? std::string() : host.problem;
}

namespace {
int& answersApplied()
{
    static int applied = 0;
    return applied;
}
} // namespace

int backgroundAnswersApplied() { return answersApplied(); }

void listHostPrintersInBackground(std::function<void()> then)
{
    const std::uint64_t question = nextQuestion();
    auto apply = [question, then = std::move(then)](CupsQueues answer) {
        keepHostView(std::move(answer), question);
        followHost(hostView().list);
        ++answersApplied();
        if (then)
            then();
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        apply(listQuestion()());
        return;
    }
    QThread* asking = QThread::create([ask = listQuestion(), apply = std::move(apply)] {
        CupsQueues answer = ask();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer = std::move(answer), apply] { apply(answer); },
            Qt::QueuedConnection);
    });
    QObject::connect(asking, &QThread::finished, asking, &QObject::deleteLater);
    // The program does not end before the question does (it ends within the bound).
    QObject::connect(app, &QCoreApplication::aboutToQuit, asking, [asking] { asking->wait(); });
    asking->start();
}

void keepingHostPrinters(const std::function<void()>& body)
{
    struct Hold {
        Hold()
        {
            if (hostView().held++ == 0)
                hostView().heldSince = std::chrono::steady_clock::now();
        }
        ~Hold() { --hostView().held; }
    } hold;
    body();
}

void answerPrintSystemWith(std::optional<PrintSystemAnswers> answers)
{
    testAnswers() = std::move(answers);
    hostView() = HostView{};
}

void followHostDefaultPrinter() { followHost(hostQueues()); }

void defaultPrinterChosenByUser() { forgetSeededEntry(); }

bool setDefaultPrinter(const std::string& name)
{
    auto printer = findPrinter(name);
    if (!printer || !writeDefaultEntries(entryFor(name, printer->portName)))
        return false;
    forgetSeededEntry();
    return true;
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

// ---- print jobs ----

struct PrintJob::State {
    std::unique_ptr<JobFileDevice> file;  // the PDF file being written
    // A job for a host printer: its PDF, handed to CUPS when it is closed.
    std::unique_ptr<QBuffer> spool;
    std::unique_ptr<QPagedPaintDevice> device;
    std::unique_ptr<QPainter> painter;
    PrinterSettings settings;
    std::string printer;
    std::string title;
    std::string fileName;

    // A job that did not come out whole leaves no file, not even its
    // reserved name.
    void dropFile()
    {
        file.reset();
        QFile::remove(qs(fileName));
    }
};

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() { close(); }

bool PrintJob::open(const std::string& printerName, const std::string& documentName)
{
    std::optional<PrinterSettings> s = printerSettings(printerName);
    if (!s) {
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
    if (std::string problem = printerProblem(printerName); !problem.empty())
        return fail(problem);
    auto st = std::make_unique<State>();
    st->settings = settings;
    st->printer = printerName;
    st->title = documentName.empty() ? "print job" : documentName;
    QIODevice* out = nullptr;
    if (isPdf(printerName)) {
        QString folder = qs(pdfOutputFolder());
        if (!QDir().mkpath(folder))
            return fail("the folder " + ss(folder) + " cannot be made");
        const QString reserved = reserveNextJobFile(folder);
        if (reserved.isEmpty())
            return fail("the folder " + ss(folder) + " takes no files");
        st->fileName = ss(reserved);
        st->file = std::make_unique<JobFileDevice>(reserved);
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
    writer->setResolution(settings.resolution);
    writer->setPageLayout(layoutOf(settings));
    writer->setTitle(qs(st->title));
    st->device = std::move(writer);
    st->painter = std::make_unique<QPainter>();
    if (!st->painter->begin(st->device.get())) {
        st->device.reset();
        if (st->file)
            st->dropFile();
        return fail("the job cannot be drawn");
    }
    d_ = std::move(st);
    return true;
}

// After close the state stays, without a device, for fileName().
bool PrintJob::isOpen() const { return d_ && d_->device; }
QPagedPaintDevice* PrintJob::device() const { return isOpen() ? d_->device.get() : nullptr; }
QPainter* PrintJob::painter() const { return isOpen() ? d_->painter.get() : nullptr; }

double PrintJob::dotsPerMillimetre() const
{
    return isOpen() ? d_->device->logicalDpiX() / 25.4 : 0.0;
}

int PrintJob::pageWidth() const
{
    if (!isOpen())
        return 0;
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
    State* st = d_.get();
    bool ok = st->painter->end();
    st->painter.reset();
    st->device.reset();  // the PDF writer finishes its document here
    if (!ok)
        error_ = "the job could not be drawn";
    if (st->file) {
        if (ok && !st->file->finish()) {
            ok = false;
            error_ = "the file " + st->fileName + " could not be written";
        }
        if (!ok)
            st->dropFile();
        st->file.reset();
        if (ok) {
            ++pdfJobCount();
            lastPdf() = st->fileName;
        }
    }
    if (st->spool) {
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
            o.sides = s.duplex == kDuplexVertical     ? "two-sided-long-edge"
                      : s.duplex == kDuplexHorizontal ? "two-sided-short-edge"
                                                      : "one-sided";
            error_ = submitPdfToCups(st->printer, st->title, std::string(pdf.constData(), pdf.size()), o);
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
    return d_ ? d_->fileName : none;
}

} // namespace rt::os
