#pragma once
// What keeps a CUPS connection's bounds from outside its own thread: the
// time by which the part of the exchange going on (the request going out,
// or its answer coming in) must have moved its next stride of data, or come
// to its end, and the call-off of the thread that asks. The library tells
// of a silence only (a tick without data), so a scheduler that trickles
// faster than that is ended here, by a thread of the watch's own that shuts
// the connection down at the deadline; the library's read or write then
// fails at once. The first reason met is kept.
//
// The library may close the connection's socket and open another inside a
// call (after a refusal it settles, or to encrypt), perhaps under the same
// number, perhaps under another, while the old number goes to whatever the
// program opens next. So the watch never keeps a number: it holds a copy of
// the socket of its own (`own`), which no one else can close or reuse, and
// moves it on to each new socket as the thread that talks to the library
// sees one (follow). A shutdown of the copy shuts the connection's socket.
//
// Its fields are the connection's to set, under `mutex`.
#include "os/cups_connection.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace rt::os {

struct CupsWatch {
    using Ended = CupsConnection::Ended;

    // Watches for a question asked under `stop` (none: never called off);
    // one already called off is ended at once and needs no thread.
    explicit CupsWatch(CupsConnection::StopFlag stop);
    ~CupsWatch();
    CupsWatch(const CupsWatch&) = delete;
    CupsWatch& operator=(const CupsWatch&) = delete;

    // Ends, hung up, the watches of every connection asked under `flag`.
    static void callOff(const CupsConnection::StopFlag& flag);

    // The reason `why`, unless one was met before; `hangUp` shuts the
    // connection down, for a library waiting on it in another thread. What
    // is still in the socket's queue is dropped, not sent.
    void endWith(Ended why, bool hangUp);
    // Whether the question this watch is for was called off.
    bool calledOff() const { return stop && stop->load(); }
    // Makes `own` a copy of the socket `fd` (none for -1) unless it is one
    // already; a socket that comes after the end was met is shut down at
    // once.
    void follow(int fd);

    std::mutex mutex;
    std::condition_variable changed;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    Ended atDeadline = Ended::No;
    Ended ended = Ended::No;
    int cancel = 0;  // the library's own call-off of a connection being made
    CupsConnection::StopFlag stop;

private:
    void keep();

    int own_ = -1;
    bool closing_ = false;
    std::thread thread_;
};

} // namespace rt::os
