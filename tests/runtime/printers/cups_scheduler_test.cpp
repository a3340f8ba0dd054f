#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cups/cups.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <netdb.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "os/cups_connection.h"
#include "os/cups_jobs.h"
#include "os/cups_lookup.h"
#include "os/cups_printers.h"
#include "os/local_peer.h"
#include "runtime/os/ipp_scheduler_fake.h"

namespace {

using namespace rt::os;

const std::string kPdf = "%PDF-1.4\n" + std::string(40000, 'x') + "\n%%EOF\n";

std::vector<IppSchedulerFake::Queue> someQueues()
{
    return {{"tb-pdf", "Covers", true, false}, {"打印机", "Büro", true, false}, {"tb-off", "", false, true}};
}

// A scheduler that answers: the list in its order with its default, a
// queue's papers, a job with its whole document, a refusal in its words;
// each question on one connection of its own.
TEST(CupsScheduler, ListsQueuesGivesDetailsAndTakesJobs)
{
    IppSchedulerFake fake(someQueues(), "打印机");
    const CupsQueues list = listCupsQueues();
    ASSERT_TRUE(list.answered) << list.problem;
    ASSERT_EQ(list.queues.size(), 3u);
    EXPECT_EQ(list.queues[0].name, "tb-pdf");
    EXPECT_EQ(list.queues[1].name, "打印机");
    EXPECT_EQ(list.queues[1].info, "Büro");
    EXPECT_TRUE(list.queues[1].isDefault);
    EXPECT_FALSE(list.queues[0].isDefault);
    EXPECT_TRUE(list.queues[2].stopped);

    const std::optional<CupsQueueDetails> details = cupsQueueDetails("打印机");
    ASSERT_TRUE(details);
    ASSERT_EQ(details->papers.size(), 2u);
    EXPECT_EQ(details->papers[0].name, "iso_a4_210x297mm");
    ASSERT_TRUE(details->defaultPaper);
    EXPECT_EQ(details->defaultPaper->width, 21000);
    EXPECT_EQ(details->resolutions, std::vector<int>{600});
    EXPECT_FALSE(cupsQueueDetails("gone-queue"));

    EXPECT_EQ(submitPdfToCups("打印机", "cover", kPdf, CupsJobOptions()), "");
    EXPECT_EQ(fake.documentBytes(), kPdf.size());
    EXPECT_EQ(submitPdfToCups("tb-off", "cover", kPdf, CupsJobOptions()), "server-error-not-accepting-jobs");
    EXPECT_EQ(fake.documentBytes(), kPdf.size());

    // The list marks its default: the listing is one answer.
    EXPECT_EQ(fake.connections(), 5);
    EXPECT_EQ(fake.requests(IPP_OP_CUPS_GET_PRINTERS), 1);
    EXPECT_EQ(fake.requests(IPP_OP_CUPS_GET_DEFAULT), 0);

    // A scheduler whose list marks no default is asked for it.
    fake.setMarksDefault(false);
    const CupsQueues asked = listCupsQueues();
    ASSERT_EQ(asked.queues.size(), 3u);
    EXPECT_TRUE(asked.queues[1].isDefault);
    EXPECT_FALSE(asked.queues[0].isDefault);
    EXPECT_EQ(fake.requests(IPP_OP_CUPS_GET_DEFAULT), 1);
    EXPECT_EQ(fake.requests(IPP_OP_CREATE_JOB), 2);
    EXPECT_EQ(fake.requests(IPP_OP_SEND_DOCUMENT), 1);
}

// Each answer takes 0.6 of the bound: every conversation (the list and the
// default, the job and its document) lasts longer than the bound, and none
// is taken for a mute scheduler.
TEST(CupsScheduler, ASchedulerThatAnswersEachRequestWithinTheBoundIsNeverMute)
{
    IppSchedulerFake fake(someQueues(), "tb-pdf", 1000);
    fake.setDelayMs(600);
    fake.setMarksDefault(false);  // the list and the default: two answers
    const CupsQueues list = listCupsQueues();
    EXPECT_TRUE(list.answered) << list.problem;
    EXPECT_EQ(list.queues.size(), 3u);
    EXPECT_TRUE(cupsQueueDetails("tb-pdf"));
    EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions()), "");
    EXPECT_EQ(fake.answers(), 5);
}

