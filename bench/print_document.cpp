// A document sent to the print system, over a local socket and over TCP on
// the loopback address, first on a quiet machine and then while helper
// processes hold many local sockets open elsewhere on it. Over a local
// socket the runtime asks the system what the scheduler has not read yet,
// and the system looks through all the local sockets it holds for each
// answer: what sending a document costs must follow the document, not the
// sockets of the rest of the machine. Two kinds of scheduler: one that
// reads a large document as fast as it can, and one that reads a smaller
// one slower than the runtime writes, so that the runtime asks about its
// reader every tick while the document goes out. Prints the wall and
// processor time (the kernel's included) of each, the median of a few runs,
// with their ratios to the same document on the quiet machine and to TCP,
// and the questions the runtime asked the system; for the slow reader also
// per second of sending.
//
// The scheduler is the tests' own (tests/runtime/os/ipp_scheduler_fake.h).
// The helpers end with the bench, however it ends.
//
// Run: build-bench/bin/bench_print_document [MiB] [local sockets to hold] [runs]
//          [KiB read slowly] [its bytes a second]
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/cups_jobs.h"
#include "os/local_peer.h"
#include "runtime/os/ipp_scheduler_fake.h"
#include "support.h"

namespace {

using Over = IppSchedulerFake::Over;

// Processes that each hold as many pairs of local sockets as their
// descriptors allow, together `sockets` sockets, until they are ended.
class SocketsHeld {
public:
    explicit SocketsHeld(int sockets)
    {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        const int pairsEach = std::max(1, int(std::min<rlim_t>(files.rlim_cur, 1 << 20) - 64) / 2);
        const pid_t bench = getpid();
        for (int left = sockets / 2; left > 0; left -= pairsEach) {
            int ready[2];
            if (pipe(ready) != 0)
                break;
            const pid_t child = fork();
            if (child == 0) {
                // The system ends the helper when the bench ends, whether
                // it returns, exits at a failure or is killed; a bench that
                // ended before this was set leaves the helper another
                // parent.
                if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != bench)
                    _exit(1);
                close(ready[0]);
                for (int i = 0, pair[2]; i < std::min(left, pairsEach); ++i)
                    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
                        _exit(1);
                const char done = 1;
                if (write(ready[1], &done, 1) != 1)
                    _exit(1);
                pause();
                _exit(0);
            }
            close(ready[1]);
            char done = 0;
            const bool made = child > 0 && read(ready[0], &done, 1) == 1;
            close(ready[0]);
            if (child > 0)
                children_.push_back(child);
            if (!made)
                break;
            held_ += 2 * std::min(left, pairsEach);
        }
    }
    ~SocketsHeld()
    {
        for (const pid_t child : children_) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }
    int held() const { return held_; }

private:
    std::vector<pid_t> children_;
    int held_ = 0;
};

double cpuSeconds()
{
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    return double(used.ru_utime.tv_sec + used.ru_stime.tv_sec)
           + double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

struct Sent {
    double wall = 0;
    double cpu = 0;
    double questions = 0;
};

// The medians of `runs` jobs of `pdf` to a scheduler reached `over` that
// reads `pace` bytes a second, or as fast as it can (0).
Sent send(const std::string& pdf, Over over, int runs, int pace = 0)
{
    std::vector<double> walls, cpus, questions;
    for (int i = 0; i < runs; ++i) {
        IppSchedulerFake fake({{"tb-pdf", "Covers", true, false}}, "tb-pdf", 4000, over);
        fake.setLinkPace(pace);
        const std::size_t asked = rt::os::LocalPeer::tally().questions;
        const double cpu = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const std::string problem = rt::os::submitPdfToCups("tb-pdf", "bench", pdf, rt::os::CupsJobOptions());
        walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpus.push_back(cpuSeconds() - cpu);
        questions.push_back(double(rt::os::LocalPeer::tally().questions - asked));
        if (!problem.empty() || fake.documentBytes() != pdf.size()) {
            std::fprintf(stderr, "the document did not go whole: %s\n", problem.c_str());
            std::exit(1);
        }
    }
    return {bench::median(walls), bench::median(cpus), bench::median(questions)};
}

std::string document(std::size_t bytes) { return "%PDF-1.4\n" + std::string(bytes, 'x') + "\n%%EOF\n"; }

// One kind of scheduler, over each kind of socket, on the quiet machine and
// beside the sockets held.
struct Kind {
    Sent quietLocal, quietTcp, busyLocal, busyTcp;
};

void print(const Kind& k, const std::string& busy, bool perSecond)
{
    const auto line = [perSecond](const std::string& what, const Sent& s) {
        std::printf("  %-40s %7.3f s wall  %7.3f s CPU  %6.0f questions", what.c_str(), s.wall, s.cpu, s.questions);
        if (perSecond)
            std::printf("  (a second: %.4f s CPU, %.1f questions)", s.cpu / s.wall, s.questions / s.wall);
        std::printf("\n");
    };
    line("local socket, quiet machine", k.quietLocal);
    line("TCP, quiet machine", k.quietTcp);
    line("local socket, " + busy, k.busyLocal);
    line("TCP, " + busy, k.busyTcp);
    std::printf("  local socket with the sockets held, to the quiet machine: wall ratio %.2f, CPU ratio %.2f\n",
                k.busyLocal.wall / k.quietLocal.wall, k.busyLocal.cpu / k.quietLocal.cpu);
    std::printf("  local socket with the sockets held, to TCP with them:     wall ratio %.2f, CPU ratio %.2f\n",
                k.busyLocal.wall / k.busyTcp.wall, k.busyLocal.cpu / k.busyTcp.cpu);
}

} // namespace

int main(int argc, char** argv)
{
    const int mib = argc > 1 ? std::atoi(argv[1]) : 10;
    const int sockets = argc > 2 ? std::atoi(argv[2]) : 40000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    const int slowKib = argc > 4 ? std::atoi(argv[4]) : 64;
    const int pace = argc > 5 ? std::atoi(argv[5]) : 32 * 1024;
    const std::string large = document(std::size_t(mib) * 1024 * 1024);
    const std::string small = document(std::size_t(slowKib) * 1024);

    Kind fast, slow;
    fast.quietLocal = send(large, Over::LocalSocket, runs);
    fast.quietTcp = send(large, Over::Network, runs);
    slow.quietLocal = send(small, Over::LocalSocket, runs, pace);
    slow.quietTcp = send(small, Over::Network, runs, pace);
    const SocketsHeld held(sockets);
    fast.busyLocal = send(large, Over::LocalSocket, runs);
    fast.busyTcp = send(large, Over::Network, runs);
    slow.busyLocal = send(small, Over::LocalSocket, runs, pace);
    slow.busyTcp = send(small, Over::Network, runs, pace);

    const std::string busy = std::to_string(held.held()) + " local sockets held";
    std::printf("A %d MiB document read as fast as the scheduler can, the median of %d runs:\n", mib, runs);
    print(fast, busy, false);
    std::printf("A %d KiB document read at %d bytes a second, the median of %d runs:\n", slowKib, pace, runs);
    print(slow, busy, true);
    return 0;
}
