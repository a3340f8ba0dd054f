#include "os/cups_watch.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace rt::os {

namespace {

using std::chrono::steady_clock;

// The watches alive, so that a call-off reaches those of its thread.
std::mutex allMutex;
std::vector<CupsWatch*>& all()
{
    static std::vector<CupsWatch*> alive;
    return alive;
}

// A request that failed while part of it still waits in the socket's queue
// must not reach the scheduler whole later: closed the usual way, the
// system would go on sending the rest, and the scheduler could act on a
// request the user was told had failed. So the connection is reset at once,
// dropping what is unsent. (What went into a local socket is in the
// scheduler's own queue already and cannot be taken back.)
void dropUnsent(int fd)
{
    int unsent = 0;
    if (ioctl(fd, SIOCOUTQ, &unsent) != 0 || unsent <= 0)
        return;
    const linger now{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    sockaddr none{};
    none.sa_family = AF_UNSPEC;
    ::connect(fd, &none, sizeof none);
}

bool sameSocket(int a, int b)
{
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

CupsWatch::CupsWatch(CupsConnection::StopFlag flag) : stop(std::move(flag))
{
    {
        std::lock_guard<std::mutex> lock(allMutex);
        all().push_back(this);
    }
    if (calledOff()) {
        ended = Ended::CalledOff;
        return;
    }
    thread_ = std::thread([this] { keep(); });
}

CupsWatch::~CupsWatch()
{
    {
        std::lock_guard<std::mutex> lock(allMutex);
        std::erase(all(), this);
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        closing_ = true;
        follow(-1);
    }
    changed.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void CupsWatch::callOff(const CupsConnection::StopFlag& flag)
{
    if (!flag)
        return;
    flag->store(true);
    std::lock_guard<std::mutex> lock(allMutex);
    for (CupsWatch* w : all()) {
        if (w->stop != flag)
            continue;
        std::lock_guard<std::mutex> own(w->mutex);
        w->endWith(Ended::CalledOff, true);
    }
}

void CupsWatch::endWith(Ended why, bool hangUp)
{
    if (ended == Ended::No)
        ended = why;
    cancel = 1;
    if (own_ >= 0)
        dropUnsent(own_);
    if (hangUp && own_ >= 0)
        shutdown(own_, SHUT_RDWR);
}

void CupsWatch::follow(int fd)
{
    if (fd >= 0 && own_ >= 0 && sameSocket(fd, own_))
        return;
    if (own_ >= 0)
        close(own_);
    own_ = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (own_ >= 0 && ended != Ended::No)
        shutdown(own_, SHUT_RDWR);
}

// Sleeps until the deadline, or until the connection moves it; met, the
// connection is hung up.
void CupsWatch::keep()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!closing_) {
        if (deadline == steady_clock::time_point::max()) {
            changed.wait(lock);
        } else if (changed.wait_until(lock, deadline) == std::cv_status::timeout
                   && steady_clock::now() >= deadline) {
            endWith(atDeadline, true);
            deadline = steady_clock::time_point::max();
        }
    }
}

} // namespace rt::os