// A scheduler that stops answering in the middle of a conversation: the
// question fails as from a mute scheduler, and is asked nowhere else (the
// library's own connection would come to this same scheduler as a second
// connection, with questions of its own).
TEST(CupsScheduler, ASchedulerThatHangsMidConversationFailsWithoutAskingElsewhere)
{
    struct Case {
        const char* what;
        int answersFirst;
        std::function<std::string()> ask;
        std::string expected;
    };
    auto job = [] { return submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions()); };
    const Case cases[] = {
        {"the job, before it is made", 0, job, kPrintSystemMute},
        {"the job, after it was made", 1, job, kPrintSystemMute},
        {"the list, after the queues came", 1, [] { return listCupsQueues().problem; }, kPrintSystemMute},
        {"a queue's details", 0, [] { return cupsQueueDetails("tb-pdf") ? "details" : "none"; }, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
        fake.setMarksDefault(false);  // the list and the default: two answers
        fake.setMuteAfter(c.answersFirst);
        EXPECT_EQ(c.ask(), c.expected);
        EXPECT_EQ(fake.connections(), 1);
        EXPECT_EQ(int(fake.asked().size()), c.answersFirst + 1);
    }
}

// A job's answer that never comes: lost after the job was made, the job has
// no document and certainly does not print; lost after the whole document
// went, the job may print, and is called unconfirmed and left to the
// scheduler (not cancelled). The scheduler answers the next job.
TEST(CupsScheduler, AJobWhoseDocumentWentWholeWithoutAnAnswerIsUnconfirmed)
{
    struct Case {
        const char* what;
        ipp_op_t dropped;
        bool unconfirmed;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"the job's creation", IPP_OP_CREATE_JOB, false, 0},
        {"the document", IPP_OP_SEND_DOCUMENT, true, kPdf.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
        fake.dropAnswerTo(c.dropped);
        bool unconfirmed = !c.unconfirmed;
        EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions(), &unconfirmed), kPrintSystemMute);
        EXPECT_EQ(unconfirmed, c.unconfirmed);
        EXPECT_EQ(fake.documentBytes(), c.bytes);
        EXPECT_EQ(fake.requests(IPP_OP_CANCEL_JOB), 0);

        EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions(), &unconfirmed), "");
        EXPECT_FALSE(unconfirmed);
        EXPECT_EQ(fake.documentBytes(), c.bytes + kPdf.size());
    }
}

// A scheduler that wants a password is given none, and nobody is asked for
// one: the list, a queue's details and a job each fail on the first refusal,
// saying why. One that knows local users by their socket (peer credentials)
// takes them without a password.
TEST(CupsScheduler, NoPasswordIsAskedForAndLocalUsersNeedNone)
{
    // Refused after the request's body, or at once on its head before any
    // "100 Continue", as a scheduler whose policy wants a user for all.
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "refused at once" : "refused after the body");
        // The library's own callback asks on the terminal; one that stands
        // for it here counts the questions, and the runtime puts its own in
        // its place.
        int asked = 0;
        cupsSetPasswordCB2(
            [](const char*, http_t*, const char*, const char*, void* count) -> const char* {
                ++*static_cast<int*>(count);
                return "secret";
            },
            &asked);
        IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
        fake.setAuthorization("Basic realm=\"CUPS\"");
        fake.setRefuseEarly(early);
        const CupsQueues list = listCupsQueues();
        EXPECT_FALSE(list.answered);
        EXPECT_EQ(list.problem, kPrintSystemWantsPassword);
        EXPECT_FALSE(cupsQueueDetails("tb-pdf"));
        EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions()), kPrintSystemWantsPassword);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(fake.refusals(), 3);
        EXPECT_EQ(fake.answers(), 0);
        cupsSetPasswordCB2(nullptr, nullptr);
    }
    {
        IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
        fake.setAuthorization("PeerCred");
        const CupsQueues list = listCupsQueues();
        EXPECT_TRUE(list.answered) << list.problem;
        EXPECT_EQ(list.queues.size(), 3u);
        EXPECT_TRUE(cupsQueueDetails("tb-pdf"));
        EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions()), "");
        EXPECT_EQ(fake.documentBytes(), kPdf.size());
        // Once on each connection: the list, the details, the job.
        EXPECT_EQ(fake.refusals(), 3);
    }
}

