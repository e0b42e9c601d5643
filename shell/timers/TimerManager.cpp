/*
 * Schedules a repeating sweep that calls the live events in order and then settles the marks left
 * by removing and stopping. The map decides what is listed; the vector holds only the order of
 * calls.
 */
#include "shell/timers/TimerManager.h"

#include <algorithm>

namespace ClientFramework {

void TimerManager::StartTimer(float seconds) {
    interval = seconds;
    // Cancelled first, so starting again replaces the running sweep instead of adding a second
    // one.
    CancelCalls(kSweepName);
    CallRepeating(
        kSweepName, [this] { TickTimerEvents(); }, 0.0f, interval);
}

void TimerManager::StopTimer() {
    CancelCalls(kSweepName);
}

bool TimerManager::Contains(const std::shared_ptr<TimerEvent>& event) const {
    return event && Listed(event.get());
}

void TimerManager::AddTimerEvent(const std::shared_ptr<TimerEvent>& event) {
    if (!event || Listed(event.get())) return;
    members_.emplace(event.get(), event);
    live_.push_back(event);
}

void TimerManager::RemoveTimerEvent(const std::shared_ptr<TimerEvent>& event) {
    if (!Contains(event)) return;
    event->removed = true;
    marked_.push_back(event);
}

void TimerManager::StopTimerEvent(const std::shared_ptr<TimerEvent>& event) {
    if (!Contains(event)) return;
    event->stopped = true;
    compact_ = true;
}

void TimerManager::ResumeTimerEvent(const std::shared_ptr<TimerEvent>& event) {
    if (Contains(event)) event->removed = false;
}

void TimerManager::TickTimerEvents() {
    if (members_.empty()) return;
    // The count is read before every step, so events appended by a target are called in this sweep.
    for (size_t i = 0; i < live_.size(); ++i) {
        std::shared_ptr<TimerEvent> event = live_[i];
        if (event->removed || event->stopped) continue;
        if (auto* target = dynamic_cast<ITimerTarget*>(event->target.Get())) target->OnTimerTick();
        ++event->ticks;
    }
    std::vector<std::shared_ptr<TimerEvent>> marked;
    marked.swap(marked_);
    // An event resumed before the sweep still has its entry here but no longer the flag, so it
    // stays. One marked twice is erased once: the second erase finds nothing.
    for (const auto& event : marked)
        if (event->removed && members_.erase(event.get())) compact_ = true;
    if (!compact_) return;
    compact_ = false;
    // A stopped event leaves only this vector. It stays in the map, so Contains is still true and
    // adding it again does nothing.
    std::erase_if(live_,
                  [&](const std::shared_ptr<TimerEvent>& e) { return e->stopped || !Listed(e.get()); });
}

}  // namespace ClientFramework
