/*
 * Moves the camera module's pose toward a stored goal a little in each late update, and passes
 * finished pans to a script. MoveTo only records the goal and raises m_bMoving; OnLateUpdate does
 * the moving, calls OnMoveFinished and lowers the flag, while SetTarget writes the pose directly.
 * OnCreate finds the camera module that these steps need, so without it they change nothing.
 */
#include "camera/control/LerpMoveCamera.h"

#include <cmath>

#include "camera/module/CameraModule.h"
#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/world/Clock.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"
#include "shell/ScriptValue.h"

using engine::Quaternion;
using engine::Vector3;

LerpMoveCamera::LerpMoveCamera() : m_PanRecognizer(std::make_shared<engine::PanRecognizer>(0.5f, 1, 2)) {}

LerpMoveCamera::~LerpMoveCamera() = default;

void LerpMoveCamera::OnCreate() {
    // Without a game manager the component never moves the camera and never reports pans.
    if (!ClientFramework::LuaHelper::GetGameManager()) return;
    m_CameraModule = CameraModule::Find();
    m_PanRecognizer->completed.Add([this](engine::PanRecognizer& pan) { OnPanComplete(pan); });
}

void LerpMoveCamera::OnEnable() {
    if (engine::GestureKit* kit = engine::InputSystem::CurrentGestures()) kit->Add(m_PanRecognizer);
}

void LerpMoveCamera::OnDisable() {
    if (engine::GestureKit* kit = engine::InputSystem::CurrentGestures();
        kit && kit->Contains(*m_PanRecognizer))
        kit->Remove(m_PanRecognizer);
}

void LerpMoveCamera::MoveTo(const Vector3& position, const Quaternion& rotation) {
    m_vTargetPos = position;
    m_qTargetRot = rotation;
    // Each glide starts again from m_fSpeed, dropping what the last one gained near its goal.
    m_fCurSpeed = m_fSpeed;
    m_bMoving = true;
}

void LerpMoveCamera::MoveTo(engine::Transform* target) {
    if (target) MoveTo(target->Position(), target->Rotation());
}

void LerpMoveCamera::SetTarget(engine::Transform* target) {
    if (!m_CameraModule || !target) return;
    m_CameraModule->SetPos(target->Position());
    m_CameraModule->SetRot(target->Rotation());
    // A glide ended here does not call OnMoveFinished.
    m_bMoving = false;
}

void LerpMoveCamera::SetEnableCameraModule(bool enable) {
    if (m_CameraModule) m_CameraModule->Enable = enable;
}

void LerpMoveCamera::OnLateUpdate() {
    if (!m_bMoving || !m_CameraModule) return;
    CameraModule& module = *m_CameraModule;
    // A fraction of the way per frame, not per second; arcs about the world origin.
    module.SetPos(Vector3::Slerp(module.Pos(), m_vTargetPos, m_fCurSpeed));
    module.SetRot(Quaternion::Slerp(module.Rot(), m_qTargetRot, m_fCurSpeed));
    // Position alone decides arrival. The pose is not snapped to the goal, so the rotation stays
    // where the last Slerp left it.
    if (IsNearlyEqual(module.Pos(), m_vTargetPos, m_fFinishEpsilon)) {
        if (OnMoveFinished) OnMoveFinished->Call({});
        // After the callback: a MoveTo made inside it sets a goal but does not glide.
        m_bMoving = false;
    } else if (IsNearlyEqual(module.Pos(), m_vTargetPos, m_fSpeedUpEpsilon)) {
        // Steps shrink with the remaining way, so near the goal the fraction itself grows by the
        // frame time: from 0.01 at 0.02 s a frame it becomes 0.03, then 0.05.
        m_fCurSpeed += engine::Clock::Delta();
    }
}

bool LerpMoveCamera::IsNearlyEqual(const Vector3& a, const Vector3& b, float epsilon) {
    // Each axis is tested alone, not the distance: a difference of 0.004 on all three axes passes
    // an epsilon of 0.005, though the points are about 0.007 apart.
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon &&
           std::fabs(a.z - b.z) <= epsilon;
}

void LerpMoveCamera::OnPanComplete(engine::PanRecognizer& pan) {
    if (pan.BeganOverUi() || !OnPanFinished) return;
    // Screen units, end minus start: a pan from (100, 200) to (160, 180) reports (60, -20, 0).
    const engine::Vector2 d = pan.Location() - pan.StartLocation();
    OnPanFinished->Call({std::make_shared<shell::ScriptVector3>(Vector3{d.x, d.y, 0})});
}

namespace {
// Its pose is written before the game manager's late update applies it.
constexpr int kBeforeTheGameManager = -100;
}  // namespace

void LerpMoveCamera::RegisterComponent(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<LerpMoveCamera>("LerpMoveCamera")
        .Order(kBeforeTheGameManager)
        .Field(Member("m_fSpeed", &LerpMoveCamera::m_fSpeed))
        .Field(Member("m_fFinishEpsilon", &LerpMoveCamera::m_fFinishEpsilon))
        .Field(Member("m_fSpeedUpEpsilon", &LerpMoveCamera::m_fSpeedUpEpsilon));
}
