#pragma once
#include <memory>

#include "shell/ScriptValue.h"
#include "shell/timers/StackPool.h"

// Wraps a script function that a control calls on a click, with two cool-downs of 0.2 seconds of
// game time: one shared by every throttled click of the client (and by scripts), and one of the
// wrapper itself. The class-wide test is strict less-than, the wrapper's own strict greater-than:
// at exactly 0.2 seconds the shared cool-down has ended but the wrapper's has not.
class DelayLuaFun {
  public:
    static constexpr float countDownSeconds = 0.2f;

    std::shared_ptr<shell::ScriptFunction> luaFunc;
    bool useCountDown = true;
    float lastCallTime = 0;  // game time of this wrapper's last TryCallOwn call

    // The class-wide cool-down.
    static void SetNow();
    static void ClearTime();
    static bool IsInCountDown();
    static float LastClickTime() { return lastClickTime_; }

    // A wrapper from the pool (new when the pool is empty): no function, useCountDown on.
    static std::shared_ptr<DelayLuaFun> Get();
    // Gives a wrapper back: its function is disposed, useCountDown is set again. A wrapper already
    // in the pool is refused (logged).
    static bool Release(const std::shared_ptr<DelayLuaFun>& wrapper);
    static StackPool<DelayLuaFun>& Pool();

    bool CanCall() const;
    // When CanCall: calls the function (if alive) with the values, then restarts the class-wide
    // cool-down. A script error passes to the caller and leaves the cool-down as it was.
    void Call(const shell::ScriptValues& args);
    bool CanCallOwn() const;
    // When CanCallOwn: calls the function (if alive), records the time, and answers true.
    bool TryCallOwn(const shell::ScriptValues& args);

    static void ResetForPool(DelayLuaFun& wrapper);

  private:
    inline static float lastClickTime_ = 0;
};
