#pragma once
#include <cstdint>
#include <set>

#include "shell/game/GameModule.h"

// The two tick-timer game modules' common part: logic frames of three fixed steps, and the set of
// logic frames the scripts asked to hear of. The scripts keep what happens at each frame; the one
// class-wide callback (ITickTimerModule::TimerCallBack) carries the frame number and whether it is
// the game-time timer's.
class TickTimerModuleBase : public GameModule, public ITickTimerModule {
  public:
    // Fixed steps (of 1/60 s) in a logic frame.
    static constexpr uint64_t TickInterval = 3;

    // Holds the tick once (a tick held already stays one) and gives it back.
    uint64_t AddTimePoint(uint64_t tick);
    // Empties the set; the logic frame stays.
    void Clear() { dueTicks.clear(); }
    // Announces and drops every held tick not later than the frame, one at a time: a callback
    // may add ticks, and one already due is announced in the same pass.
    void FireDueTicks(uint64_t frame);

    int32_t LogicFrame() const override { return logicFrame; }
    // The shell's 32-bit tick, widened with its sign.
    void AddTick(int32_t tick) override { AddTimePoint(static_cast<uint64_t>(static_cast<int64_t>(tick))); }
    void DropPendingTicks() override { Clear(); }

    const std::set<uint64_t>& DueTicks() const { return dueTicks; }

  protected:
    explicit TickTimerModuleBase(bool isScalable) : isScalable(isScalable) {}
    // One fixed step of the timer's clock: a logic frame every TickInterval steps.
    void Step(uint64_t step);

  private:
    std::set<uint64_t> dueTicks;
    const bool isScalable;
    uint64_t lastStep = 0;
    int32_t logicFrame = 0;
};
