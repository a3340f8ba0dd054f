#pragma once
// What keeps a CUPS connection's bounds from outside its own thread: the
// time by which the part of the exchange going on (the request going out,
// or its answer coming in) must have moved its next stride of data, or come
// to its end, and the call-off of the thread that asks. The library tells
// of a silence only (a tick without data), so a scheduler that trickles
// faster than that is ended here, by a thread of the watch's own that shuts
// the connection down at the deadline; the library's read or write then
// fails at once. The first reason met is kept. Where the connection waits
// in a wait of its own, that wait looks at what moved and judges the
// deadline itself, and the watch leaves the deadline to it (OwnWait).
//
// The library may close the connection's socket and open another inside a
// call (after a refusal it settles, or to encrypt), perhaps under the same
// number, perhaps under another, while the old number goes to whatever the
// program opens next. So the watch never keeps a number: it holds a copy of
// the socket of its own, which no one else can close or reuse, and moves it
// on to each new socket as the thread that talks to the library sees one
// (follow). A shutdown of the copy shuts the connection's socket.
//
// Every function may be called from any thread; the watch locks its own
// state.
#include "os/cups_wait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace rt::os {

class CupsWatch {
public:
    using Clock = std::chrono::steady_clock;

    // The moment the part going on ends unless its next stride comes first,
    // and the reason it ends with then; none (Clock's end, CupsEnded::No)
    // between parts.
    struct Deadline {
        Clock::time_point at = Clock::time_point::max();
        CupsEnded reason = CupsEnded::No;
    };

    // Watches for a question asked under `stop` (none: never called off);
    // one already called off is ended at once and needs no thread.
    explicit CupsWatch(CupsStopFlag stop);
    ~CupsWatch();
    CupsWatch(const CupsWatch&) = delete;
    CupsWatch& operator=(const CupsWatch&) = delete;

    // Ends, hung up, the watches of every connection asked under `flag`.
    static void callOff(const CupsStopFlag& flag);

    // A part begins: its first stride is due by `deadline.at`.
    void startPart(Deadline deadline);
    // A stride came: the next is due by `at`, while a part goes on.
    void strideDue(Clock::time_point at);
    // The part ended: no deadline until the next one begins.
    void endPart();
    Deadline deadline() const;

    // While one lives, the connection waits in a wait of its own that wakes
    // at the deadline, looks at what moved and judges the deadline itself:
    // the watch leaves the deadline to it, so that data that moved before
    // the deadline is counted before the deadline is judged. Once the wait
    // is over, the watch keeps the deadline again.
    class OwnWait {
    public:
        explicit OwnWait(CupsWatch& watch);
        ~OwnWait();
        OwnWait(const OwnWait&) = delete;
        OwnWait& operator=(const OwnWait&) = delete;

    private:
        CupsWatch& watch_;
    };

    // How the exchange ended so far (CupsEnded::No: it goes on).
    CupsEnded ended() const;
    // The reason `why`, unless one was met before; `hangUp` shuts the
    // connection down, for a library waiting on it in another thread. What
    // is still in the socket's queue is dropped, not sent.
    void endWith(CupsEnded why, bool hangUp);
    // Whether the question this watch is for was called off.
    bool calledOff() const { return stop_ && stop_->load(); }

    // Makes the watch's copy one of the socket `fd` (none for -1) unless it
    // is one already; a socket that comes after the end was met is shut
    // down at once.
    void follow(int fd);

    // The library's own call-off of a connection being made (httpConnect2
    // reads it): set once the exchange ended.
    int* connectCancel() { return &cancel_; }

private:
    void keep();
    void endLocked(CupsEnded why, bool hangUp);
    void waitedOn(bool ownWait);

    const CupsStopFlag stop_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Deadline deadline_;
    bool ownWait_ = false;  // the connection judges the deadline itself (OwnWait)
    CupsEnded ended_ = CupsEnded::No;
    int cancel_ = 0;
    int own_ = -1;
    bool closing_ = false;
    std::thread thread_;
};

} // namespace rt::os
