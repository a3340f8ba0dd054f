#pragma once
// What a CUPS connection shares with the parts that keep its waits, the
// watch of its bounds and the lookup of the scheduler's name: how an
// exchange ended, the flag that calls a thread's questions off, and the tick
// after which a wait looks again.
#include <atomic>
#include <chrono>
#include <memory>

namespace rt::os {

// How the last exchange with the scheduler ended, when it failed.
enum class CupsEnded {
    No,          // it did not fail (or the scheduler refused in words)
    Silent,      // no data moved for longer than the silence's bound
    SlowAnswer,  // the answer fell below the least pace or passed its limit
    SlowSend,    // the request and document fell below the least pace going out
    Closed,      // the scheduler closed the connection without answering
    CalledOff,   // the program stopped waiting
};

// Set, it calls off every question asked under it (CupsConnection::askUnder).
using CupsStopFlag = std::shared_ptr<std::atomic<bool>>;

// The longest a wait goes without looking whether it may go on: the
// library's waits ask the connection after this long without data, a
// request's queue that nothing wakes for is looked at this often, and the
// lookup of a name looks this often whether its question was called off.
constexpr std::chrono::milliseconds kCupsTick{100};

} // namespace rt::os
