#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <random>
#include <thread>

#include "dialogs/dialog_host.h"
#include "os/atomic_file.h"
#include "os/home.h"
#include "os/printers.h"
#include "os/profile.h"
#include "os/registry.h"
#include "report/print.h"
#include "win32/comdlg32.h"
#include "win32/memory.h"
#include "runtime/os/ipp_scheduler_fake.h"
#include "runtime/os/print_system_fake.h"
#include "support/file_size_limit.h"

namespace {

using namespace rt::os;
using rt::ProfileString;
using rt::RegistryGet;
using rt::RegistrySet;
using rt::String;

// ctest runs the tests of one executable side by side, all with one runtime
// home; each test takes a home of its own so that their stored choices and
// PDF folders do not mix.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        qputenv("TAVREL_HOME", home_.path().toLocal8Bit());
    }
    QTemporaryDir home_;
};

// Each test writes its PDF files into a fresh folder of its own.
class PdfPrinter : public PrinterTest {
protected:
    void SetUp() override
    {
        PrinterTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(setPdfOutputFolder(dir_.path().toStdString()));
    }
    QString file(const QString& name) const { return dir_.path() + "/" + name; }

    // Prints pages each holding a filled square of the given side.
    static bool printSquares(const PrinterSettings& s, double sideMm, int pages)
    {
        PrintJob job;
        if (!job.open(kPdfPrinterName, s, "square"))
            return false;
        double k = job.dotsPerMillimetre();
        for (int i = 0; i < pages; ++i) {
            if (i > 0 && !job.newPage())
                return false;
            job.painter()->fillRect(QRectF(0, 0, sideMm * k, sideMm * k), Qt::black);
        }
        return job.close();
    }

    QTemporaryDir dir_;
};

struct PdfFacts {
    int pages = 0;
    double width = 0, height = 0;  // points
};

// What pdfinfo says of a file ("Pages: 2", "Page size: 340 x 340 pts"), or
// nothing when pdfinfo is not installed.
std::optional<PdfFacts> pdfFacts(const QString& file)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        return std::nullopt;
    QProcess p;
    p.start("pdfinfo", {file});
    p.waitForFinished(10000);
    PdfFacts f;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        QStringList w = line.section(':', 1).simplified().split(' ');
        if (line.startsWith("Pages:"))
            f.pages = w[0].toInt();
        else if (line.startsWith("Page size:") && w.size() >= 3)
            f = PdfFacts{f.pages, w[0].toDouble(), w[2].toDouble()};
    }
    return f;
}

double pts(double mm) { return mm / 25.4 * 72.0; }

TEST_F(PrinterTest, ThePdfPrinterIsAlwaysListedAndExactlyOnePrinterIsTheDefault)
{
    std::vector<PrinterInfo> list = Printers();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().name, "PDF");
    EXPECT_TRUE(list.front().isPdf);
    int defaults = 0;
    for (const PrinterInfo& p : list)
        defaults += (p.attributes & kAttributeDefault) ? 1 : 0;
    EXPECT_EQ(defaults, 1);
    EXPECT_TRUE(findPrinter(defaultPrinter()).has_value());

    EXPECT_FALSE(setDefaultPrinter("No such printer"));
    ASSERT_TRUE(setDefaultPrinter("PDF"));
    EXPECT_EQ(defaultPrinter(), "PDF");
    EXPECT_TRUE(findPrinter("PDF")->attributes & kAttributeDefault);
    EXPECT_FALSE(findPrinter("No such printer").has_value());

    // The default lives in the "Device" entry the program itself writes
    // after a print dialog, and WIN.INI's entry follows it.
    const std::string key = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    String device;
    ASSERT_EQ(RegistryGet(key, "Device", device), 1);
    EXPECT_EQ(device, "PDF,winspool," + findPrinter("PDF")->portName);
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), device);

    // A "Device" naming a printer that is gone falls back to one that exists.
    ASSERT_EQ(RegistrySet(key, "Device", "Gone printer,winspool,LPT1:"), 1);
    EXPECT_TRUE(findPrinter(defaultPrinter()).has_value());
    ASSERT_EQ(RegistrySet(key, "Device", "PDF,winspool,PDF:"), 1);
    EXPECT_EQ(defaultPrinter(), "PDF");

    // When WIN.INI cannot take the entry, the registry keeps its old one too.
    ASSERT_EQ(RegistrySet(key, "Device", "Gone printer,winspool,LPT1:"), 1);
    const QString winIni = QString::fromStdString(winIniHost());
    ASSERT_TRUE(QFile::remove(winIni));
    ASSERT_TRUE(QDir().mkpath(winIni));
    EXPECT_FALSE(setDefaultPrinter("PDF"));
    ASSERT_EQ(RegistryGet(key, "Device", device), 1);
    EXPECT_EQ(device, "Gone printer,winspool,LPT1:");
    ASSERT_TRUE(QDir(winIni).removeRecursively());
    EXPECT_TRUE(setDefaultPrinter("PDF"));
}

