/*
 * Implements the click throttle around a script function and the pool that recycles its wrappers.
 * Call uses the static click time, TryCallOwn the wrapper's own time.
 */
#include "shell/timers/DelayLuaFun.h"

#include "engine/base/StaticState.h"
#include "engine/world/Clock.h"

void DelayLuaFun::SetNow() {
    lastClickTime_ = engine::Clock::Now();
}

void DelayLuaFun::ClearTime() {
    lastClickTime_ = 0;
}

// A cleared time counts as a click at game time 0, so the cool-down then holds until 0.2.
bool DelayLuaFun::IsInCountDown() {
    return engine::Clock::Now() - lastClickTime_ < countDownSeconds;
}

StackPool<DelayLuaFun>& DelayLuaFun::Pool() {
    static StackPool<DelayLuaFun> pool({}, &DelayLuaFun::ResetForPool);
    return pool;
}

std::shared_ptr<DelayLuaFun> DelayLuaFun::Get() {
    return Pool().Get();
}

bool DelayLuaFun::Release(const std::shared_ptr<DelayLuaFun>& wrapper) {
    return Pool().Release(wrapper);
}

void DelayLuaFun::ResetForPool(DelayLuaFun& wrapper) {
    // Dispose comes before reset, while the pointer is still held; the IsAlive test skips a
    // function already disposed.
    if (wrapper.luaFunc && wrapper.luaFunc->IsAlive()) wrapper.luaFunc->Dispose();
    wrapper.luaFunc.reset();
    wrapper.useCountDown = true;
}

bool DelayLuaFun::CanCall() const {
    return !useCountDown || !IsInCountDown();
}

void DelayLuaFun::Call(const shell::ScriptValues& args) {
    if (!CanCall()) return;
    if (luaFunc && luaFunc->IsAlive()) luaFunc->Call(args);
    // Runs even without a live function or with useCountDown off, so this call still holds back
    // other throttled wrappers.
    SetNow();
}

bool DelayLuaFun::CanCallOwn() const {
    return !useCountDown || engine::Clock::Now() - lastCallTime > countDownSeconds;
}

bool DelayLuaFun::TryCallOwn(const shell::ScriptValues& args) {
    if (!CanCallOwn()) return false;
    if (luaFunc && luaFunc->IsAlive()) luaFunc->Call(args);
    lastCallTime = engine::Clock::Now();
    // True means the cool-down let the call through, not that a live function ran.
    return true;
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kDelayLuaFunRegistered =
    engine::StaticState::Register("DelayLuaFun", [] { DelayLuaFun::ClearTime(); });
}  // namespace
