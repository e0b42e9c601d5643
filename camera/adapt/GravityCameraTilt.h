#pragma once
#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
}

// How a camera sways with the device: degrees per unit of change of the accelerometer's readings,
// and the rate per second at which the readings are smoothed and the tilt eases.
class GravityCameraCfg : public engine::Component {
  public:
    float XSpeed = 5;
    float YSpeed = 7.5f;
    float SmoothRotateSpeed = 5;
};

// A small extra rotation that follows the difference between the accelerometer's current reading
// and a smoothed one: a steady attitude gives none, a change gives a tilt that fades as the smoothed
// reading catches up. Only cameras carrying a GravityCameraCfg tilt.
class GravityCameraTilt {
  public:
    // Takes the camera's configuration (or none) and restarts the smoothing from the current
    // readings; the tilt itself carries over.
    void BindCamera(engine::Camera& camera);
    // Once per frame, with the frame's scaled step.
    void Step();
    // The identity without configuration (and before the first step that found one).
    engine::Quaternion GetTilt() const;

  private:
    engine::Handle<GravityCameraCfg> cfg;
    engine::Quaternion tilt{0, 0, 0, 0};
    float smoothAccelX = 0;
    float smoothAccelY = 0;
};