TEST_F(PrinterTest, PaperTableGivesUprightSizesInTenthsOfAMillimetre)
{
    struct Case { int code; int width, length; };
    for (Case c : {Case{kPaperLetter, 2159, 2794}, Case{5, 2159, 3556}, Case{8, 2970, 4200},
                   Case{kPaperA4, 2100, 2970}, Case{11, 1480, 2100}}) {
        std::optional<Paper> p = paperByCode(c.code);
        ASSERT_TRUE(p) << c.code;
        EXPECT_EQ(p->width, c.width) << c.code;
        EXPECT_EQ(p->length, c.length) << c.code;
        EXPECT_FALSE(p->name.empty());
    }
    EXPECT_FALSE(paperByCode(0));
    EXPECT_FALSE(paperByCode(kPaperUser));

    std::vector<Paper> pdf = printerPapers("PDF");
    auto has = [&](int code) {
        return std::any_of(pdf.begin(), pdf.end(), [&](const Paper& p) { return p.code == code; });
    };
    EXPECT_TRUE(has(kPaperA4));
    EXPECT_TRUE(has(kPaperLetter));
    EXPECT_TRUE(has(kPaperUser));
    EXPECT_TRUE(printerPapers("No such printer").empty());
}

TEST_F(PrinterTest, SettingsAreKeptPerPrinterAndBadSettingsAreRefused)
{
    std::vector<std::pair<std::string, PrinterSettings>> others;
    for (const PrinterInfo& p : Printers())
        if (!p.isPdf)
            others.emplace_back(p.name, *printerSettings(p.name));

    PrinterSettings s = *printerSettings("PDF");
    s.paperSize = 11;  // A5
    s.paperWidth = 1;  // ignored for a listed paper
    s.paperLength = 1;
    s.orientation = kOrientLandscape;
    s.copies = 3;
    ASSERT_TRUE(setPrinterSettings("PDF", s));
    PrinterSettings back = *printerSettings("PDF");
    EXPECT_EQ(back.paperSize, 11);
    EXPECT_EQ(back.paperWidth, 1480);
    EXPECT_EQ(back.paperLength, 2100);
    EXPECT_EQ(back.orientation, kOrientLandscape);
    EXPECT_EQ(back.copies, 3);

    for (const auto& [name, before] : others)
        EXPECT_EQ(*printerSettings(name), before) << name;

    // Each refusal leaves what was stored.
    auto refused = [&](auto change) {
        PrinterSettings bad = back;
        change(bad);
        EXPECT_FALSE(setPrinterSettings("PDF", bad));
        EXPECT_EQ(*printerSettings("PDF"), back);
    };
    refused([](PrinterSettings& b) { b.paperSize = 9999; });
    refused([](PrinterSettings& b) { b.paperSize = kPaperUser; b.paperWidth = 0; });
    refused([](PrinterSettings& b) { b.orientation = 3; });
    refused([](PrinterSettings& b) { b.copies = 0; });
    EXPECT_FALSE(setPrinterSettings("No such printer", back));
    EXPECT_FALSE(printerSettings("No such printer").has_value());

    PrinterSettings user = back;
    user.paperSize = kPaperUser;
    user.paperWidth = 1200;
    user.paperLength = 1500;
    ASSERT_TRUE(setPrinterSettings("PDF", user));
    EXPECT_EQ(*printerSettings("PDF"), user);
}