// An answer whose HTTP head comes in pieces, each within the bound and the
// whole longer than it, is data that moves, as a body that trickles is.
TEST(CupsScheduler, AnAnswerWhoseHeadTricklesInIsWaitedFor)
{
    IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
    fake.setHeadTrickle(4, 200);
    const CupsQueues list = listCupsQueues();
    EXPECT_TRUE(list.answered) << list.problem;
    EXPECT_EQ(list.queues.size(), 3u);
    EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions()), "");
    EXPECT_EQ(fake.documentBytes(), kPdf.size());
    EXPECT_EQ(fake.answers(), 3);
}

// A head that comes a byte at a time with short pauses between is data
// moving the whole time, though the library reads it without a word: only
// the last pause counts as silence.
TEST(CupsScheduler, AFastTrickleIsDataMoving)
{
    IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
    fake.setBounds(5000, 5000);
    fake.setHeadTrickle(12, 40, 200);
    const CupsQueues list = listCupsQueues();
    EXPECT_TRUE(list.answered) << list.problem;
    EXPECT_EQ(list.queues.size(), 3u);
}

// An answer that trickles without end, its head or its body, faster than
// any silence: the wait ends within the answer's bound, saying so. A
// document that went whole is unconfirmed, not cancelled.
TEST(CupsScheduler, AnAnswerThatTricklesWithoutEndEndsWithinItsBound)
{
    using Part = IppSchedulerFake::Part;
    struct Case {
        const char* what;
        ipp_op_t op;
        Part part;
        int gapMs = 20;
    };
    const Case cases[] = {
        {"the list's head", IPP_OP_CUPS_GET_PRINTERS, Part::Head},
        // Slow enough that the "100 Continue" alone takes longer than a
        // document may take to go out: a question has no document.
        {"the list from its 100 Continue on", IPP_OP_CUPS_GET_PRINTERS, Part::Continue, 100},
        {"the list's body", IPP_OP_CUPS_GET_PRINTERS, Part::Body},
        {"a queue's details, head", IPP_OP_GET_PRINTER_ATTRIBUTES, Part::Head},
        {"a queue's details, body", IPP_OP_GET_PRINTER_ATTRIBUTES, Part::Body},
        {"the document's answer, head", IPP_OP_SEND_DOCUMENT, Part::Head},
        {"the document's answer, body", IPP_OP_SEND_DOCUMENT, Part::Body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
        fake.setBounds(500, 2000);
        fake.setEndlessTrickle(c.op, c.part, c.gapMs);
        std::string problem;
        bool unconfirmed = false;
        if (c.op == IPP_OP_CUPS_GET_PRINTERS) {
            const CupsQueues list = listCupsQueues();
            EXPECT_FALSE(list.answered);
            problem = list.problem;
        } else if (c.op == IPP_OP_GET_PRINTER_ATTRIBUTES) {
            EXPECT_FALSE(cupsQueueDetails("tb-pdf"));
            CupsConnection cups;
            ipp_t* r = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
            ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, cupsQueueUri("tb-pdf").c_str());
            EXPECT_EQ(cups.ask(r, "/"), nullptr);
            problem = cups.problem("");
        } else {
            problem = submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions(), &unconfirmed);
            EXPECT_TRUE(unconfirmed);
            EXPECT_EQ(fake.requests(IPP_OP_CANCEL_JOB), 0);
        }
        EXPECT_EQ(problem, kPrintSystemSlow);
    }
}

