#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"
#include "shell/timers/KTimerManager.h"

namespace engine {
class SceneObject;
}

// A bounded group of short-lived items: each request shows one more item (at most MaxCount at a
// time), a shown item hides itself after RemainSeconds, and a waiting request replaces the oldest
// shown item once that one has been shown for MinSeconds. Item objects are made from Prefab only
// while none is free and are reused, oldest hidden first; none is ever destroyed.
class UIReplaceDisplayItem : public engine::Component {
  public:
    int32_t MaxCount = 0;
    float RemainSeconds = 0;
    float MinSeconds = 0;
    engine::Handle<engine::Object> Prefab;
    // Keeps the template asset that content named for Prefab (none for an object of the layout).
    std::shared_ptr<engine::Object> heldTemplate;
    std::shared_ptr<shell::ScriptFunction> OnShowNext;  // (item object)
    std::shared_ptr<shell::ScriptFunction> OnHide;      // (item object)

    void AddOne();
    void ForceHide(engine::Object* item);

    int32_t WaitCount() const { return waitCount_; }
    int32_t ShownCount() const { return static_cast<int32_t>(showList_.size()); }
    int32_t FreeCount() const { return static_cast<int32_t>(freeQueue_.size()); }
    engine::SceneObject* ShownAt(int32_t i) const;

    void OnUpdate() override;

  private:
    struct DisplayEntry {
        engine::Handle<engine::SceneObject> ItemObject;
        float ShowTime = 0;
        std::shared_ptr<KTimer> HideTimer;
    };
    void ShowNext();
    void TryReplace();
    void HideAt(size_t position);
    std::shared_ptr<DisplayEntry> TakeEntry();

    std::vector<std::shared_ptr<DisplayEntry>> showList_;
    std::deque<std::shared_ptr<DisplayEntry>> freeQueue_;
    int32_t waitCount_ = 0;
    KTimerManager hideTimers_;
};