TEST_F(PdfPrinter, AJobWritesANumberedPdfOfTheExactPageSize)
{
    struct Case { int paper, width, length, orientation, pages; double wMm, hMm; };
    const Case cases[] = {
        {kPaperUser, 1200, 1200, kOrientPortrait, 1, 120, 120},  // a CD cover
        {11, 0, 0, kOrientLandscape, 2, 210, 148},               // A5 lying
    };
    int before = pdfJobsWritten();
    int n = 0;
    for (const Case& c : cases) {
        PrinterSettings s;
        s.paperSize = c.paper;
        s.paperWidth = c.width;
        s.paperLength = c.length;
        s.orientation = c.orientation;
        ASSERT_TRUE(printSquares(s, 120, c.pages));
        QString name = file(QString("job-%1.pdf").arg(++n, 4, 10, QChar('0')));
        EXPECT_EQ(lastPdfFile(), name.toStdString());
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(f.read(4) == "%PDF");
        if (auto pdf = pdfFacts(name)) {
            EXPECT_EQ(pdf->pages, c.pages);
            EXPECT_NEAR(pdf->width, pts(c.wMm), 1.0);  // the PDF box is in whole points
            EXPECT_NEAR(pdf->height, pts(c.hMm), 1.0);
        }
    }
    EXPECT_EQ(pdfJobsWritten(), before + 2);
}

TEST_F(PdfPrinter, NumbersFollowTheHighestFileAndNeverOverwrite)
{
    QFile old(file("job-0007.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep");
    old.close();

    PrintJob job;
    ASSERT_TRUE(job.open("PDF", "doc"));
    EXPECT_TRUE(job.isOpen());
    EXPECT_EQ(job.fileName(), file("job-0008.pdf").toStdString());
    EXPECT_TRUE(job.newPage());
    EXPECT_FALSE(job.open("PDF"));  // one job at a time
    EXPECT_EQ(job.error(), "the job is open already");
    EXPECT_TRUE(job.isOpen());
    EXPECT_TRUE(job.close());
    EXPECT_EQ(job.error(), "");
    EXPECT_FALSE(job.close());
    EXPECT_EQ(job.error(), "the job is not open");
    EXPECT_EQ(job.fileName(), file("job-0008.pdf").toStdString());
    EXPECT_TRUE(QFile::exists(file("job-0008.pdf")));

    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "keep");
}

