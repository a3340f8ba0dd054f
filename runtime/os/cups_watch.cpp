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

CupsWatch::CupsWatch(CupsStopFlag flag) : stop_(std::move(flag))
{
    {
        std::lock_guard<std::mutex> lock(allMutex);
        all().push_back(this);
    }
    if (calledOff()) {
        ended_ = CupsEnded::CalledOff;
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
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    follow(-1);
}

void CupsWatch::callOff(const CupsStopFlag& flag)
{
    if (!flag)
        return;
    flag->store(true);
    std::lock_guard<std::mutex> lock(allMutex);
    for (CupsWatch* w : all())
        if (w->stop_ == flag)
            w->endWith(CupsEnded::CalledOff, true);
}

void CupsWatch::startPart(Deadline deadline)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        deadline_ = deadline;
    }
    changed_.notify_all();
}

void CupsWatch::strideDue(Clock::time_point at)
{
    // A later deadline only: the thread sleeps on until it, no need to wake it.
    std::lock_guard<std::mutex> lock(mutex_);
    if (deadline_.at != Clock::time_point::max())
        deadline_.at = at;
}

void CupsWatch::endPart()
{
    std::lock_guard<std::mutex> lock(mutex_);
    deadline_ = Deadline();
}

CupsWatch::OwnWait::OwnWait(CupsWatch& watch) : watch_(watch) { watch_.waitedOn(true); }

CupsWatch::OwnWait::~OwnWait() { watch_.waitedOn(false); }

void CupsWatch::waitedOn(bool ownWait)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ownWait_ = ownWait;
    }
    changed_.notify_all();
}

CupsWatch::Deadline CupsWatch::deadline() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return deadline_;
}

CupsEnded CupsWatch::ended() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}

void CupsWatch::endWith(CupsEnded why, bool hangUp)
{
    std::lock_guard<std::mutex> lock(mutex_);
    endLocked(why, hangUp);
}

void CupsWatch::endLocked(CupsEnded why, bool hangUp)
{
    if (ended_ == CupsEnded::No)
        ended_ = why;
    cancel_ = 1;
    if (own_ >= 0)
        dropUnsent(own_);
    if (hangUp && own_ >= 0)
        shutdown(own_, SHUT_RDWR);
}

void CupsWatch::follow(int fd)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd >= 0 && own_ >= 0 && sameSocket(fd, own_))
        return;
    if (own_ >= 0)
        close(own_);
    own_ = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (own_ >= 0 && ended_ != CupsEnded::No)
        shutdown(own_, SHUT_RDWR);
}

// Sleeps until the deadline, or until the connection moves it; met, the
// connection is hung up. While the connection judges the deadline in a wait
// of its own, it sleeps until that wait is over.
void CupsWatch::keep()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!closing_) {
        if (deadline_.at == Clock::time_point::max() || ownWait_) {
            changed_.wait(lock);
        } else if (changed_.wait_until(lock, deadline_.at) == std::cv_status::timeout && !ownWait_
                   && Clock::now() >= deadline_.at) {
            endLocked(deadline_.reason, true);
            deadline_ = Deadline();
        }
    }
}

} // namespace rt::os
