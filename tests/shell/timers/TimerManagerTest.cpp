#include "shell/timers/TimerManager.h"

#include <functional>

#include "support/ShellFixture.h"

using ClientFramework::TimerManager;

namespace {

// A target whose tick runs a step of the test.
struct Target : engine::Component, ITimerTarget {
    std::function<void()> onTick;
    int ticks = 0;
    void OnTimerTick() override {
        ++ticks;
        if (onTick) onTick();
    }
};

class TimerManagerTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        manager = engine::SceneObject::Create("GameManager")->Add<TimerManager>();
    }
    std::shared_ptr<TimerEvent> Event(const std::string& name, Target** target = nullptr) {
        auto* t = engine::SceneObject::Create(name)->Add<Target>();
        if (target) *target = t;
        return std::make_shared<TimerEvent>(name, t);
    }
    TimerManager* manager = nullptr;
};

}  // namespace

TEST_F(TimerManagerTest, SweepsRunAtOnceThenEverySecondOfGameTime) {
    Target* t = nullptr;
    auto e = Event("a", &t);
    manager->AddTimerEvent(e);
    runtime.Frame(0.5f);  // started in this frame; the first sweep is due at once, in the next
    EXPECT_EQ(e->ticks, 0);
    EXPECT_EQ(manager->Interval(), 1.0f);
    runtime.Frame(0.5f);
    EXPECT_EQ(e->ticks, 1);
    runtime.Frames(2, 0.5f);  // a second later
    EXPECT_EQ(e->ticks, 2);
    engine::Clock::SetTimeScale(0);
    runtime.Frames(10, 0.5f);
    EXPECT_EQ(e->ticks, 2);  // no game time, no sweeps
    engine::Clock::SetTimeScale(1);
    manager->StopTimer();
    runtime.Frames(6, 0.5f);
    EXPECT_EQ(e->ticks, 2);
    manager->StartTimer(0.25f);
    runtime.Frames(4, 0.25f);
    EXPECT_EQ(e->ticks, 6);
    EXPECT_EQ(t->ticks, 6);
}

TEST_F(TimerManagerTest, MarksTakeEffectWithinTheSweep) {
    Target *ta = nullptr, *tb = nullptr, *tc = nullptr;
    auto a = Event("a", &ta);
    auto b = Event("b", &tb);
    auto c = Event("c", &tc);
    auto late = Event("late");
    std::vector<std::string> order;
    ta->onTick = [&] {
        order.push_back("a");
        manager->RemoveTimerEvent(b);  // removed before the walk reaches it: skipped, then dropped
        manager->AddTimerEvent(late);  // appended: called in this sweep, after the others
    };
    tb->onTick = [&] { order.push_back("b"); };
    tc->onTick = [&] {
        order.push_back("c");
        manager->StopTimerEvent(c);
    };
    for (auto& e : {a, b, c})
        manager->AddTimerEvent(e);
    manager->AddTimerEvent(a);  // already listed: nothing
    manager->TickTimerEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(late->ticks, 1);
    EXPECT_EQ(b->ticks, 0);
    EXPECT_FALSE(manager->Contains(b));
    EXPECT_TRUE(manager->Contains(c));  // stopped, still listed, never called again
    EXPECT_EQ(manager->Count(), 3u);
    ta->onTick = nullptr;
    manager->TickTimerEvents();
    EXPECT_EQ(c->ticks, 1);
    EXPECT_EQ(a->ticks, 2);
    // Resume clears the removed mark only.
    manager->ResumeTimerEvent(c);
    manager->TickTimerEvents();
    EXPECT_EQ(c->ticks, 1);
    manager->RemoveTimerEvent(a);
    manager->ResumeTimerEvent(a);
    manager->TickTimerEvents();
    EXPECT_EQ(a->ticks, 4);
    EXPECT_TRUE(manager->Contains(a));
    // A stopped event that is removed leaves the list at the next sweep.
    manager->RemoveTimerEvent(c);
    manager->TickTimerEvents();
    EXPECT_FALSE(manager->Contains(c));
    // None, and events not in the list, are ignored.
    manager->AddTimerEvent(nullptr);
    manager->StopTimerEvent(b);
    manager->ResumeTimerEvent(nullptr);
    EXPECT_FALSE(b->stopped);
}

TEST_F(TimerManagerTest, TickAResumedEventFromInsideATick) {
    Target *ta = nullptr, *tb = nullptr;
    auto a = Event("a", &ta);
    auto b = Event("b", &tb);
    manager->AddTimerEvent(a);
    manager->AddTimerEvent(b);
    manager->RemoveTimerEvent(b);
    ta->onTick = [&] { manager->ResumeTimerEvent(b); };  // before the walk reaches b
    manager->TickTimerEvents();
    EXPECT_EQ(b->ticks, 1);
    EXPECT_TRUE(manager->Contains(b));
    // A destroyed target is not called.
    runtime.DestroyNow(&ta->Owner());
    manager->TickTimerEvents();
    EXPECT_EQ(b->ticks, 2);
}