TEST_F(PdfPrinter, AJobOntoAFullDiskFailsAndLeavesNoFile)
{
    // One page with a square (a small file), or with a picture of noise,
    // which no compression makes small.
    auto printPage = [](bool noise) {
        PrintJob job;
        if (!job.open(kPdfPrinterName, "full disk"))
            return false;
        const double k = job.dotsPerMillimetre();
        if (noise) {
            QImage picture(300, 300, QImage::Format_RGB32);
            std::mt19937 random(7);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, random() & 0xFFFFFF);
            job.painter()->drawImage(QRectF(0, 0, 80 * k, 80 * k), picture);
        } else {
            job.painter()->fillRect(QRectF(0, 0, 80 * k, 80 * k), Qt::black);
        }
        return job.close();
    };
    struct Case {
        bool noise;
        qint64 minSize, maxSize; // of the same job printed with room to spare
    };
    const Case cases[] = {{false, 1, 16 * 1024 - 1}, {true, 64 * 1024, 1 << 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noise ? "picture" : "square");
        ASSERT_TRUE(printPage(c.noise));
        const QString earlier = QString::fromStdString(lastPdfFile());
        const std::string before = readWholeFile(earlier.toStdString()).value_or("<missing>");
        EXPECT_GE(qint64(before.size()), c.minSize);
        EXPECT_LE(qint64(before.size()), c.maxSize);
        const std::vector<std::string> names = testsupport::folderNames(dir_.path().toStdString());
        const int jobs = pdfJobsWritten();

        testsupport::LimitedRun run = testsupport::runWithFileSizeLimit(100, [&] {
            bool printed = printPage(c.noise);
            return std::string(printed ? "printed" : "failed") + " " + std::to_string(pdfJobsWritten());
        });
        ASSERT_TRUE(run.completed);
        EXPECT_EQ(run.report, "failed " + std::to_string(jobs));
        EXPECT_EQ(testsupport::folderNames(dir_.path().toStdString()), names);
        EXPECT_TRUE(readWholeFile(earlier.toStdString()).value_or("<missing>") == before);
    }
}

