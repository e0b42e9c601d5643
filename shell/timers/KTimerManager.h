#pragma once
#include <memory>
#include <vector>

#include "shell/timers/KTimer.h"

// The timer entries of one owner, ticked in the order they were added when the owner ticks the
// scheduler from its per-frame update. Entries are shared with whoever holds the handles that the
// factories return; dropping one from the list does not end it for them. Hooks and callbacks may
// add, remove, stop and clear during a pass.
class KTimerManager {
  public:
    KTimerManager() = default;
    KTimerManager(const KTimerManager&) = delete;
    KTimerManager& operator=(const KTimerManager&) = delete;

    // A delayed call that fires once; the callback runs in that fire.
    std::shared_ptr<KTimer> DelayCall(float delay, KTimerCallback callback);
    std::shared_ptr<KTimer> DelayCall(float delay, engine::Object* object, KTimerObjectCallback callback);
    // The callback goes into the entry's tick callback.
    std::shared_ptr<KTimer> CreateTimer(float delay, float duration, float interval, KTimerCallback callback);
    std::shared_ptr<KTimer> CreateTimer(float delay, float duration, float interval, engine::Object* object,
                                        KTimerObjectCallback callback);
    // Appends, also an entry already listed; none is ignored.
    void AddTimer(std::shared_ptr<KTimer> timer);
    // Removes the first occurrence of this very entry; it keeps running for its other holders.
    void RemoveTimer(const std::shared_ptr<KTimer>& timer);
    void Clear() { m_kTimerList.clear(); }
    // One pass: stopped entries leave untouched, the others are ticked. The count is read afresh
    // at every step, so entries added during the pass are ticked in it.
    void Tick(float deltaTime);

    size_t Count() const { return m_kTimerList.size(); }
    const std::vector<std::shared_ptr<KTimer>>& Timers() const { return m_kTimerList; }

  private:
    std::vector<std::shared_ptr<KTimer>> m_kTimerList;
};
