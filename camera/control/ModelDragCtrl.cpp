/*
 * Runs a press, drag and drop on a scene object through recognizers that share Target and
 * sweepObject. A long press picks Target and saves its local position, pans move it over dragPlane
 * and track the object beneath, and the end of the touch drops it and empties both handles. Taps
 * are handled apart from this. Rays start at the camera that SceneCamera caches, and results reach
 * scripts through Report. OnCreate must run before OnEnable, because it makes two of the
 * recognizers that Register adds.
 */
#include "camera/control/ModelDragCtrl.h"

#include "camera/module/CameraModule.h"
#include "engine/app/Application.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LongPressRecognizer.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"

using engine::Vector2;
using engine::Vector3;

// The "UI" layer's index, looked up once for the process.
std::optional<int> ModelDragCtrl::uiLayer;

ModelDragCtrl::ModelDragCtrl()
    : panRecognizer(std::make_shared<engine::PanRecognizer>(0.5f, 1, 2)),
      tapRecognizer(std::make_shared<engine::TapRecognizer>(0.5f, 1.0f)) {}

ModelDragCtrl::~ModelDragCtrl() = default;

void ModelDragCtrl::SetPlane(const Vector3& point, const Vector3& normal) {
    // The Plane constructor takes the normal first, the reverse of this method's order.
    dragPlane = engine::Plane(normal, point);
}

// Ends a drag without moving the object back or calling OnDragEnd. OnClickObject, FstParam and the
// masks stay as they are.
void ModelDragCtrl::Clear() {
    Target.Reset();
    sweepObject.Reset();
    OnDragEnd.reset();
    OnSweepObject.reset();
    OnPickTarget.reset();
}

engine::Camera* ModelDragCtrl::SceneCamera() {
    if (engine::Camera* c = sceneCamera.Get()) return c;
    if (ClientFramework::LuaHelper::GetGameManager())
        if (auto module = CameraModule::Find()) sceneCamera.Reset(module->GetCamera());
    // Also reached when the module exists but gives no camera. The main camera found here is then
    // kept for as long as the handle holds it.
    if (!sceneCamera) sceneCamera.Reset(engine::Camera::Main());
    return sceneCamera.Get();
}

void ModelDragCtrl::OnCreate() {
    longPressRecognizer = std::make_shared<engine::LongPressRecognizer>(pressDuration, 1.0f, -1);
    longPressRecognizer->recognized.Add([this](engine::LongPressRecognizer& r) { HandleLongPress(r); });
    panRecognizer->recognized.Add([this](engine::PanRecognizer& r) { HandlePan(r); });
    tapRecognizer->recognized.Add([this](engine::TapRecognizer& r) { HandleTap(r); });
    const auto& device = engine::Application::Get().device;
    // The touch area takes the screen size at creation and does not follow a later change.
    anyTouchRecognizer = std::make_shared<engine::AnyTouchRecognizer>(
        engine::Rect{0, 0, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    anyTouchRecognizer->exited.Add([this](engine::AnyTouchRecognizer& r) { HandleTouchExit(r); });
}

void ModelDragCtrl::Register(bool add) {
    engine::GestureKit* kit = engine::InputSystem::CurrentGestures();
    if (!kit) return;
    auto apply = [&](const std::shared_ptr<engine::GestureRecognizer>& r) {
        if (add)
            kit->Add(r);
        else if (kit->Contains(*r))
            kit->Remove(r);
    };
    // The masks gate removal as well as adding, so each must stay zero or stay non-zero while the
    // component is enabled.
    if (ClickLayer != 0) apply(tapRecognizer);
    if (PickTargetLayer != 0) apply(longPressRecognizer);
    // This mask covers both dragging and dropping, since the pan moves the target and the touch
    // exit releases it.
    if (SweepLayer != 0) {
        apply(anyTouchRecognizer);
        apply(panRecognizer);
    }
}

void ModelDragCtrl::OnEnable() {
    Register(true);
}

void ModelDragCtrl::OnDisable() {
    sweepObject.Reset();
    Register(false);
}

Vector3 ModelDragCtrl::GetPlanePoint(Vector2 screen) {
    engine::Camera* camera = SceneCamera();
    if (!camera) return Vector3::zero;
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    float enter = 0;
    // Zero stands for a missing camera and for a ray that misses the plane. Both callers check the
    // camera first, so only the second case reaches them.
    return dragPlane.Raycast(ray, enter) ? ray.GetPoint(enter) : Vector3::zero;
}

engine::Transform* ModelDragCtrl::PickObject(Vector2 screen, int32_t layerMask) {
    engine::Camera* camera = SceneCamera();
    if (!camera) return nullptr;
    auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), 1000.0f,
                                        static_cast<uint32_t>(layerMask));
    return hit ? hit->GetTransform() : nullptr;
}

void ModelDragCtrl::Report(const std::shared_ptr<shell::ScriptFunction>& callback,
                           engine::Transform* object) const {
    if (!callback) return;
    // A null object still makes the call, with an empty second value, so a script learns that the
    // finger left an object or that the drop hit nothing.
    callback->Call({FstParam, object ? shell::ScriptValue(engine::Handle<engine::Object>(object))
                                     : shell::ScriptValue()});
}

void ModelDragCtrl::HandleLongPress(engine::GestureRecognizer& r) {
    // No camera: the gesture is ignored.
    if (!SceneCamera()) return;
    const Vector2 s = r.Location();
    // A Target that is already set is dragged as it is, with no ray and no OnPickTarget call.
    if (!Target) {
        Target.Reset(PickObject(s, PickTargetLayer));
        if (Target) Report(OnPickTarget, Target.Get());
    }
    engine::Transform* target = Target.Get();
    if (!target) return;
    // Must be read before the next line moves the object, because HandleTouchExit puts this value
    // back.
    savedLocalPosition = target->LocalPosition();
    target->SetLocalPosition(GetPlanePoint(s));
}

void ModelDragCtrl::HandlePan(engine::GestureRecognizer& r) {
    engine::Transform* target = Target.Get();
    if (!target || !SceneCamera()) return;
    const Vector2 s = r.Location();
    // The plane point is a world point, written as the local position.
    target->SetLocalPosition(GetPlanePoint(s));
    engine::Transform* hit = PickObject(s, SweepLayer);
    // Only changes are reported: a finger passing over A, A, nothing, B gives calls with A, nil
    // and B. During the call SweepObject() still returns the previous object.
    if (hit != sweepObject.Get()) Report(OnSweepObject, hit);
    sweepObject.Reset(hit);
}

void ModelDragCtrl::HandleTouchExit(engine::GestureRecognizer&) {
    engine::Transform* target = Target.Get();
    if (!target) return;
    if (!sweepObject) target->SetLocalPosition(savedLocalPosition);
    // The handles are emptied after the callback, so a script can still read Target inside
    // OnDragEnd, but a Target it sets there is cleared as well.
    Report(OnDragEnd, sweepObject.Get());
    sweepObject.Reset();
    Target.Reset();
}

void ModelDragCtrl::HandleTap(engine::TapRecognizer& r) {
    if (!uiLayer) uiLayer = engine::Layers::IndexOf("UI");
    // Only an element on the UI layer blocks the tap. A tap that began over an element on another
    // layer goes on to the scene.
    if (r.BeganOverUi())
        if (engine::SceneObject* ui = r.BlockingElement(); ui && ui->Layer() == *uiLayer) return;
    if (!SceneCamera()) return;
    engine::Transform* hit = PickObject(r.Location(), ClickLayer);
    if (hit && OnClickObject) Report(OnClickObject, hit);
}
