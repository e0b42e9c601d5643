/*
 * Turns every third fixed step into a logic frame and hands each due tick to the callback before
 * dropping it.
 */
#include "device/timers/TickTimerModuleBase.h"

uint64_t TickTimerModuleBase::AddTimePoint(uint64_t tick) {
    dueTicks.insert(tick);
    return tick;
}

void TickTimerModuleBase::FireDueTicks(uint64_t frame) {
    for (;;) {
        auto due = dueTicks.begin();
        while (due != dueTicks.end() && *due > frame)
            ++due;
        if (due == dueTicks.end()) return;
        const uint64_t tick = *due;
        if (auto& callback = ITickTimerModule::TimerCallBack()) callback(static_cast<double>(tick), isScalable);
        // Erased by value, because the callback may have changed the set and ended the iterator.
        dueTicks.erase(tick);
    }
}

void TickTimerModuleBase::Step(uint64_t step) {
    if (step - lastStep < TickInterval) return;
    lastStep += TickInterval;
    logicFrame = static_cast<int32_t>(static_cast<uint32_t>(logicFrame) + 1u);
    FireDueTicks(static_cast<uint64_t>(static_cast<int64_t>(logicFrame)));
}
