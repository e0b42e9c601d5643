#pragma once
#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
}

// Turns its object every frame so that it faces the camera the camera module drives (the main
// camera without one).
class LookAtCamera : public engine::Component {
  public:
    void OnUpdate() override;
    engine::Camera* LastCamera() const { return camera_.Get(); }

  private:
    engine::Handle<engine::Camera> camera_;
};
