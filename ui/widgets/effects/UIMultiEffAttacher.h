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

// Several effects at once: each node copies its template under its own parents (lazily or when
// the attacher is created), plays and stops its copies, and destroys them when cleared; the
// attacher clears every node when it is destroyed.
class UIMultiEffAttacher : public engine::Component {
  public:
    class Node {
      public:
        engine::Handle<engine::Object> _prefab;
        // Keeps the template asset that content named for _prefab (none for an object of the layout).
        std::shared_ptr<engine::Object> heldTemplate;
        bool ChangeEffTransform = false;
        engine::Vector3 EffectPos;
        engine::Vector3 EffectScale;
        bool GameObjectCtrl = false;
        bool InitOnAwake = true;
        bool _beginStop = false;
        std::vector<engine::Handle<engine::SceneObject>> EffectParents;

        void Init();
        // Copies for the parents that have none yet; a stopped start leaves them all stopped.
        void Refill();
        // Destroys the copies, newest first, and empties the lists.
        void Clear();
        void Play(int32_t index);
        void Stop(int32_t index);
        void PlayAll();
        void StopAll();

        bool IsInited() const { return isInited_; }
        int32_t CopyCount() const { return lists_ ? static_cast<int32_t>(gameObjects_.size()) : 0; }
        engine::SceneObject* CopyAt(int32_t i) const { return gameObjects_[static_cast<size_t>(i)].Get(); }

      private:
        // Once true for good: the lists exist (they stay after a clear, emptied).
        bool lists_ = false;
        std::vector<engine::Handle<engine::ParticleSystem>> particles_;
        std::vector<engine::Handle<engine::SceneObject>> gameObjects_;
        bool isInited_ = false;
    };

    std::vector<std::shared_ptr<Node>> Nodes;

    void Play(bool play, int32_t node, int32_t index);
    void PlayAll(bool play, int32_t node);

    void OnCreate() override;
    void OnDestroy() override;

  private:
    Node* At(int32_t node) const;
};
