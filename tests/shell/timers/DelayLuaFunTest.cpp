#include "shell/timers/DelayLuaFun.h"

#include "support/ShellFixture.h"

namespace {

struct CountingFunction : shell::ScriptFunction {
    int calls = 0;
    bool alive = true;
    bool IsAlive() const override { return alive; }
    void Dispose() override { alive = false; }
    void Call(const shell::ScriptValues&) override { ++calls; }
};

class CoolDown : public ShellFixture {
  protected:
    // Game time now: t seconds (frames of 0.05 s).
    void AdvanceTo(float t) {
        while (engine::Clock::Now() < t - 1e-4f)
            runtime.Frame(0.05f);
    }
};

}  // namespace

TEST_F(CoolDown, SharedCoolDownBoundaries) {
    // The first 0.2 seconds count as cooling down, before any click too.
    runtime.Frame(0.05f);
    EXPECT_TRUE(DelayLuaFun::IsInCountDown());
    AdvanceTo(1.0f);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
    auto fn = std::make_shared<CountingFunction>();
    DelayLuaFun first, second;
    first.luaFunc = fn;
    second.luaFunc = fn;
    first.Call({});
    second.Call({});  // the same frame: game time has not moved
    EXPECT_EQ(fn->calls, 1);
    AdvanceTo(1.15f);
    second.Call({});
    EXPECT_EQ(fn->calls, 1);
    AdvanceTo(1.2f);  // exactly 0.2 later: the shared cool-down is over
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
    second.Call({});
    EXPECT_EQ(fn->calls, 2);
    // Without the cool-down a wrapper always calls, and still restarts the shared one.
    DelayLuaFun free;
    free.luaFunc = fn;
    free.useCountDown = false;
    free.Call({});
    EXPECT_EQ(fn->calls, 3);
    EXPECT_TRUE(DelayLuaFun::IsInCountDown());
    // Time scale 0 holds a running cool-down.
    engine::Clock::SetTimeScale(0);
    runtime.Frames(20, 0.05f);
    EXPECT_TRUE(DelayLuaFun::IsInCountDown());
    engine::Clock::SetTimeScale(1);
}

TEST_F(CoolDown, AtExactlyTwoTenthsTheSharedCoolDownHasEndedButTheOwnHasNot) {
    auto fn = std::make_shared<CountingFunction>();
    DelayLuaFun wrapper;
    wrapper.luaFunc = fn;
    // Both start at game time 0.
    EXPECT_TRUE(DelayLuaFun::IsInCountDown());
    EXPECT_FALSE(wrapper.TryCallOwn({}));
    AdvanceTo(0.2f);
    ASSERT_EQ(engine::Clock::Now(), 0.2f);
    EXPECT_FALSE(DelayLuaFun::IsInCountDown());
    EXPECT_FALSE(wrapper.TryCallOwn({}));
    AdvanceTo(0.25f);
    EXPECT_TRUE(wrapper.TryCallOwn({}));
    EXPECT_EQ(fn->calls, 1);
    AdvanceTo(1.0f);
    EXPECT_TRUE(wrapper.TryCallOwn({}));
    EXPECT_EQ(fn->calls, 2);
    // A dead function is not called, but the time is recorded.
    fn->alive = false;
    AdvanceTo(1.5f);
    EXPECT_TRUE(wrapper.TryCallOwn({}));
    EXPECT_EQ(fn->calls, 2);
    EXPECT_FLOAT_EQ(wrapper.lastCallTime, 1.5f);
}

TEST_F(CoolDown, PoolRefusesASecondReleaseOfTheSameWrapper) {
    auto& pool = DelayLuaFun::Pool();
    const int32_t created = pool.CreatedCount();
    auto a = DelayLuaFun::Get();
    auto b = DelayLuaFun::Get();
    auto fn = std::make_shared<CountingFunction>();
    a->luaFunc = fn;
    a->useCountDown = false;
    EXPECT_TRUE(DelayLuaFun::Release(a));
    EXPECT_FALSE(fn->alive);  // the release disposed of the function
    EXPECT_TRUE(DelayLuaFun::Release(b));
    // a is not on top of the free stack, and still its second release is refused.
    EXPECT_FALSE(DelayLuaFun::Release(a));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Internal error. Trying to destroy object that is already released to pool."));
    auto c = DelayLuaFun::Get();
    auto d = DelayLuaFun::Get();
    EXPECT_EQ(c, b);
    EXPECT_EQ(d, a);
    EXPECT_NE(c, d);  // never one wrapper for two holders
    EXPECT_TRUE(d->useCountDown);
    EXPECT_EQ(d->luaFunc, nullptr);
    EXPECT_EQ(pool.CreatedCount() - created, 2);
    EXPECT_EQ(pool.ActiveCount() - created, 2);
}

TEST_F(CoolDown, SharedListsComeBackEmpty) {
    auto list = SharedListPool<int>::Get();
    list->push_back(3);
    SharedListPool<int>::Release(list);
    auto again = SharedListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    SharedListPool<int>::Release(again);
}
