/*
 * Pins down the order in which listeners run and what removing them does. Stored listeners run
 * before those added in code, and an invoke works through the list as it stood when it began.
 * Listeners added in code are found again by key, and an exception thrown by one leaves the invoke
 * at once.
 */
#include <gtest/gtest.h>

#include "engine/base/Event.h"
#include "engine/world/SceneObject.h"
#include "support/TestRuntime.h"

using namespace engine;

TEST(Event, StoredThenCodeListenersOverASnapshot) {
    testing_support::TestRuntime rt;
    std::vector<std::string> calls;
    Event<int> e;
    SceneObject* target = SceneObject::Create("target");
    e.AddStored({Handle<Object>(target),
                 "OnValue",
                 [&](Object&, int v) { calls.push_back("stored " + std::to_string(v)); },
                 {},
                 {}});
    // Captured by reference and filled in after the first Add, so the listener holds the real key
    // by the time Invoke runs it.
    ListenerKey second;
    e.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Remove(second);  // counts from the next invoke
        e.Add([&](int) { calls.push_back("added during invoke"); });
    });
    second = e.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"stored 1", "first 1", "second 1"}));

    calls.clear();
    e.RemoveAllListeners();
    rt.DestroyNow(target);
    e.Invoke(2);
    EXPECT_TRUE(calls.empty()) << "code listeners removed; the stored one's target is dead";
    EXPECT_EQ(e.StoredListeners().size(), 1u) << "removing code listeners leaves the stored ones";
}

TEST(Event, RemoveTakesTheLastEqualListener) {
    std::string out;
    Delegate<void(const std::string&)> d;
    ListenerKey a{&out, 1}, b{&out, 2};
    // Two listeners share key a. Remove(a) drops the later one, "A", so the call gives "a!b!" and
    // not "b!A!".
    d.Add([&](const std::string& s) { out += "a" + s; }, a);
    d.Add([&](const std::string& s) { out += "b" + s; }, b);
    d.Add([&](const std::string& s) { out += "A" + s; }, a);
    EXPECT_TRUE(d.Remove(a));
    d("!");
    EXPECT_EQ(out, "a!b!");
    EXPECT_FALSE(d.Remove(ListenerKey{&out, 9}));
}

TEST(Event, AThrowingListenerEndsTheInvoke) {
    Event<> e;
    int after = 0;
    e.Add([] { throw std::runtime_error("listener failed"); });
    e.Add([&] { ++after; });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}
