#pragma once
// What the benchmarks share: their headless surroundings, medians of timings
// and running a reference program (such as `ls`) as a whole process.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tavrel.h"

extern char** environ;

namespace bench {

// The program's system objects (the transaction object and the like),
// made as the application object makes them when the program starts and
// destroyed when it ends: the windows use them, the main window's close
// disconnects the transaction. For benchmarks that open the program's
// windows, made after the QApplication and before the first window.
class SystemObjects {
public:
    SystemObjects() { application_.create(); }
    ~SystemObjects() { application_.destroy(); }
    SystemObjects(const SystemObjects&) = delete;
    SystemObjects& operator=(const SystemObjects&) = delete;

private:
    tavrel application_;
};

// A benchmark's surroundings, made before its application object: no
// display needed (unless the caller names a platform) and a runtime home of
// its own that goes when the run ends.
class Headless {
public:
    Headless()
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TAVREL_HOME", home_.path().toUtf8());
    }

private:
    QTemporaryDir home_;
};

// The middle one of some timings.
inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs a program with its output thrown away and waits for it.
inline void runQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace bench
