#pragma once
#include <memory>

#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class AnyTouchRecognizer;
class GestureRecognizer;
class PanRecognizer;
class SceneObject;
}  // namespace engine

// Spins a model about its own up axis while a finger drags sideways, when the drag began on a
// collider of one of the model's direct children (through the main camera, or, when allowed and
// the main camera's ray hit nothing, through the UI camera, where RTTextureObj counts too).
class CritterRotateController : public engine::Component {
  public:
    CritterRotateController();
    ~CritterRotateController() override;

    engine::Handle<engine::SceneObject> rotateGameObject;
    engine::Handle<engine::SceneObject> RTTextureObj;
    bool CanUICamera = false;

    void OnEnable() override;
    void OnDisable() override;

    bool IsRotating() const { return isRotating; }

  private:
    void HandleTouchEnter(engine::GestureRecognizer& r);
    void HandlePan(engine::PanRecognizer& r);
    void HandleTouchExit() { isRotating = false; }

    std::shared_ptr<engine::PanRecognizer> panRecognizer;
    std::shared_ptr<engine::AnyTouchRecognizer> anyTouchRecognizer;
    bool isRotating = false;
};