// The queues, asked for on the main thread in its event loop, which the
// program is told to leave (as at its end) once the scheduler read the
// question; nothing when the question never ran.
std::optional<CupsQueues> listEndingTheProgramOnceAsked(const IppSchedulerFake& fake)
{
    std::optional<CupsQueues> list;
    QTimer::singleShot(0, [&list] { list = listCupsQueues(); });
    QTimer asked;
    QObject::connect(&asked, &QTimer::timeout, [&fake] {
        if (fake.requests(IPP_OP_CUPS_GET_PRINTERS) > 0)
            QCoreApplication::exit(0);
    });
    asked.start(10);
    QCoreApplication::exec();
    return list;
}

// Queues of a list the size a real scheduler gives, about 190 bytes each.
std::vector<IppSchedulerFake::Queue> manyQueues(int count)
{
    std::vector<IppSchedulerFake::Queue> queues;
    for (int i = 0; i < count; ++i)
        queues.push_back({"queue-" + std::to_string(10000 + i), "Printer by the second door", true, false});
    return queues;
}

// The bounds and paces here are the program's scaled down 40 times (a
// stride's bound of 200 ms for 8 s). An answer that keeps coming at a real
// link's pace is read whole, however much longer than a stride's bound it
// takes; one that crawls at a pace no real link has is ended at the first
// stride it misses, and one without end at a live pace at the answer's
// limit (shortened further here).
TEST(CupsScheduler, AnAnswerIsReadWholeWhileItMovesAtALinksPaceAndEndedWhenItCrawlsOrNeverEnds)
{
    constexpr int kScale = 40;
    struct Case {
        const char* what;
        int queues;
        int pace;     // bytes a second, at the program's scale
        bool endless; // the answer never ends, coming at `pace`
    };
    const Case cases[] = {
        {"207 queues at 1,430 bytes a second", 207, 1430, false},
        {"1,000 queues at 3,000 bytes a second", 1000, 3000, false},
        {"an answer that crawls at 60 bytes a second", 3, 60, true},
        {"an answer without end at 3,000 bytes a second", 3, 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake(manyQueues(c.queues), "", 300);
        fake.setBounds(8000 / kScale, 8000 / kScale);
        if (c.endless) {
            fake.setAnswerLimit(600);
            fake.setEndlessTrickle(IPP_OP_CUPS_GET_PRINTERS, IppSchedulerFake::Part::Body, 10,
                                   c.pace * kScale / 100);
        } else {
            fake.setLinkPace(c.pace * kScale);
        }
        const CupsQueues list = listCupsQueues();
        EXPECT_EQ(list.answered, !c.endless) << list.problem;
        EXPECT_EQ(list.problem, c.endless ? kPrintSystemSlow : "");
        EXPECT_EQ(int(list.queues.size()), c.endless ? 0 : c.queues);
    }
}

// A document that the scheduler takes at a slow link's pace fits in the
// socket's queue at once and leaves it for longer than a silence, nothing
// coming back meanwhile: that is data moving, and the job prints,
// confirmed. (At the program's scale a link of 1,430 bytes a second takes
// an 11 KB cover in two silences; here the cover takes three.) A document
// taken at a crawl misses a stride: the scheduler does not take it in
// time, and having no whole document the job is not unconfirmed.
TEST(CupsScheduler, ADocumentThatGoesOutSlowlyIsWaitedForAndOneThatCrawlsIsEnded)
{
    using Over = IppSchedulerFake::Over;
    struct Case {
        const char* what;
        Over over;
        int silenceMs;
        int answerMs;
        int strideMs;
        int pace;  // bytes a second
        int step;  // the bytes the link moves at once (0: a steady flow)
        std::string problem;
    };
    const Case cases[] = {
        {"at a slow link's pace", Over::LocalSocket, 300, 600, 600, 40 * 1024, 0, ""},
        // The queue empties in steps further apart than a silence, at a
        // pace above the least one: the link is busy all the while.
        {"in steps, over the network", Over::Network, 150, 600, 800, 10 * 1024, 2048, ""},
        {"in steps, locally", Over::LocalSocket, 150, 600, 800, 10 * 1024, 2048, ""},
        // Two kilobytes at a time, a step each 1.04 s, a stride's bound
        // 1.6 s (the questions before the document wait a step for their
        // answer): a local socket's queue lets go of a write only once all
        // of it was read, and still each step is seen as a stride, where
        // pieces of 4 KB would leave two steps apart.
        {"two kilobytes at a time, locally", Over::LocalSocket, 2000, 3000, 1600, 1969, 2048, ""},
        // Slow enough that a stride's bound passes between two pieces of
        // the document leaving the queue, fast enough that no silence does.
        {"at a crawl", Over::LocalSocket, 1000, 600, 150, 8 * 1024, 0, kPrintSystemSlowToTake},
        {"at a crawl, over the network", Over::Network, 1000, 600, 150, 4 * 1024, 0, kPrintSystemSlowToTake},
    };
    const std::string pdf = "%PDF-1.4\n" + std::string(10000, 'x') + "\n%%EOF\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake(someQueues(), "tb-pdf", c.silenceMs, c.over);
        fake.setBounds(c.answerMs, c.strideMs);
        fake.setLinkPace(c.pace, c.step);
        bool unconfirmed = true;
        EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", pdf, CupsJobOptions(), &unconfirmed), c.problem);
        EXPECT_FALSE(unconfirmed);
        if (c.problem.empty()) {
            EXPECT_EQ(fake.documentBytes(), pdf.size());
            continue;
        }
        // The job, left without its document, is called off.
        const std::vector<ipp_op_t> asked = fake.asked();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), IPP_OP_CANCEL_JOB), 1);
        // What was still to go of the request over the network is dropped,
        // not sent on after the failure: the scheduler, now taking in all it
        // gets, never has the document whole. (What went into a local
        // socket is the scheduler's already.)
        if (c.over != Over::Network)
            continue;
        fake.setLinkPace(0);
        for (int i = 0; i < 500 && fake.connectionsEnded() < fake.connections(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(fake.connectionsEnded(), fake.connections());
        EXPECT_EQ(fake.documentBytes(), 0u);
    }
}

