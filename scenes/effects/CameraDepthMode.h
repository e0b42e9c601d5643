#pragma once
#include "engine/world/Component.h"

// While enabled, its object's camera renders a depth texture (and nothing else extra).
class CameraDepthMode : public engine::Component {
  public:
    void OnEnable() override { Apply(true); }
    void OnStart() override { Apply(true); }
    void OnDisable() override { Apply(false); }

  private:
    void Apply(bool depth);
};
