/*
 * Runs code in a forked child under a lowered soft file-size limit; the parent collects the
 * returned text from a pipe, reaps the child and checks its exit.
 */
#include "support/file_size_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace testsupport {

LimitedRun runWithFileSizeLimit(std::size_t limitBytes, const std::function<std::string()>& body)
{
    // Output still buffered here would be written twice, once by each process.
    std::fflush(nullptr);
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (child == 0) {
        ::close(fds[0]);
        // Ignored, a write past the limit fails with an error instead of ending the child.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit changes; above the hard limit, setrlimit fails and exit status 2
        // marks the run incomplete.
        limit.rlim_cur = limitBytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        std::string report = body();
        const char* p = report.data();
        std::size_t left = report.size();
        while (left > 0) {
            ssize_t n = ::write(fds[1], p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                ::_exit(3);
            p += n;
            left -= std::size_t(n);
        }
        // No exit handlers: the child's copy of the test program's objects
        // is left as it is.
        ::_exit(0);
    }
    ::close(fds[1]);
    LimitedRun run;
    char piece[4096];
    while (true) {
        // End of file comes once the child exits and its write end closes.
        ssize_t n = ::read(fds[0], piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        run.report.append(piece, std::size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit status 2 or 3, or death by a signal, gives false; the text read so far is kept.
    run.completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::vector<std::string> folderNames(const std::string& hostFolder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder gives an empty list, not an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testsupport