// The process's CPU time so far, in seconds (every thread's).
double cpuSeconds()
{
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    return double(used.ru_utime.tv_sec + used.ru_stime.tv_sec)
           + double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

// A large document that the scheduler stops taking in (its receive window
// no longer fills) sits in the socket's queue until the least pace is
// missed. The wait sleeps meanwhile: it looks at the queue a few times a
// second and wakes for data, and the process uses a small part of the time
// the document is held up.
TEST(CupsScheduler, ADocumentHeldUpOnItsWayIsWaitedForAsleep)
{
    using Over = IppSchedulerFake::Over;
    const std::string pdf = "%PDF-1.4\n" + std::string(2 * 1024 * 1024, 'x') + "\n%%EOF\n";
    constexpr int kStrideMs = 2000;
    for (const Over over : {Over::LocalSocket, Over::Network}) {
        SCOPED_TRACE(over == Over::Network ? "over the network" : "locally");
        IppSchedulerFake fake(someQueues(), "tb-pdf", 100, over);
        fake.setBounds(600, kStrideMs);
        fake.setStallAfter(64 * 1024);
        const double before = cpuSeconds();
        bool unconfirmed = true;
        EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", pdf, CupsJobOptions(), &unconfirmed), kPrintSystemSlowToTake);
        EXPECT_FALSE(unconfirmed);
        EXPECT_LT(cpuSeconds() - before, kStrideMs / 1000.0 / 5);
    }
}

// Whether the system tells what the reader of a local socket has not read.
bool systemTellsUnread()
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return false;
    const bool told = LocalPeer().unread(pair[0]).has_value();
    close(pair[0]);
    close(pair[1]);
    return told;
}

