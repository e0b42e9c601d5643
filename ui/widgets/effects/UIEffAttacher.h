#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

// Puts one copy of an effect template under each of its parents (slot i under parent i; the
// component's own object when the list is empty) and plays and stops the copies one by one or all
// together: their particle systems, or the whole copy switched off and on (GameObjectCtrl).
class UIEffAttacher : public engine::Component {
  public:
    engine::Handle<engine::Object> _prefab;
    // Keeps the template asset that content named for _prefab (none for an object of the layout).
    std::shared_ptr<engine::Object> heldTemplate;
    bool ChangeEffTransform = false;
    engine::Vector3 EffectPos;
    engine::Vector3 EffectScale;  // (0, 0, 0) unless configured
    bool GameObjectCtrl = false;
    std::vector<engine::Handle<engine::SceneObject>> EffectParents;

    // The set-up: new slots for every parent, then a fill (nothing without a template).
    void Awake();
    void Refill();
    void Play(int32_t index);
    void Stop(int32_t index);
    void PlayAll();
    void StopAll();
    // PlayAll once, 0.5 s later (bound to events of the layout).
    void FrcePlay();

    int32_t SlotCount() const { return static_cast<int32_t>(particles_.size()); }
    engine::SceneObject* SlotObject(int32_t i) const { return gameObjects_[static_cast<size_t>(i)].Get(); }

    void OnCreate() override { Awake(); }
    void OnDestroy() override;

  private:
    std::vector<engine::Handle<engine::ParticleSystem>> particles_;
    std::vector<engine::Handle<engine::SceneObject>> gameObjects_;
};
