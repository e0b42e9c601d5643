#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {
class Camera;
class SceneObject;
class TapRecognizer;
class Transform;
}  // namespace engine
namespace shell {
class ScriptFunction;
}

// Reports a tap on one model to a script: the tap's ray, from the camera module's camera through
// where the touch began, must hit a collider on a direct child of tapGameObject.
class CritterTapController : public engine::Component {
  public:
    CritterTapController();
    ~CritterTapController() override;

    int32_t layer = 0;
    engine::Handle<engine::SceneObject> tapGameObject;
    bool penetrateUGUI = false;  // test taps that began over the UI too

    // Replaces the one handler; it receives tapGameObject.
    void AddClickEvent(std::shared_ptr<shell::ScriptFunction> callback) { clickEvent = std::move(callback); }
    void ClearClickEvent() { clickEvent.reset(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<engine::TapRecognizer>& TapRecognizer() const { return tapRecognizer; }

  private:
    engine::Camera* GetTapCamera();
    engine::Transform* PickObject(engine::Vector2 screen, int32_t layerMask);
    void HandleTap(engine::TapRecognizer& r);

    engine::Handle<engine::Camera> tapCamera;
    std::shared_ptr<shell::ScriptFunction> clickEvent;
    std::shared_ptr<engine::TapRecognizer> tapRecognizer;
};
