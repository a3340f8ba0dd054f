#pragma once
// The time the runtime's timers run on: the event loop's real time, unless a
// test takes the clock by hand (ManualTime). Then no timer comes due until
// `advance` moves the time on, and the timers that come due on the way run
// in their order, without waiting.
#include <functional>
#include <memory>

class QTimer;

namespace rt::clock {

// Manual time for as long as the object lives (timers started meanwhile run
// on it).
class ManualTime {
public:
    ManualTime();
    ~ManualTime();
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;
};

bool isManual();
// Moves manual time on by `ms` milliseconds.
void advance(int ms);

// A timer that runs `tick` every interval until stopped.
class RepeatingTimer {
public:
    explicit RepeatingTimer(std::function<void()> tick);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    void start(int intervalMs);
    void stop();
    // Started and not stopped since (a one-shot use stops it in its tick).
    bool isActive() const;

private:
    std::function<void()> tick_;
    std::unique_ptr<QTimer> real_;
    int manualId_ = 0;
};

} // namespace rt::clock
