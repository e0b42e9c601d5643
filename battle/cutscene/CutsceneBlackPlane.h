#pragma once
#include <limits>
#include <memory>

#include "engine/base/Object.h"
#include "engine/render/Renderer.h"

class CameraModule;

// The full-screen black plane of the black camera under the scene camera
// ("BlackCamera/Screen_Black/Plane001"): its darkness is the alpha of "_TintColor", written through
// a property block, and the black camera is shown or hidden through the camera module.
class CutsceneBlackPlane {
  public:
    void Bind();
    // Nothing without the plane, or for the alpha written last.
    void SetAlpha(float alpha);
    // A newly shown plane starts transparent.
    void SetShown(bool show);

    float Alpha() const { return m_fAlpha; }
    bool Shown() const { return m_bShown; }

  private:
    std::weak_ptr<CameraModule> m_kCameraModule;
    engine::MaterialPropertyBlock m_kBlock;
    engine::Handle<engine::MeshRenderer> m_kRenderer;
    float m_fAlpha = std::numeric_limits<float>::lowest();
    bool m_bShown = false;
};
