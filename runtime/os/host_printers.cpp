// The host's printers as the print system said them: the view kept between
// questions, the list with the PDF printer first, and the question asked in
// the background at start-up.
#include "os/printers_parts.h"

#include "os/cups_connection.h"
#include "os/cups_printers.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>

namespace rt::os {

using namespace detail;

namespace {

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

} // namespace

const CupsQueues& detail::hostQueues()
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

const CupsQueue* detail::hostPrinter(const std::string& name)
{
    if (isPdf(name))
        return nullptr;  // the runtime's own PDF printer answers to that name
    for (const CupsQueue& q : hostQueues().queues)
        if (q.name == name)
            return &q;
    return nullptr;
}

const CupsQueueDetails* detail::hostDetails(const std::string& name)
{
    if (!hostPrinter(name))
        return nullptr;
    auto& details = hostView().details;
    auto known = details.find(name);
    if (known == details.end())
        known = details.emplace(name, askDetails(name)).first;
    return known->second ? &*known->second : nullptr;
}

bool detail::printerExists(const std::string& name)
{
    return isPdf(name) || hostPrinter(name);
}

namespace {
ULong statusOf(const CupsQueue& q)
{
    if (q.stopped)
        return kStatusError;
    return q.processing ? kStatusPrinting : 0;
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
    // Closing the program calls the question off: its waits end at once,
    // its answer is dropped, and nothing is written for it.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    QThread* asking = QThread::create([ask = listQuestion(), apply = std::move(apply), stop] {
        CupsConnection::askUnder(stop);
        CupsQueues answer = ask();
        if (stop->load())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer = std::move(answer), apply] { apply(answer); },
            Qt::QueuedConnection);
    });
    QObject::connect(asking, &QThread::finished, asking, &QObject::deleteLater);
    QObject::connect(app, &QCoreApplication::aboutToQuit, asking, [asking, stop] {
        CupsConnection::callOff(stop);
        asking->wait();
    });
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

} // namespace rt::os
