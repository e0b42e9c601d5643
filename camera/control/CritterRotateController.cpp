/*
 * Turns a model by drag with two gesture recognizers that share the isRotating flag. The touch
 * recognizer sets the flag when a finger lands on the model and clears it when the touch ends; the
 * pan recognizer turns the model while the flag is set. OnEnable creates both and adds them to the
 * input system, and OnDisable takes them out again.
 */
#include "camera/control/CritterRotateController.h"

#include "engine/app/Application.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LongPressRecognizer.h"
#include "engine/input/PanRecognizer.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "ui/root/UIManager.h"

namespace {
// The scene object of the hit collider's parent, or none.
engine::SceneObject* HitParent(engine::Camera* camera, engine::Vector2 s) {
    // The UI camera may be missing, which then counts as no hit.
    if (!camera) return nullptr;
    auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({s.x, s.y, 0}));
    if (!hit) return nullptr;
    engine::Transform* t = hit->GetTransform();
    // Goes up exactly one level, so neither a collider on the model itself nor one two levels down
    // leads to the model.
    engine::Transform* parent = t ? t->Parent() : nullptr;
    return parent ? &parent->Owner() : nullptr;
}
}  // namespace

CritterRotateController::CritterRotateController() = default;

CritterRotateController::~CritterRotateController() = default;

void CritterRotateController::OnEnable() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return;
    const auto& device = engine::Application::Get().device;
    // The touch area is the screen size at this moment; a later change of size is picked up at the
    // next enable.
    anyTouchRecognizer = std::make_shared<engine::AnyTouchRecognizer>(
        engine::Rect{0, 0, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    // The handlers hold a bare this pointer, so the recognizers must leave the input system before
    // the component goes away.
    anyTouchRecognizer->entered.Add([this](engine::AnyTouchRecognizer& r) { HandleTouchEnter(r); });
    anyTouchRecognizer->exited.Add([this](engine::AnyTouchRecognizer&) { HandleTouchExit(); });
    input->Gestures().Add(anyTouchRecognizer);
    panRecognizer = std::make_shared<engine::PanRecognizer>(0.5f, 1, 2);
    panRecognizer->recognized.Add([this](engine::PanRecognizer& r) { HandlePan(r); });
    input->Gestures().Add(panRecognizer);
}

void CritterRotateController::OnDisable() {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return;
    // Both are converted to the base type to fit one list. They are null if OnEnable found no
    // input system, and Contains skips those no longer registered.
    for (const std::shared_ptr<engine::GestureRecognizer>& r :
         {std::shared_ptr<engine::GestureRecognizer>(panRecognizer),
          std::shared_ptr<engine::GestureRecognizer>(anyTouchRecognizer)})
        if (r && input->Gestures().Contains(*r)) input->Gestures().Remove(r);
}

void CritterRotateController::HandleTouchEnter(engine::GestureRecognizer& r) {
    engine::Camera* main = engine::Camera::Main();
    if (!main) return;
    const engine::Vector2 s = r.Location();
    // Cast here as well as in HitParent, because a null from HitParent could mean either no hit or
    // a hit collider without a parent, and only the first may go on to the UI camera.
    auto hit = engine::Physics::Raycast(main->ScreenPointToRay({s.x, s.y, 0}));
    if (hit) {
        // A hit through the main camera decides alone.
        engine::SceneObject* p = HitParent(main, s);
        // The null test matters: with no model set, a collider without a parent would otherwise
        // compare equal.
        if (p && p == rotateGameObject.Get()) isRotating = true;
        return;
    }
    if (!CanUICamera) return;
    engine::SceneObject* p = HitParent(UIManager::GetInst()->UICamera(), s);
    if (p && (p == rotateGameObject.Get() || p == RTTextureObj.Get())) isRotating = true;
}

// A drag that began over UI is ignored even when the flag is set.
void CritterRotateController::HandlePan(engine::PanRecognizer& r) {
    if (r.BeganOverUi() || !isRotating) return;
    if (engine::SceneObject* model = rotateGameObject.Get()) {
        engine::Transform& t = model->GetTransform();
        // Multiplying on the right turns about the model's own up axis. A step of 100 to the right
        // gives -40 degrees, and the steps add up because each starts from the current rotation.
        t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::AngleAxis(-0.4f * r.DeltaTranslation().x,
                                                                             engine::Vector3::up));
    }
}
