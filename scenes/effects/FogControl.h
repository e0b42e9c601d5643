#pragma once
#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
}
class UnderWaterFog;

// Beside an UnderWaterFog on a camera: fades the fog in while the camera is at or below the fog's
// height and out above it, switching the effect off once faded, so no full-screen pass runs above
// water.
class FogControl : public engine::Component {
  public:
    float FadeSpeed = 10.0f;  // divides the frame time as fadeFactor grows; its upper bound
    float fadeFactor = 1.0f;  // kept for the component's life
    engine::Handle<UnderWaterFog> underWaterFog;
    engine::Handle<engine::Camera> viewCamera;

    // Takes the camera and the effect of its own object where missing; above water the fog starts
    // clear.
    void InitFogState();

    void OnEnable() override { InitFogState(); }
    void OnStart() override { InitFogState(); }
    void OnUpdate() override;
};
