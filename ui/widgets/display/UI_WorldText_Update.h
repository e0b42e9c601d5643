#pragma once
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// Keeps its UI element over a point of the 3D scene: late in every frame it projects the target's
// position through the main camera and places itself at the same screen point and depth of the
// UI camera, plus a fixed world offset.
class UI_WorldText_Update : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> target;
    engine::Vector3 offset;

    void OnStart() override;
    void OnLateUpdate() override;

  private:
    engine::Handle<engine::Camera> uiCamera_;
};
