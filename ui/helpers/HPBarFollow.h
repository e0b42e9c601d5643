#pragma once
#include <vector>

#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

// Keeps a UI element over a scene object: each frame the object's position is projected to the
// screen by the main camera and back into the UI by the UI camera (the raw screen point without
// one), with the element's local z flattened to 0. Delete destroys the element's object after
// 1.1 s of scaled frame time counted by its own per-frame steps (so a paused game or a disabled
// follower holds it).
class HPBarFollow : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> FollowNorrel;
    float offsetY = -100;

    static constexpr float kDeleteDelay = 1.1f;

    void Delete() { pendingDeletes_.push_back(0.0); }
    void OnUpdate() override;

  private:
    void Follow();
    // Scaled time counted by the steps since each Delete.
    std::vector<double> pendingDeletes_;
};
