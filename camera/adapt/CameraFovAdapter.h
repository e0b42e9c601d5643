#pragma once
#include "engine/world/Component.h"

namespace engine {
class Camera;
}

// The design size of a camera that the camera module widens once to the screen.
class AdjustCamFovCfg : public engine::Component {
  public:
    float DefaultWidth = 1334;
    float DefaultHeight = 750;
    bool IsAdjust() const { return adjusted_; }
    void SetIsAdjust(bool adjusted) { adjusted_ = adjusted; }

  private:
    bool adjusted_ = false;
};

// Widens the vertical field of view of a camera that carries an AdjustCamFovCfg when the screen is
// narrower than the camera's design aspect, so the design width stays in view. Aspects are long
// side over short side, so portrait and landscape screens are alike.
class CameraFovAdapter {
  public:
    // Logs "_kCamera == null" for none; a camera without configuration or already adapted is left.
    void AdaptCamera(engine::Camera* camera);
    // The widening for the current screen; the last one computed when the design is not wider.
    float GetFovScale(float designWidth, float designHeight);
    float LastScale() const { return lastScale; }

    // The screen's aspect, long side over short side.
    static float ScreenAspect();

  private:
    float lastScale = 1;
};
