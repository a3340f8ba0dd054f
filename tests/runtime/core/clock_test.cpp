/*
 * Tests for rt::clock repeating timers. In the first test, a ManualTime object is in place, so
 * rt::clock::advance moves time by hand and due ticks fire in order. The second test runs its
 * checks twice, once on real time and once with a ManualTime, to show that isActive follows start,
 * restart and stop either way.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"

TEST(Clock, ManualTimeRunsWhatComesDueInOrderAndStopsWhenTold)
{
    rt::clock::ManualTime manual;
    std::vector<std::string> ticks;
    int fastTicks = 0;
    rt::clock::RepeatingTimer slow([&] { ticks.push_back("slow"); });
    rt::clock::RepeatingTimer fast([&] {
        ticks.push_back("fast");
        if (++fastTicks == 3)
            fast.stop(); // a timer may stop itself from its own tick
    });
    fast.start(100);
    slow.start(250);
    // At 99 the 100 period has not yet elapsed, so nothing may have ticked.
    rt::clock::advance(99);
    EXPECT_TRUE(ticks.empty());
    rt::clock::advance(500);
    // Clock time goes to 599. Fast ticks at 100 and 200, slow at 250, and fast at 300 is its third
    // tick, so it stops itself. Slow ticks again at 500.
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast", "fast", "slow", "fast", "slow"}));
    EXPECT_FALSE(fast.isActive());
    EXPECT_TRUE(slow.isActive());
    slow.stop();
    rt::clock::advance(1000);
    // Once both timers are stopped, further time adds no ticks.
    EXPECT_EQ(ticks.size(), 5u);
}

TEST(Clock, ATimerIsActiveFromItsStartUntilItStops)
{
    for (bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "manual time" : "real time");
        std::optional<rt::clock::ManualTime> manual;
        if (byHand)
            manual.emplace();
        rt::clock::RepeatingTimer timer([] {});
        EXPECT_FALSE(timer.isActive());
        timer.start(60000);
        EXPECT_TRUE(timer.isActive());
        timer.start(60000); // a restart
        EXPECT_TRUE(timer.isActive());
        timer.stop();
        EXPECT_FALSE(timer.isActive());
    }
}
