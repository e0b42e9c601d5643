/*
 * Turns taps and drags into picked objects and movements of the head-look configuration's look
 * offset. The recognisers are wired once in the constructor but report only while they are in the
 * input system's gesture kit, which Begin and End control. Dragging, following and tweening all
 * write the same m_CameraLookOffset, so the last writer wins. Begin also sets the head-look
 * camera's class-wide distance patch to 0 and End puts the old value back, so the two must be
 * called in pairs.
 */
#include "scenes/map/MapCameraCtrl.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/map/MapSceneCamera.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"

MapCameraCtrl::MapCameraCtrl()
    : _tapRecognizer(std::make_shared<engine::TapRecognizer>()),
      _panRecognizer(std::make_shared<engine::PanRecognizer>(0.5f)) {
    _tapRecognizer->recognized.Add(
        [this](engine::TapRecognizer& tap) { OnTapRecognized(tap.Location(), tap.BeganOverUi()); });
    _panRecognizer->recognized.Add(
        [this](engine::PanRecognizer& pan) { OnPanRecognized(pan.DeltaTranslation(), pan.BeganOverUi()); });
}

// A controller that goes while running takes its recognisers along: they call back into it.
MapCameraCtrl::~MapCameraCtrl() {
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) {
        engine::GestureKit& kit = input->Gestures();
        // A controller that never began, or has already ended, is not in the kit, hence the
        // question before each removal.
        if (kit.Contains(*_tapRecognizer)) kit.Remove(_tapRecognizer);
        if (kit.Contains(*_panRecognizer)) kit.Remove(_panRecognizer);
    }
}

// Begin and End move both recognisers together, so the tap recogniser stands for the pair.
bool MapCameraCtrl::Running() const {
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    return input && input->Gestures().Contains(*_tapRecognizer);
}

std::shared_ptr<HeadLookCameraConfig> MapCameraCtrl::HeadLook() const {
    HeadLookCameraConfigObj* holder = _headLookObj.Get();
    if (!holder) throw engine::Error("MapCameraCtrl: the head-look configuration object is nil");
    return holder->m_Config;
}

HeadLookCamera& MapCameraCtrl::Follow() const {
    HeadLookCamera* camera = _camFollow.Get();
    if (!camera) throw engine::Error("MapCameraCtrl: the head-look camera is nil");
    return *camera;
}

void MapCameraCtrl::Begin() {
    // Saved before it is zeroed: a second Begin without an End would save the 0 and lose the value
    // to restore.
    _pathDistance = HeadLookCamera::Patch_DistancePect();
    HeadLookCamera::SetPatch_DistancePect(0);
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) {
        input->Gestures().Add(_tapRecognizer);
        input->Gestures().Add(_panRecognizer);
    }
    // The yaw is read once, so a changed m_YawAngle turns the drags only from the next Begin on.
    _dragRot = engine::Quaternion::Euler(0, HeadLook()->m_YawAngle, 0);
}

void MapCameraCtrl::End() {
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull()) {
        input->Gestures().Remove(_tapRecognizer);
        input->Gestures().Remove(_panRecognizer);
    }
    HeadLookCamera::SetPatch_DistancePect(_pathDistance);
}

void MapCameraCtrl::CameraFollowTarget(engine::Transform* target, bool immediately) {
    Target.Reset(target);
    HeadLookCamera& camera = Follow();
    camera.SetTarget(target, nullptr);
    camera.ResetDistancePect();
    camera.SetChangeCameraImmediately(immediately);
    // Handed over and taken back, the camera blends from where it stands.
    camera.CameraAniState(true, false);
    camera.CameraAniState(false, false);
    auto config = HeadLook();
    // The look point goes back to the player's, which drops what earlier drags had added.
    config->m_CameraLookOffset = _playerLookPoint;
    camera.tempCameraChangeSpeed = config->m_CameraSpeed;
}

void MapCameraCtrl::ChangeCameraDistance(float offset) {
    Follow().ChangeCameraDistanceByOffset(offset);
}

void MapCameraCtrl::MoveCameraOffset(const engine::Vector3& offset, float duration, bool clamp,
                                     std::function<void()> onComplete) {
    // The tween's two functions hold the configuration by shared pointer, not the controller, so
    // the tween can outlive this object.
    std::shared_ptr<HeadLookCameraConfig> config = HeadLook();
    // The goal is fixed at the call: an offset of (0, 1, 0) moved by (2, 0, 3) ends at (2, 1, 3),
    // whatever changes it meanwhile.
    engine::Vector3 goal = config->m_CameraLookOffset + offset;
    if (clamp) goal = ClampInBound(goal);
    auto tween = engine::TweenRunner::Current().To<engine::Vector3>(
        [config] { return config->CameraLookOffset(); },
        [config](const engine::Vector3& v) { config->SetCameraLookOffset(v); }, goal, duration);
    if (onComplete) tween->OnComplete([onComplete](engine::Tween&) { onComplete(); });
}

