#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"
#include "shell/timers/KTimerManager.h"

namespace GameBase {
class GameObjectPool;
}
namespace engine {
class SceneObject;
}

// Shows pooled items one at a time: each request shows an item that replaces the one before, at
// least MiniInterval seconds of game time apart, and an item may go back to the pool by itself
// AutoRecycleTime after it was shown.
class UIDisplayOneByOne : public engine::Component {
  public:
    engine::Handle<engine::Object> Prefab;
    // Keeps the template asset that content named for Prefab (none for an object of the layout).
    std::shared_ptr<engine::Object> heldTemplate;
    float MiniInterval = 0;
    float AutoRecycleTime = -1;
    std::shared_ptr<shell::ScriptFunction> OnShowItem;  // (item object)

    void ShowOne();
    void Recycle(engine::Object* item);

    int32_t QueueCount() const { return queueCount_; }
    engine::SceneObject* Current() const { return prev_.Get(); }
    GameBase::GameObjectPool* Pool() const { return pool_.get(); }

    void OnCreate() override;
    void OnUpdate() override;

  private:
    void MakePool();
    void ShowNext();

    std::shared_ptr<GameBase::GameObjectPool> pool_;
    float prevShowTime_ = 0;
    int32_t queueCount_ = 0;
    engine::Handle<engine::SceneObject> prev_;
    std::shared_ptr<KTimer> prevTimer_;
    engine::Handle<engine::SceneObject> prevTimerItem_;
    KTimerManager timerMgr_;
};