// A document goes out over a local socket in pieces of 512 bytes, and what
// the scheduler has not read of it is asked of the system, each answer a
// search through every local socket the machine holds: it is asked once a
// tick at most, and only while the socket holds something unread, not for
// each piece, so that a long document costs what it costs over a network
// however many sockets the machine has.
TEST(CupsScheduler, ALongDocumentOverALocalSocketAsksAfterItsReaderAFewTimes)
{
    if (!systemTellsUnread())
        GTEST_SKIP() << "the system does not tell what a local socket's reader has not read";
    const std::string pdf = "%PDF-1.4\n" + std::string(4 * 1024 * 1024, 'x') + "\n%%EOF\n";
    const std::size_t pieces = pdf.size() / 512;
    IppSchedulerFake fake(someQueues(), "tb-pdf", 2000);
    const LocalPeer::Tally before = LocalPeer::tally();
    EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", pdf, CupsJobOptions()), "");
    const LocalPeer::Tally after = LocalPeer::tally();
    EXPECT_EQ(fake.documentBytes(), pdf.size());
    EXPECT_LT(after.questions - before.questions, pieces / 64);
}

// From here on the calling thread, and the threads it starts, cannot open
// a netlink socket, so the system tells nothing of a local socket's reader,
// as where its socket diagnostics are missing. False where that cannot be
// set up here.
bool withoutSocketDiagnostics()
{
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
    constexpr unsigned arch = 0;
#endif
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_NETLINK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAFNOSUPPORT),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof filter / sizeof *filter, filter};
    return arch && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0 && !systemTellsUnread();
}

// Sends `pdf` as the document of a job on a connection of its own, as a
// job's Send-Document goes: empty when the scheduler answered, else why not.
std::string sendDocument(const std::string& pdf)
{
    CupsConnection cups;
    ipp_t* request = ippNewRequest(IPP_OP_SEND_DOCUMENT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, cupsQueueUri("tb-pdf").c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", 1);
    ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    const std::unique_ptr<ipp_t, IppFree> answer(cups.ask(request, "/", &pdf));
    return answer ? "" : cups.problem("no answer");
}

// A scheduler that accepts the connection a while after it was made: until
// then its socket has no reader the system can name, and the reader is
// asked for again until it has. What the scheduler takes at once as it
// accepts, all that waited for it, counts toward the least pace by the
// socket's own count, and from then on what its reader has not read does:
// a scheduler that accepts a few seconds late and then reads above the
// least pace has the document go whole. Where the system tells nothing of
// a reader, the socket's own count does the same all along.
TEST(CupsScheduler, AReaderThatAcceptsLateKeepsWhatItTookAtOnceAndIsCountedOnceThere)
{
    if (!systemTellsUnread())
        GTEST_SKIP() << "the system does not tell what a local socket's reader has not read";
    struct Case {
        const char* what;
        int lateMs;
        std::size_t takenAtOnce;
        int pace;      // bytes a second from then on
        int strideMs;  // the least pace's bound
        bool told;     // the system tells of the reader
    };
    const Case cases[] = {
        // The document leaves the queue over about a second.
        {"0.3 s late, then 6,000 bytes a second", 300, 0, 6000, 8000, true},
        // The library waits a second for "100 Continue" and then sends the
        // document, which waits in the queue; the stride due 1.5 s after
        // that second comes half a second after the accept, with too
        // little read in it unless what was taken at once counts.
        {"2 s late, 4 KB at once, then 2,400 bytes a second", 2000, 4096, 2400, 1500, true},
        {"the same, the system telling nothing of the reader", 2000, 4096, 2400, 1500, false},
    };
    const std::string pdf = "%PDF-1.4\n" + std::string(6000, 'x') + "\n%%EOF\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake(someQueues(), "tb-pdf", 3000);
        fake.setBounds(2000, c.strideMs);
        fake.setAcceptDelay(c.lateMs, c.takenAtOnce);
        fake.setLinkPace(c.pace);
        const LocalPeer::Tally before = LocalPeer::tally();
        bool blind = false;
        std::string problem;
        std::thread asking([&] {
            blind = !c.told && withoutSocketDiagnostics();
            if (c.told || blind)
                problem = sendDocument(pdf);
        });
        asking.join();
        if (!c.told && !blind) {
            ADD_FAILURE() << "the system's socket diagnostics could not be turned off for a thread";
            continue;
        }
        EXPECT_EQ(problem, "");
        EXPECT_EQ(fake.documentBytes(), pdf.size());
        EXPECT_EQ(LocalPeer::tally().told > before.told, c.told);
    }
}

