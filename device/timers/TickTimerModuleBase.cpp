#include "device/timers/TickTimerModuleBase.h"

#include <exception>
#include <functional>
#include <string>

#include "engine/base/Log.h"

int64_t TickTimerModuleBase::AddTimePoint(int64_t tick) {
    dueTicks.insert(tick);
    return tick;
}

void TickTimerModuleBase::FireDueTicks(int64_t frame) {
    while (!dueTicks.empty()) {
        auto first = dueTicks.begin();
        const int64_t tick = *first;
        if (tick > frame) return;
        dueTicks.erase(first);
        // Held while it runs: the callback may replace itself.
        std::function<void(double, bool)> callback = ITickTimerModule::TimerCallBack();
        if (!callback) continue;
        try {
            callback(static_cast<double>(tick), isScalable);
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("[TickTimer]the timer callback failed: ") + e.what());
        }
    }
}

void TickTimerModuleBase::Step(uint64_t step) {
    if (step - lastStep < TickInterval) return;
    lastStep += TickInterval;
    logicFrame = static_cast<int32_t>(static_cast<uint32_t>(logicFrame) + 1u);
    FireDueTicks(logicFrame);
}
