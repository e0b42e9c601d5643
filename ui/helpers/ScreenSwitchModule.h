#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

// The screen-switch effect's set-up: the cameras registered with it (each once) and the world
// width of one screen pixel in front of its main camera (times 10000).
class ScreenSwitchEffect {
  public:
    ScreenSwitchEffect();
    void SetMainCamera(engine::Camera* camera);
    void AddCamera(engine::Camera* camera);

    engine::Camera* MainCamera() const { return m_MainCamera.Get(); }
    const std::vector<engine::Handle<engine::Camera>>& Cameras() const { return m_Cameras; }
    float PixelScale() const { return m_PixelScale; }

  private:
    engine::Handle<engine::Camera> m_MainCamera;
    int32_t m_ScreenWidth = 0;
    int32_t m_ScreenHeight = 0;
    std::vector<engine::Handle<engine::SpriteRenderer>> m_SpriteRenderers;
    std::vector<engine::Handle<engine::Camera>> m_Cameras;
    float m_PixelScale = 0;
};

// Prepares a scene's screen-switch effect: made with the component, and before its first frame
// given the UI camera as its main camera, then the UI camera and the scene's main camera.
class ScreenSwitchModule : public engine::Component {
  public:
    engine::Rect m_TestRect;
    int32_t m_Width = 0;
    int32_t m_Height = 0;

    void OnCreate() override { m_ScreenSwitchBase = std::make_unique<ScreenSwitchEffect>(); }
    void OnStart() override;

    ScreenSwitchEffect* Effect() const { return m_ScreenSwitchBase.get(); }

  private:
    std::unique_ptr<ScreenSwitchEffect> m_ScreenSwitchBase;
};
