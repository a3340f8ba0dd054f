/*
 * Runs repeating timers either on Qt's QTimer or, while any ManualTime object lives, on one shared
 * hand-driven clock. The Manual record counts ManualTime users, holds the manual time and keeps
 * manual timers by id. RepeatingTimer::start picks the mode when it is called, so a timer started
 * earlier stays on real time. advance runs the due manual timers in order, then sets the time to
 * the target.
 */
#include "core/clock.h"

#include <QTimer>

#include <map>

namespace rt::clock {

namespace {

struct ManualTimer {
    long long interval;
    long long due;
    std::function<void()> tick;
};

struct Manual {
    int users = 0;
    long long now = 0;
    // Ids start at 1 so that 0 in manualId_ can mean no manual timer.
    int nextId = 1;
    std::map<int, ManualTimer> timers;
};

Manual& manual()
{
    static Manual m;
    return m;
}

} // namespace

ManualTime::ManualTime() { ++manual().users; }
ManualTime::~ManualTime() { --manual().users; }

bool isManual() { return manual().users > 0; }

void advance(int ms)
{
    Manual& m = manual();
    // A step of zero or less runs only the timers already due at the current time.
    const long long target = m.now + (ms > 0 ? ms : 0);
    while (true) {
        // The timer due first (the earlier started on a tie); a tick may
        // start or stop timers, so the search starts afresh every time.
        auto next = m.timers.end();
        for (auto it = m.timers.begin(); it != m.timers.end(); ++it)
            if (it->second.due <= target && (next == m.timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m.timers.end())
            break;
        m.now = next->second.due;
        next->second.due += next->second.interval;
        // The tick is copied before the call because the tick may stop its own timer, which erases
        // this map entry.
        std::function<void()> tick = next->second.tick;
        tick();
    }
    m.now = target;
}

RepeatingTimer::RepeatingTimer(std::function<void()> tick) : tick_(std::move(tick)) {}

RepeatingTimer::~RepeatingTimer() { stop(); }

void RepeatingTimer::start(int intervalMs)
{
    stop();
    // An interval of zero or less becomes 1 ms.
    const long long interval = intervalMs > 0 ? intervalMs : 1;
    if (isManual()) {
        Manual& m = manual();
        manualId_ = m.nextId++;
        m.timers[manualId_] = ManualTimer{interval, m.now + interval, tick_};
        return;
    }
    if (!real_) {
        real_ = std::make_unique<QTimer>();
        QObject::connect(real_.get(), &QTimer::timeout, [tick = tick_] { tick(); });
    }
    real_->start(int(interval));
}

void RepeatingTimer::stop()
{
    if (real_)
        real_->stop();
    if (manualId_) {
        manual().timers.erase(manualId_);
        manualId_ = 0;
    }
}

bool RepeatingTimer::isActive() const
{
    return manualId_ != 0 || (real_ && real_->isActive());
}

} // namespace rt::clock
