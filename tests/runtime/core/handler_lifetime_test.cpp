// An event handler may destroy its own object: a drawn button whose click
// closes its window goes with the window while its click still runs.
#include <gtest/gtest.h>

#include <new>

#include "core/object.h"

namespace {

// The handler destroys its object and another one is made in its place at
// once; nothing of the finished event may land in the newcomer.
TEST(HandlerLifetime, AHandlerThatDestroysItsObjectLeavesThatPlaceAlone)
{
    alignas(rt::Object) unsigned char storage[sizeof(rt::Object)];
    auto* button = new (storage) rt::Object("cb_ok");
    rt::Object* newcomer = nullptr;
    int ran = 0;
    button->bindEvent("clicked", [&] {
        ++ran;
        button->~Object();
        newcomer = new (storage) rt::Object("n_newcomer");
        return rt::Long(7);
    });

    button->PostEvent("clicked");
    rt::PostedQueue::drain();
    ASSERT_EQ(ran, 1);
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(newcomer->ClassName(), "n_newcomer");
    EXPECT_EQ(newcomer->lastEventResult(), 0);

    // Triggered at once, the same.
    newcomer->bindEvent("clicked", [&] {
        ++ran;
        newcomer->~Object();
        newcomer = new (storage) rt::Object("n_third");
        return rt::Long(9);
    });
    EXPECT_EQ(newcomer->TriggerEvent("clicked"), 1);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(newcomer->ClassName(), "n_third");
    EXPECT_EQ(newcomer->lastEventResult(), 0);
    newcomer->~Object();
}

} // namespace
