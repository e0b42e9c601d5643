#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/Object.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "shell/ScriptValue.h"

namespace engine {
class AnyTouchRecognizer;
class Camera;
class GestureRecognizer;
class LongPressRecognizer;
class PanRecognizer;
class TapRecognizer;
class Transform;
}  // namespace engine

// Picks a model with a long press, drags it across a plane under the finger while reporting the
// object under the finger, drops it (back where it was when dropped over nothing), and reports
// taps on the click layers. Every callback gets FstParam first. A layer mask of 0 switches its
// part off; the masks are read when the component is enabled and disabled.
class ModelDragCtrl : public engine::Component {
  public:
    ModelDragCtrl();
    ~ModelDragCtrl() override;

    engine::Handle<engine::Transform> Target;
    int32_t PickTargetLayer = 0;
    int32_t SweepLayer = 0;
    int32_t ClickLayer = 0;
    shell::ScriptValue FstParam;
    std::shared_ptr<shell::ScriptFunction> OnPickTarget;   // (FstParam, picked)
    std::shared_ptr<shell::ScriptFunction> OnDragEnd;      // (FstParam, object dropped on, or nil)
    std::shared_ptr<shell::ScriptFunction> OnSweepObject;  // (FstParam, object now under the finger)
    std::shared_ptr<shell::ScriptFunction> OnClickObject;  // (FstParam, tapped)

    void SetPlane(const engine::Vector3& point, const engine::Vector3& normal);
    // A horizontal plane at the point's height.
    void SetPlane(const engine::Vector3& point) { SetPlane(point, {0, -1, 0}); }
    void Clear();
    // The camera module's camera, else the main camera; kept until destroyed.
    engine::Camera* SceneCamera();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Transform* SweepObject() const { return sweepObject.Get(); }

  protected:
    virtual void HandlePan(engine::GestureRecognizer& r);
    virtual void HandleTap(engine::TapRecognizer& r);
    virtual void HandleTouchExit(engine::GestureRecognizer& r);
    virtual void HandleLongPress(engine::GestureRecognizer& r);

  private:
    engine::Vector3 GetPlanePoint(engine::Vector2 screen);
    engine::Transform* PickObject(engine::Vector2 screen, int32_t layerMask);
    void Register(bool add);
    void Report(const std::shared_ptr<shell::ScriptFunction>& callback, engine::Transform* object) const;

    float pressDuration = 0.1f;
    std::shared_ptr<engine::PanRecognizer> panRecognizer;
    std::shared_ptr<engine::TapRecognizer> tapRecognizer;
    std::shared_ptr<engine::LongPressRecognizer> longPressRecognizer;
    std::shared_ptr<engine::AnyTouchRecognizer> anyTouchRecognizer;
    engine::Plane dragPlane{engine::Vector3::zero, 0.0f};
    engine::Handle<engine::Camera> sceneCamera;
    engine::Vector3 savedLocalPosition;
    engine::Handle<engine::Transform> sweepObject;
    static std::optional<int> uiLayer;
};