// A scheduler that takes a large document in steps, each within the least
// pace's bound, the socket full between them and the scheduler's late
// "100 Continue" waiting unread while the library writes: each step counts
// as it is taken, at the wake for room to write it brings, not at some
// later look, so that no step taken before its deadline is judged after
// it. Steps 1.5 s apart, the bound 1.8 s: the first one, a stride, comes
// 0.5 s after the document's part began (the library waited a second for
// "100 Continue"), and the next one 1.5 s later, after that part's
// deadline unless the first one counted when it came.
TEST(CupsScheduler, AStepTakenBeforeItsDeadlineCountsBeforeTheDeadlinePasses)
{
    IppSchedulerFake fake(someQueues(), "tb-pdf", 3000);
    fake.setBounds(600, 1800);
    fake.setLinkPace(32 * 1024 * 2 / 3, 32 * 1024);
    const std::string pdf = "%PDF-1.4\n" + std::string(48 * 1024, 'x') + "\n%%EOF\n";
    EXPECT_EQ(sendDocument(pdf), "");
    EXPECT_EQ(fake.documentBytes(), pdf.size());
}

// A scheduler that knows local users by their socket refuses the first
// request and closes the connection ("Connection: close"); the question goes
// on on a new one, opened by the runtime or, for a refusal that comes before
// the request's body, by the library inside the request. Meanwhile the
// program freed a descriptor, so the new socket has another number, and
// opened sockets of its own, on the numbers let go. The answer then
// trickles without end: the question ends at the bound, or at once when the
// program ends, and the program's own sockets are left whole.
TEST(CupsScheduler, AfterTheConnectionIsMadeAgainTheBoundsHoldAndNoOtherSocketIsTouched)
{
    using Part = IppSchedulerFake::Part;
    struct Case {
        const char* what;
        bool early;
        bool programEnds;
    };
    const Case cases[] = {
        {"refused after the body, the bound", false, false},
        {"refused after the body, the program ends", false, true},
        {"refused at once, the bound", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
        fake.setBounds(500, 2000);
        fake.setAuthorization("PeerCred");
        fake.setRefuseEarly(c.early);
        fake.setCloseAfterRefusal(true);
        fake.setEndlessTrickle(IPP_OP_CUPS_GET_PRINTERS, c.early ? Part::Continue : Part::Head, 20);
        int freed = socket(AF_UNIX, SOCK_STREAM, 0);
        std::mutex mutex;
        std::vector<int> ours;
        fake.setOnRequest([&](int number) {
            if (number == 0) {
                close(freed);
            } else if (number == 1) {
                std::lock_guard<std::mutex> lock(mutex);
                for (int i = 0; i < 3; ++i) {
                    int pair[2];
                    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
                    ours.insert(ours.end(), pair, pair + 2);
                }
            }
        });

        const std::optional<CupsQueues> list =
            c.programEnds ? listEndingTheProgramOnceAsked(fake) : listCupsQueues();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->problem, c.programEnds ? kPrintSystemCalledOff : kPrintSystemSlow);
        EXPECT_GE(fake.connections(), 2);

        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(ours.size(), 6u);
        for (std::size_t i = 0; i < ours.size(); i += 2) {
            char got = 0;
            EXPECT_EQ(send(ours[i], "x", 1, MSG_NOSIGNAL), 1);
            EXPECT_EQ(recv(ours[i + 1], &got, 1, MSG_DONTWAIT), 1);
            EXPECT_EQ(got, 'x');
            close(ours[i]);
            close(ours[i + 1]);
        }
    }
}

// The program is told to end while its main thread waits on an answer that
// trickles without end: that wait ends at once, called off, not when the
// answer's bound runs out, and the program ends with it.
TEST(CupsScheduler, TheProgramsEndCallsOffTheWaitOfItsMainThread)
{
    IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
    fake.setEndlessTrickle(IPP_OP_CUPS_GET_PRINTERS, IppSchedulerFake::Part::Head, 20);
    const std::optional<CupsQueues> list = listEndingTheProgramOnceAsked(fake);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->answered);
    EXPECT_EQ(list->problem, kPrintSystemCalledOff);
}

