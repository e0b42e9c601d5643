#pragma once
#include <cstdint>
#include <functional>
#include <set>

#include "shell/game/GameModule.h"

// A logic-frame counter over one of the game manager's fixed-step clocks: a logic frame every
// three steps (0.05 s). The native side keeps only the due logic-frame numbers; the scripts keep
// what is to happen at each, so one class-wide callback (frame, isScalable) is all that crosses
// into them. Due frames are kept as signed numbers in order, so a frame in the past (a negative
// one included) is due at once and each pass pops the earliest first.
class TickTimerModuleBase : public GameModule, public ITickTimerModule {
  public:
    static constexpr uint64_t TickInterval = 3;

    explicit TickTimerModuleBase(bool scalable) : isScalable(scalable) {}

    // Adds a due frame (once; a second add of the same frame does nothing) and returns it.
    int64_t AddTimePoint(int64_t tick);
    // Drops every due frame; the counter stays.
    void Clear() { dueTicks.clear(); }
    // The class-wide callback; an empty one clears it.
    static void SetTimerCallback(std::function<void(double, bool)> callback);
    // Announces and removes, earliest first, every due frame not later than frame; a frame the
    // callback adds that is already due is announced in the same pass. A callback that throws is
    // logged and the pass goes on; without a callback the due frames are dropped unannounced.
    void FireDueTicks(int64_t frame);

    bool IsScalable() const { return isScalable; }
    size_t PendingCount() const { return dueTicks.size(); }

    // ITickTimerModule.
    int32_t LogicFrame() const override { return logicFrame; }
    void AddTick(int32_t tick) override { AddTimePoint(tick); }
    void DropPendingTicks() override { Clear(); }

  protected:
    // One fixed step of the module's clock (steps numbered from 1 by the game manager).
    void Step(uint64_t step);

  private:
    std::set<int64_t> dueTicks;
    const bool isScalable;
    uint64_t lastStep = 0;
    int32_t logicFrame = 0;
};

// "NormalScriptTimer": logic frames on real time.
class UnscaledTickTimer : public TickTimerModuleBase {
  public:
    UnscaledTickTimer() : TickTimerModuleBase(false) {}
    void OnUnscaledFixedUpdate(uint64_t step) override { Step(step); }
};

// "ScalableScriptTimer": logic frames on game time, so battle timings follow the game speed.
class ScaledTickTimer : public TickTimerModuleBase {
  public:
    ScaledTickTimer() : TickTimerModuleBase(true) {}
    void OnScaledFixedUpdate(uint64_t step) override { Step(step); }
};
