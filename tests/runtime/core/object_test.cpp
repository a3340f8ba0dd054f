#include <gtest/gtest.h>

#include "core/object.h"

namespace {

TEST(ObjectModel, PostedEventsRunInOrderAfterTheCurrentOneAndAnErrorEndsOnlyItsHandler)
{
    rt::Object a("n_a"), b("n_b");
    std::vector<std::string> trace;
    a.bindEvent("ue_one", [&] { trace.push_back("one"); b.PostEvent("ue_two"); return 0; });
    b.bindEvent("ue_two", [&] { trace.push_back("two"); throw rt::RuntimeError("boom"); return 0; });
    a.bindEvent("ue_three", [&] { trace.push_back("three"); return 7; });

    rt::clearRuntimeErrors();
    a.PostEvent("ue_one");
    a.PostEvent("UE_THREE");
    EXPECT_TRUE(trace.empty());
    rt::PostedQueue::drain();
    EXPECT_EQ(trace, (std::vector<std::string>{"one", "three", "two"}));
    ASSERT_EQ(rt::runtimeErrors().size(), 1u);
    EXPECT_EQ(rt::runtimeErrors()[0].object, "n_b");
    EXPECT_EQ(a.lastEventResult(), 7);
    EXPECT_EQ(a.TriggerEvent("ue_missing"), -1);
}

TEST(ObjectModel, ValidityFollowsLifetime)
{
    auto* o = new rt::Object("w_test", "window");
    EXPECT_TRUE(rt::IsValid(o));
    EXPECT_EQ(o->AncestorName(), "window");
    delete o;
    EXPECT_FALSE(rt::IsValid(o));
    EXPECT_FALSE(rt::IsValid(nullptr));
    EXPECT_THROW(rt::checked(o), rt::RuntimeError);
}

} // namespace

TEST(ObjectModel, YieldRunsWhatIsPendingAndSaysWhetherThereWasAnything)
{
    rt::Object a("n_a");
    int ran = 0;
    a.bindEvent("ue_later", [&] { ++ran; return 0; });
    while (rt::Yield()) {
    }
    a.PostEvent("ue_later");
    EXPECT_EQ(ran, 0);
    while (rt::Yield()) {
    }
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(rt::Yield());
}