// While the main thread waits on the print system, a press on its window
// is dropped (nothing the user starts runs in the middle of the question),
// and a close of the window is taken at once: the window's close ends the
// program, which calls the wait off. Once the wait is over, the window
// takes its presses again.
TEST(CupsScheduler, WhileTheMainThreadWaitsAPressIsDroppedAndACloseEndsTheProgram)
{
    IppSchedulerFake fake(someQueues(), "tb-pdf", 300);
    fake.setEndlessTrickle(IPP_OP_CUPS_GET_PRINTERS, IppSchedulerFake::Part::Head, 20);
    QPushButton button("Print");
    button.resize(120, 40);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button.show();
    const auto click = [&button] {
        const QPointF at(60, 20);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, button.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button.windowHandle(), &e);
        }
    };
    // The window's close ends the program, as the main window's does.
    struct EndOnClose : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                QCoreApplication::exit(0);
            return false;
        }
    } endOnClose;
    button.installEventFilter(&endOnClose);

    std::optional<CupsQueues> list;
    QTimer::singleShot(0, [&list] { list = listCupsQueues(); });
    QTimer asked;
    QObject::connect(&asked, &QTimer::timeout, [&] {
        if (fake.requests(IPP_OP_CUPS_GET_PRINTERS) == 0)
            return;
        asked.stop();
        click();
        QCloseEvent close;
        QCoreApplication::sendEvent(button.windowHandle(), &close);
    });
    asked.start(10);
    QCoreApplication::exec();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->problem, kPrintSystemCalledOff);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isVisible());
    button.show();
    click();
    EXPECT_EQ(clicks, 1);
}

// A name server that never answers: the lookup of the scheduler's name
// counts toward the bound, and each question ends while its lookup still
// hangs (it is let go only afterwards).
std::mutex lookupMutex;
std::condition_variable lookupReleased;
bool lookupFree = false;
std::atomic<int> lookupsHanging{0};

int hangingLookup(const char*, const char*, const addrinfo*, addrinfo** found)
{
    ++lookupsHanging;
    std::unique_lock<std::mutex> lock(lookupMutex);
    lookupReleased.wait(lock, [] { return lookupFree; });
    --lookupsHanging;
    *found = nullptr;
    return EAI_AGAIN;
}

TEST(CupsScheduler, TheSchedulersNameIsLookedUpWithinTheBound)
{
    std::optional<std::string> server, wait;
    if (const char* s = std::getenv("CUPS_SERVER"))
        server = s;
    if (const char* w = std::getenv("TAVREL_PRINT_WAIT_MS"))
        wait = w;
    setenv("CUPS_SERVER", "printserver.lan:631", 1);
    setenv("TAVREL_PRINT_WAIT_MS", "300", 1);
    cupsSetServer(nullptr);
    setHostLookup(&hangingLookup);

    const CupsQueues list = listCupsQueues();
    EXPECT_FALSE(list.answered);
    EXPECT_EQ(list.problem, kPrintSystemMute);
    EXPECT_FALSE(cupsQueueDetails("tb-pdf"));
    EXPECT_EQ(submitPdfToCups("tb-pdf", "cover", kPdf, CupsJobOptions()), kPrintSystemMute);

    {
        std::lock_guard<std::mutex> lock(lookupMutex);
        lookupFree = true;
    }
    lookupReleased.notify_all();
    setHostLookup(nullptr);
    server ? setenv("CUPS_SERVER", server->c_str(), 1) : unsetenv("CUPS_SERVER");
    wait ? setenv("TAVREL_PRINT_WAIT_MS", wait->c_str(), 1) : unsetenv("TAVREL_PRINT_WAIT_MS");
    cupsSetServer(nullptr);
    while (lookupsHanging > 0)
        std::this_thread::yield();
}

} // namespace
