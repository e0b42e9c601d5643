/*
 * Turns a finger tap into one script call when the tap lands on a chosen model. The constructor
 * makes the tap recognizer, OnCreate gives it its handler, and it sits in the input system's
 * gesture kit from OnEnable to OnDisable. A recognised tap is cast as a ray from a cached camera,
 * and the direct parent of the object hit is compared with tapGameObject before clickEvent is
 * called.
 */
#include "camera/control/CritterTapController.h"

#include "camera/module/CameraModule.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TapRecognizer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ScriptValue.h"

CritterTapController::CritterTapController()
    : tapRecognizer(std::make_shared<engine::TapRecognizer>(0.5f, 1.0f)) {}

CritterTapController::~CritterTapController() = default;

void CritterTapController::OnCreate() {
    tapRecognizer->recognized.Add([this](engine::TapRecognizer& r) { HandleTap(r); });
}

void CritterTapController::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
        input->Gestures().Add(tapRecognizer);
}

void CritterTapController::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
        if (input->Gestures().Contains(*tapRecognizer)) input->Gestures().Remove(tapRecognizer);
}

engine::Camera* CritterTapController::GetTapCamera() {
    if (engine::Camera* c = tapCamera.Get()) return c;
    // No other camera to fall back on.
    auto module = CameraModule::Find();
    // Runs whenever the handle is empty. A missing module stores null, so the next tap looks
    // again.
    tapCamera.Reset(module ? module->GetCamera() : nullptr);
    return tapCamera.Get();
}

engine::Transform* CritterTapController::PickObject(engine::Vector2 screen, int32_t layerMask) {
    engine::Camera* camera = GetTapCamera();
    if (!camera) return nullptr;
    // The mask holds one bit per layer, not an index: layer 8 alone is 256.
    auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), 1000.0f,
                                        static_cast<uint32_t>(layerMask));
    return hit ? hit->GetTransform() : nullptr;
}

void CritterTapController::HandleTap(engine::TapRecognizer& r) {
    if (!penetrateUGUI && r.BeganOverUi()) return;
    if (!clickEvent) return;
    // Where the touch began, not where it lifted.
    engine::Transform* hit = PickObject(r.StartLocation(), layer);
    if (!hit) return;
    engine::Transform* parent = hit->Parent();
    engine::SceneObject* p = parent ? &parent->Owner() : nullptr;
    // A hit on the model itself or on a grandchild does not count. Testing p first keeps an empty
    // tapGameObject from matching an object without a parent.
    if (p && p == tapGameObject.Get()) clickEvent->Call({engine::Handle<engine::Object>(p)});
}