TEST_F(PdfPrinter, AJobThatCannotStartLeavesNothingBehind)
{
    PrintJob job;
    EXPECT_FALSE(job.open("No such printer"));
    EXPECT_FALSE(job.isOpen());
    EXPECT_EQ(job.painter(), nullptr);

    // An output folder below a plain file cannot be made.
    QFile blocker(file("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(setPdfOutputFolder(file("plain/sub").toStdString()));
    EXPECT_EQ(pdfOutputFolder(), file("plain/sub").toStdString());
    int before = pdfJobsWritten();
    EXPECT_FALSE(job.open("PDF"));
    EXPECT_EQ(pdfJobsWritten(), before);
}

// The printer the user chose is where a job goes, or the job fails naming
// it and why: here its scheduler is gone, or accepts and never answers. The
// list then holds the PDF printer alone and says why; nothing is printed, on
// the PDF printer neither.
TEST_F(PdfPrinter, AJobForAPrinterOfAFailingPrintSystemFailsWithTheReason)
{
    const std::string key = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
    ASSERT_EQ(RegistrySet(key, "Device", "tavrel-queue,winspool,CUPS:"), 1);
    const int written = pdfJobsWritten();
    const std::pair<PrintSystemFake::Kind, std::string> cases[] = {
        {PrintSystemFake::Gone, "the print system cannot be reached"},
        {PrintSystemFake::Mute, "the print system does not answer"},
    };
    for (const auto& [kind, why] : cases) {
        SCOPED_TRACE(why);
        PrintSystemFake system(kind);
        EXPECT_EQ(hostPrintersProblem(), why);
        ASSERT_EQ(Printers().size(), 1u);
        EXPECT_EQ(defaultPrinter(), "PDF");
        EXPECT_EQ(chosenPrinter(), "tavrel-queue");

        PrintJob job;
        EXPECT_FALSE(job.open("tavrel-queue"));
        EXPECT_EQ(job.error(), why);
        EXPECT_EQ(rt::PrintOpen("cover"), -1);
        EXPECT_EQ(rt::PrintFailure(), "tavrel-queue: " + why);
    }
    EXPECT_EQ(pdfJobsWritten(), written);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    String device;
    ASSERT_EQ(RegistryGet(key, "Device", device), 1);
    EXPECT_EQ(device, "tavrel-queue,winspool,CUPS:");
}

// The print system's answers at the level of the printer service: what a
// scheduler says of its queues, or that it did not answer.
CupsQueues answered(const std::vector<std::string>& names, const std::string& hostDefault)
{
    CupsQueues q;
    q.scheduler = cupsScheduler();
    q.answered = true;
    for (const std::string& name : names) {
        CupsQueue queue;
        queue.name = name;
        queue.isDefault = name == hostDefault;
        q.queues.push_back(queue);
    }
    return q;
}

std::optional<CupsQueueDetails> noDetails(const std::string&) { return CupsQueueDetails{}; }

CupsQueues unanswered()
{
    CupsQueues q;
    q.scheduler = cupsScheduler();
    q.problem = "the print system does not answer";
    return q;
}

const std::string kWindowsKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

std::string deviceEntry()
{
    String device;
    return RegistryGet(kWindowsKey, "Device", device) == 1 ? std::string(device) : std::string("(none)");
}

// The start-up question, as each start of the program asks it: on a thread
// of its own, its answer applied on the main thread.
class StartUpQuestion : public PrinterTest {
protected:
    void TearDown() override { answerPrintSystemWith(std::nullopt); }

    // One start of the program whose print system answers `answer`.
    static void start(const CupsQueues& answer)
    {
        answerPrintSystemWith(PrintSystemAnswers{[answer] { return answer; }, noDetails});
        QEventLoop loop;
        listHostPrintersInBackground([&loop] { loop.quit(); });
        loop.exec();
    }

    // The user confirms the print dialog on `printer`, and the program then
    // writes the printer chosen into "Device", as it does after every dialog.
    static void confirmPrintDialog(const std::string& printer)
    {
        rt::dialogs::ScriptedDialogHost host;
        rt::dialogs::ScopedDialogHost guard(host);
        rt::dialogs::PrintChoice choice;
        choice.printer = printer;
        host.push(rt::dialogs::DialogAnswer::chosenPrint(choice));
        rt::win32::PRINTDLGA pd;
        ASSERT_EQ(rt::win32::PrintDlgA(pd), 1);
        rt::win32::GlobalFree(pd.hDevMode);
        rt::win32::GlobalFree(pd.hDevNames);
        ASSERT_EQ(RegistrySet(kWindowsKey, "Device", printer + ",winspool,CUPS:"), 1);
    }
};

TEST_F(StartUpQuestion, AFailedQuestionWritesNothingAndTheNextAnswerSeedsTheHostsDefault)
{
    start(unanswered());
    EXPECT_EQ(deviceEntry(), "(none)");
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), "");
    start(unanswered());
    EXPECT_EQ(deviceEntry(), "(none)");

    start(answered({"tb-pdf", "office"}, "tb-pdf"));
    EXPECT_EQ(deviceEntry(), "tb-pdf,winspool,CUPS:");
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), "tb-pdf,winspool,CUPS:");
    EXPECT_EQ(chosenPrinter(), "tb-pdf");

    // A scheduler without a default printer seeds "PDF"; a failed question
    // after it leaves what is there.
    RegistrySet(kWindowsKey, "Device", "");
    start(answered({"office"}, ""));
    EXPECT_EQ(deviceEntry(), "PDF,winspool,PDF:");
    start(unanswered());
    EXPECT_EQ(deviceEntry(), "PDF,winspool,PDF:");
    EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), "PDF,winspool,PDF:");
}

// The program closes while its start-up question is being answered a byte
// at a time, with no end in sight: the program ends at once all the same,
// and the answer that never came writes nothing. (A program that does not
// end within a few seconds fails; the scheduler then stops, so the test
// ends.)
TEST_F(StartUpQuestion, ClosingWhileTheListTricklesEndsTheProgram)
{
    IppSchedulerFake fake({{"tb-pdf", "", true, false}}, "tb-pdf", 300);
    fake.setEndlessTrickle(IPP_OP_CUPS_GET_PRINTERS, IppSchedulerFake::Part::Head, 20);
    answerPrintSystemWith(std::nullopt);
    const int applied = backgroundAnswersApplied();
    listHostPrintersInBackground(nullptr);
    QTimer asked;
    QObject::connect(&asked, &QTimer::timeout, [&fake] {
        if (fake.requests(IPP_OP_CUPS_GET_PRINTERS) > 0)
            QCoreApplication::quit();
    });
    asked.start(10);

    std::mutex mutex;
    std::condition_variable endedNow;
    bool ended = false;
    bool stopped = false;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!endedNow.wait_for(lock, std::chrono::seconds(3), [&] { return ended; })) {
            stopped = true;
            fake.hangUpAll();
        }
    });
    QCoreApplication::exec();
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
    }
    endedNow.notify_all();
    watch.join();
    EXPECT_FALSE(stopped) << "the program ended only when the scheduler stopped";
    QCoreApplication::processEvents();
    EXPECT_EQ(backgroundAnswersApplied(), applied);
    EXPECT_EQ(deviceEntry(), "(none)");
}

