// A large document sent to the print system, over a local socket and over
// TCP on the loopback address, first on a quiet machine and then while
// helper processes hold many local sockets open elsewhere on it. Over a
// local socket the runtime asks the system what the scheduler has not read
// yet, and the system looks through all the local sockets it holds for each
// answer: what sending a document costs must follow the document, not the
// sockets of the rest of the machine. Prints the wall and processor time
// (the kernel's included) of each, the median of a few runs, with their
// ratios to the same document on the quiet machine and to TCP, and the
// questions the runtime asked the system.
//
// The scheduler is the tests' own (tests/runtime/os/ipp_scheduler_fake.h),
// reading as fast as it can.
//
// Run: build-bench/bin/bench_print_document [MiB] [local sockets to hold] [runs]
#include <signal.h>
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
        for (int left = sockets / 2; left > 0; left -= pairsEach) {
            int ready[2];
            if (pipe(ready) != 0)
                break;
            const pid_t child = fork();
            if (child == 0) {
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
    std::size_t questions = 0;
};

// The medians of `runs` jobs of `pdf` to a scheduler reached `over`.
Sent send(const std::string& pdf, Over over, int runs)
{
    std::vector<double> walls, cpus, questions;
    for (int i = 0; i < runs; ++i) {
        IppSchedulerFake fake({{"tb-pdf", "Covers", true, false}}, "tb-pdf", 4000, over);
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
    return {bench::median(walls), bench::median(cpus), std::size_t(bench::median(questions))};
}

} // namespace

int main(int argc, char** argv)
{
    const int mib = argc > 1 ? std::atoi(argv[1]) : 10;
    const int sockets = argc > 2 ? std::atoi(argv[2]) : 40000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    const std::string pdf = "%PDF-1.4\n" + std::string(std::size_t(mib) * 1024 * 1024, 'x') + "\n%%EOF\n";

    const Sent quietLocal = send(pdf, Over::LocalSocket, runs);
    const Sent quietTcp = send(pdf, Over::Network, runs);
    const SocketsHeld held(sockets);
    const Sent busyLocal = send(pdf, Over::LocalSocket, runs);
    const Sent busyTcp = send(pdf, Over::Network, runs);

    const auto line = [](const char* what, const Sent& s) {
        std::printf("  %-40s %7.3f s wall  %7.3f s CPU  %6zu questions\n", what, s.wall, s.cpu, s.questions);
    };
    std::printf("A %d MiB document, the median of %d runs:\n", mib, runs);
    line("local socket, quiet machine", quietLocal);
    line("TCP, quiet machine", quietTcp);
    const std::string busy = std::to_string(held.held()) + " local sockets held";
    line(("local socket, " + busy).c_str(), busyLocal);
    line(("TCP, " + busy).c_str(), busyTcp);
    std::printf("local socket with the sockets held, to the quiet machine: wall ratio %.2f, CPU ratio %.2f\n",
                busyLocal.wall / quietLocal.wall, busyLocal.cpu / quietLocal.cpu);
    std::printf("local socket with the sockets held, to TCP with them:     wall ratio %.2f, CPU ratio %.2f\n",
                busyLocal.wall / busyTcp.wall, busyLocal.cpu / busyTcp.cpu);
    return 0;
}
