/*
 * Tests the rt::Object event model. PostEvent queues a handler that PostedQueue::drain or Yield
 * runs later in post order, while TriggerEvent runs it at once. A RuntimeError thrown in a handler
 * is recorded in runtimeErrors under the object's name. IsValid, ObjectRef and serial follow
 * object lifetime, so a queued event is dropped when its object is destroyed even if a new object
 * takes the same address.
 */
#include <gtest/gtest.h>

#include <new>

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
    // ue_two is posted while ue_one runs, so it queues behind the already queued ue_three.
    // UE_THREE matches ue_three despite the case.
    EXPECT_EQ(trace, (std::vector<std::string>{"one", "three", "two"}));
    ASSERT_EQ(rt::runtimeErrors().size(), 1u);
    EXPECT_EQ(rt::runtimeErrors()[0].object, "n_b");
    // The last handler to finish on a was ue_three, which returned 7.
    EXPECT_EQ(a.lastEventResult(), 7);
    // Triggering an event with no bound handler gives -1.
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
    // checked on a destroyed object throws rather than returning the pointer.
    EXPECT_THROW(rt::checked(o), rt::RuntimeError);
}

TEST(ObjectModel, AnEventPostedToAnObjectNeverRunsOnTheOneMadeInItsPlace)
{
    // The second object is made in the first one's storage, so it has its
    // address for certain.
    alignas(rt::Object) unsigned char storage[sizeof(rt::Object)];
    int ranOnFirst = 0, ranOnSecond = 0;
    auto* first = new (storage) rt::Object("n_first");
    first->bindEvent("ue_later", [&] { ++ranOnFirst; return 0; });
    first->PostEvent("ue_later");
    rt::ObjectRef ref(first);
    first->~Object();

    auto* second = new (storage) rt::Object("n_second");
    second->bindEvent("ue_later", [&] { ++ranOnSecond; return 0; });
    EXPECT_TRUE(rt::IsValid(second));
    EXPECT_EQ(ref.get(), nullptr);
    // first now points at the second object, whose serial is non-zero.
    EXPECT_NE(first->serial(), 0u);
    rt::PostedQueue::drain();
    EXPECT_EQ(ranOnFirst, 0);
    // The queued event belonged to the destroyed object. It runs on neither object, even though
    // the second has the same address and event name.
    EXPECT_EQ(ranOnSecond, 0);
    EXPECT_EQ(rt::ObjectRef(second).get(), second);
    second->~Object();
}

TEST(Values, ReadingANullAsAValueIsARuntimeError)
{
    rt::Nullable<rt::Long> none;
    const rt::Nullable<rt::String> noText;
    EXPECT_THROW(none.value(), rt::RuntimeError);
    EXPECT_THROW(noText.value(), rt::RuntimeError);
    rt::clearRuntimeErrors();
    rt::Object o("n_reader");
    // runHandler catches the error, records it, and returns the given fallback -5.
    EXPECT_EQ(rt::runHandler(&o, "ue_read", [&] { return none.value(); }, -5), -5);
    EXPECT_EQ(rt::runtimeErrors().size(), 1u);
    none = 3;
    EXPECT_EQ(none.value(), 3);
}

} // namespace

TEST(ObjectModel, YieldRunsWhatIsPendingAndSaysWhetherThereWasAnything)
{
    rt::Object a("n_a");
    int ran = 0;
    a.bindEvent("ue_later", [&] { ++ran; return 0; });
    // Empties anything left pending so the count starts from a clean queue.
    while (rt::Yield()) {
    }
    a.PostEvent("ue_later");
    EXPECT_EQ(ran, 0);
    while (rt::Yield()) {
    }
    EXPECT_EQ(ran, 1);
    // Yield reports false when nothing was pending.
    EXPECT_FALSE(rt::Yield());
}