// An entry the runtime seeded follows the host's default printer from start
// to start, until the user confirms a print dialog, also one that keeps the
// seeded printer; from then on the host's default changes nothing.
TEST_F(StartUpQuestion, ASeededEntryFollowsTheHostUntilTheUserChoosesAPrinter)
{
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {"a print dialog kept the seeded printer", [] { confirmPrintDialog("office"); }, "office"},
        {"a print dialog chose another printer", [] { confirmPrintDialog("tb-pdf"); }, "tb-pdf"},
        {"the printer set-up made it the default", [] { ASSERT_TRUE(setDefaultPrinter("office")); }, "office"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegistrySet(kWindowsKey, "Device", "");
        start(answered({"tb-pdf", "office"}, "tb-pdf"));
        EXPECT_EQ(deviceEntry(), "tb-pdf,winspool,CUPS:");
        start(answered({"tb-pdf", "office"}, "office"));
        EXPECT_EQ(deviceEntry(), "office,winspool,CUPS:");
        EXPECT_EQ(defaultPrinter(), "office");

        c.choose();
        const std::string entry = c.chosen + ",winspool,CUPS:";
        ASSERT_EQ(deviceEntry(), entry);
        for (const char* hostDefault : {"tb-pdf", "office", ""}) {
            start(answered({"tb-pdf", "office"}, hostDefault));
            EXPECT_EQ(deviceEntry(), entry) << hostDefault;
        }
        start(unanswered());
        EXPECT_EQ(deviceEntry(), entry);
        // The user's printer stays chosen when the host no longer has it:
        // a job fails naming it rather than going elsewhere.
        start(answered({"elsewhere"}, "elsewhere"));
        EXPECT_EQ(deviceEntry(), entry);
        EXPECT_EQ(chosenPrinter(), c.chosen);
        EXPECT_EQ(defaultPrinter(), "elsewhere");
        EXPECT_EQ(ProfileString("win.ini", "windows", "device", ""), entry);
    }
}

// The start-up question is answered after the program asked again on its
// own (a dialog opened while the first question was out): the older answer
// neither replaces the newer list nor sets the entry from what it says.
TEST_F(StartUpQuestion, ALateAnswerDoesNotReplaceANewerOne)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> asked{0};
    answerPrintSystemWith(PrintSystemAnswers{[&asked, released] {
                                                 if (++asked == 1) {
                                                     released.wait();
                                                     return answered({"old", "tb-pdf"}, "old");
                                                 }
                                                 return answered({"tb-pdf", "office"}, "tb-pdf");
                                             },
                                             noDetails, 600000});
    const int applied = backgroundAnswersApplied();
    QEventLoop loop;
    listHostPrintersInBackground([&loop] { loop.quit(); });
    while (asked.load() == 0)
        QThread::yieldCurrentThread();

    Printers();
    release.set_value();
    ASSERT_EQ(asked.load(), 2);
    loop.exec();

    std::vector<std::string> names;
    for (const PrinterInfo& p : Printers())
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PDF", "tb-pdf", "office"}));
    EXPECT_EQ(asked.load(), 2) << "the newer list is kept, not asked again";
    EXPECT_EQ(deviceEntry(), "tb-pdf,winspool,CUPS:");
    EXPECT_EQ(backgroundAnswersApplied(), applied + 1);
}

} // namespace