void MapCameraCtrl::InitSceneBound(const std::vector<float>& points) {
    CalcBoundCorners(points, _minCorner, _maxCorner);
}

// The points (5, -2) and (1, 8) give x from 1 to 5 and z from -2 to 8; a BoundsOffset of (1, 0, 0)
// shifts x to 2 to 6. The offset is added at this moment, so changing it later needs a new
// InitSceneBound.
void MapCameraCtrl::CalcBoundCorners(const std::vector<float>& points, engine::Vector3& lower,
                                     engine::Vector3& upper) const {
    // Checked before anything is written, so a bad list leaves both corners as they were; an empty
    // list does so without an error.
    if (points.size() % 2 != 0)
        throw engine::Error("MapCameraCtrl.InitSceneBound: index out of range (an unpaired value)");
    if (points.empty()) return;
    float minX = points[0], maxX = points[0], minZ = points[1], maxZ = points[1];
    for (size_t i = 2; i + 1 < points.size(); i += 2) {
        minX = std::min(minX, points[i]);
        maxX = std::max(maxX, points[i]);
        minZ = std::min(minZ, points[i + 1]);
        maxZ = std::max(maxZ, points[i + 1]);
    }
    lower = {minX + BoundsOffset.x, 0, minZ + BoundsOffset.z};
    upper = {maxX + BoundsOffset.x, 0, maxZ + BoundsOffset.z};
}

// The height passes through: only x and z are held within the bound.
engine::Vector3 MapCameraCtrl::ClampInBound(const engine::Vector3& p) const {
    return {engine::Mathf::Clamp(p.x, _minCorner.x, _maxCorner.x), p.y,
            engine::Mathf::Clamp(p.z, _minCorner.z, _maxCorner.z)};
}

// A found camera is kept by handle and searched for again once the handle is empty; a failed
// search is repeated at the next call.
engine::Camera* MapCameraCtrl::SceneCamera() {
    if (engine::Camera* camera = _sceneCam.Get()) return camera;
    engine::Camera* camera = FindMapSceneCamera();
    _sceneCam.Reset(camera);
    return camera;
}

void MapCameraCtrl::OnTapRecognized(engine::Vector2 location, bool overUi) {
    if (overUi) return;
    engine::Camera* camera = SceneCamera();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay({location.x, location.y, 0});
    engine::SceneObject* hit = nullptr;
    if (auto found = engine::Physics::Raycast(ray, 1000, EventLayer))
        if (engine::Collider* collider = found->GetCollider()) hit = &collider->Owner();
    // Called with null when the ray hits nothing, so scripts can tell a tap on empty ground.
    if (OnTapAction) OnTapAction(hit);
}

void MapCameraCtrl::OnPanRecognized(engine::Vector2 delta, bool overUi) {
    if (overUi || !NeedPanAction) return;
    // The signs are reversed so that the ground seems to follow the finger: with DragSpeed 0.008 a
    // drag of (100, 50) gives (-0.8, 0, -0.4) before the yaw is applied.
    const engine::Vector3 move = _dragRot * engine::Vector3(-delta.x * DragSpeed, 0, -delta.y * DragSpeed);
    if (engine::Transform* target = Target.Get()) {
        std::shared_ptr<HeadLookCameraConfig> config = HeadLook();
        const engine::Vector3 old = config->m_CameraLookOffset;
        // The bound is in world space, so the offset is made absolute, clamped and made relative
        // again. A target at (10, 0, 10) with offset (0, 1, 0) and that move, unturned, looks at
        // (9.2, 1, 9.6); if the bound begins at x 9.5, the new offset is (-0.5, 1, -0.4).
        const engine::Vector3 look = target->Position() + old + move;
        const engine::Vector3 offset = ClampInBound(look) - target->Position();
        // The constrained axis keeps its old value; when both flags are set, z is the one held.
        if (config->m_ConstrainZ)
            config->m_CameraLookOffset = {offset.x, offset.y, old.z};
        else if (config->m_ConstrainX)
            config->m_CameraLookOffset = {old.x, offset.y, offset.z};
        else
            config->m_CameraLookOffset = offset;
    }
    // Scripts get the turned but unclamped movement, also when no target is set.
    if (OnPanAction) OnPanAction(move.x, move.z);
}
