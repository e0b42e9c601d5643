/*
 * Builds timers, keeps them in one list and ticks that list in order. The factories fill in an
 * entry's callback before adding it, so a pass never meets one half set up. A timer that stops in
 * its own tick stays listed until the next pass drops it.
 */
#include "shell/timers/KTimerManager.h"

#include <algorithm>

#include "engine/base/Log.h"

std::shared_ptr<KTimer> KTimerManager::DelayCall(float delay, KTimerCallback callback) {
    // Duration 0 gives a single fire: in the first tick past the delay the run time 0 already
    // reaches the duration, so the timer stops but still fires. Interval -1 selects the
    // once-per-tick branch.
    return CreateTimer(delay, 0, -1, std::move(callback));
}

std::shared_ptr<KTimer> KTimerManager::DelayCall(float delay, engine::Object* object,
                                                 KTimerObjectCallback callback) {
    return CreateTimer(delay, 0, -1, object, std::move(callback));
}

std::shared_ptr<KTimer> KTimerManager::CreateTimer(float delay, float duration, float interval,
                                                   KTimerCallback callback) {
    auto timer = std::make_shared<KTimer>(delay, duration, interval);
    timer->TickCallback = std::move(callback);
    AddTimer(timer);
    return timer;
}

std::shared_ptr<KTimer> KTimerManager::CreateTimer(float delay, float duration, float interval,
                                                   engine::Object* object, KTimerObjectCallback callback) {
    auto timer = std::make_shared<KTimer>(delay, duration, interval);
    timer->CallbackObject.Reset(object);
    timer->TickObjectCallback = std::move(callback);
    AddTimer(timer);
    return timer;
}

void KTimerManager::AddTimer(std::shared_ptr<KTimer> timer) {
    if (timer) m_kTimerList.push_back(std::move(timer));
}

void KTimerManager::RemoveTimer(const std::shared_ptr<KTimer>& timer) {
    auto it = std::find(m_kTimerList.begin(), m_kTimerList.end(), timer);
    if (it != m_kTimerList.end()) m_kTimerList.erase(it);
}

void KTimerManager::Tick(float deltaTime) {
    for (size_t i = 0; i < m_kTimerList.size(); ++i) {
        // Held for the tick: its hooks may remove it or clear the list.
        std::shared_ptr<KTimer> timer = m_kTimerList[i];
        if (!timer) {
            engine::Log::Error("Update kTimer == null");
        } else if (timer->IsStopped()) {
            m_kTimerList.erase(m_kTimerList.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase moved the next entry into slot i. At i = 0 the unsigned index wraps to its
            // maximum and ++i brings it back to 0.
            --i;
        } else {
            timer->Tick(deltaTime);
        }
    }
}
