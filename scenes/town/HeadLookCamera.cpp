/*
 * Drives the camera module towards a goal pose near a target. SetTarget picks the goal
 * configuration and the mode; each update, FollowTarget blends a working copy towards it, derives
 * a wanted position, can cut it short at blocking geometry and moves the module part of the way.
 * Path mode reads the position off a Bezier curve at the class-wide zoom percent, fixed mode
 * computes it from angles and distance. The module's Enable flag decides whether following runs:
 * CameraAniState clears it for an animation and sets it again afterwards.
 */
#include "scenes/town/HeadLookCamera.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "camera/module/CameraModule.h"
#include "engine/base/StaticState.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/town/RayHitDistanceComparer.h"
#include "ui/helpers/BezierCurve.h"

namespace {

// A function-local static is ready at its first use, whatever the order of static set-up between
// files.
float& ClassPercent() {
    static float percent = 0;
    return percent;
}

const bool kHeadLookRegistered =
    engine::StaticState::Register("HeadLookCamera", [] { HeadLookCamera::ResetClassState(); });

// The share is clamped, so a long frame lands on b and does not overshoot: Lerp(1, 10, 1.5) gives
// 10.
float Lerp(float a, float b, float t) {
    return a + (b - a) * engine::Mathf::Clamp01(t);
}

}  // namespace

float HeadLookCamera::Patch_DistancePect() {
    return ClassPercent();
}

void HeadLookCamera::SetPatch_DistancePect(float percent) {
    ClassPercent() = percent;
}

void HeadLookCamera::ResetClassState() {
    ClassPercent() = 0;
}

void HeadLookCamera::ResetDistancePect() {
    ClassPercent() = m_DistancePect_Init;
}

void HeadLookCamera::OnCreate() {
    // Zero counts as not set yet; any other percent left by an earlier camera is kept.
    if (ClassPercent() == 0) ClassPercent() = m_DistancePect_Init;
    if (!m_ConfigPlayerObj)
        if (auto* own = Owner().Get<HeadLookCameraConfigObj>()) {
            m_ConfigPlayerObj.Reset(own);
            own->SetHasCurve(true);
        }
}

// The cache is weak, so this component does not keep the module alive and looks it up again once
// it is gone. A lookup that throws counts as no module, so callers must check for null.
std::shared_ptr<CameraModule> HeadLookCamera::kCameraModule() {
    if (auto module = m_kCameraModule.lock()) return module;
    std::shared_ptr<CameraModule> module;
    try {
        module = CameraModule::Find();
    } catch (const std::exception&) {
        module = nullptr;
    }
    m_kCameraModule = module;
    return module;
}

void HeadLookCamera::SetTarget(engine::Transform* trans, std::shared_ptr<HeadLookCameraConfig> config,
                               bool inArea) {
    m_Target.Reset(trans);
    if (!config || inArea) {
        // Leaving fixed mode makes the next follow step copy the goal's values outright instead of
        // blending towards them.
        if (m_LastConfigType == HeadLookCameraType::TargetObj) m_tryPlayerChangePFConfig = true;
        if (config && inArea) {
            m_LastConfigType = HeadLookCameraType::AreaObj;
        } else {
            HeadLookCameraConfigObj* player = m_ConfigPlayerObj.Get();
            config = player ? player->m_Config : nullptr;
            m_LastConfigType = HeadLookCameraType::Player;
        }
        m_NowTargetConfig = std::move(config);
        m_isPlayerConfig = true;
    } else {
        m_NowTargetConfig = std::move(config);
        m_isPlayerConfig = false;
        m_change_offset = engine::Vector3::zero;
        m_LastConfigType = HeadLookCameraType::TargetObj;
    }
    // The working copy is a separate object, so blending does not write into a shared
    // configuration. FollowTarget checks only the goal and relies on this copy existing with it.
    if (!m_NowConfig && m_NowTargetConfig)
        m_NowConfig =
            std::make_shared<HeadLookCameraConfig>(HeadLookCameraConfig::CopyOf(*m_NowTargetConfig));
}

void HeadLookCamera::CameraAniState(bool on, bool isForce) {
    auto module = kCameraModule();
    if (!module) return;
    engine::Camera* camera = module->GetCamera();
    // Only a disabled module is taken back, so a repeated off call does not restart the blend.
    if (!on && !module->Enable && camera) {
        m_trySetStartAniOffset = true;
        if (isForce) {
            // This step runs before Enable is set below, so it needs the force argument to pass
            // FollowTarget's check.
            FollowTarget(engine::Clock::Delta(), true);
        } else {
            // Follow steps blend from the module's pose, so it first gets the pose the camera has
            // now.
            m_startAni_StartPos = camera->GetTransform().Position();
            module->SetPos(m_startAni_StartPos);
            module->SetRot(camera->GetTransform().Rotation());
        }
    }
    module->Enable = !on;
}

void HeadLookCamera::ChangeCameraDistanceByOffset(float offset) {
    float& percent = ClassPercent();
    // At the default scale of 0.02, an offset of 500 adds 10 points. The lower limit applies only
    // while there is a goal configuration.
    percent += m_ZoomScale * offset;
    if (percent > 100)
        percent = 100;
    else if (m_NowTargetConfig && percent < m_NowTargetConfig->m_DistancePectMin)
        percent = m_NowTargetConfig->m_DistancePectMin;
}

void HeadLookCamera::OnUpdate() {
    const float dt = engine::Clock::Delta();
    // Half a second into the ramp the speed is 1 + 9 * 0.5 = 5.5. After a full second -1 switches
    // the ramp off and FollowTarget uses the configured speed again.
    if (m_rampElapsed >= 0) {
        m_rampElapsed += dt;
        tempCameraChangeSpeed = Lerp(1, 10, m_rampElapsed);
        if (m_rampElapsed >= 1) {
            m_rampElapsed = -1;
            m_isLeaveHomeCameraAni = false;
        }
    }
    FollowTarget(dt, false);
}

void HeadLookCamera::FollowTarget(float deltaTime, bool isForce) {
    engine::Transform* target = m_Target.Get();
    auto module = kCameraModule();
    if (deltaTime <= 0 || !target || !module || !(module->Enable || isForce) || !m_NowTargetConfig) return;
    const HeadLookCameraConfig& goal = *m_NowTargetConfig;
    HeadLookCameraConfig& now = *m_NowConfig;
    // The immediate flag stays set here because path mode still needs it below and clears it
    // there.
    if (m_tryPlayerChangePFConfig || m_ChangeCameraImmediately) {
        m_tryPlayerChangePFConfig = false;
        now.m_CameraSpeed = goal.m_CameraSpeed;
        now.m_ChangeSpeed = goal.m_ChangeSpeed;
        now.m_CameraFOV = goal.m_CameraFOV;
        now.m_Distance = goal.m_Distance;
        now.m_YawAngle = goal.m_YawAngle;
        now.m_PitchAngle = goal.m_PitchAngle;
        now.m_DistancePect = goal.m_DistancePect;
        now.m_CameraLookOffset = goal.m_CameraLookOffset;
        now.m_DistancePectMin = goal.m_DistancePectMin;
    }
    m_speedOffset = goal.m_ChangeSpeed;
    // The share of each remaining gap closed in this step: a change speed of 1 over 0.02 seconds
    // closes 2 percent.
    const float k = m_speedOffset * deltaTime;
    now.m_CameraSpeed = Lerp(now.m_CameraSpeed, goal.m_CameraSpeed, k);
    now.m_CameraFOV = Lerp(now.m_CameraFOV, goal.m_CameraFOV, k);
    now.m_Distance = Lerp(now.m_Distance, goal.m_Distance, k);
    now.m_YawAngle = Lerp(now.m_YawAngle, goal.m_YawAngle, k);
    now.m_PitchAngle = Lerp(now.m_PitchAngle, goal.m_PitchAngle, k);
    now.m_DistancePect = Lerp(now.m_DistancePect, goal.m_DistancePect, k);
    now.m_CameraLookOffset = engine::Vector3::Lerp(now.m_CameraLookOffset, goal.m_CameraLookOffset, k);
    m_cameraDesPos = engine::Vector3::zero;
    const engine::Vector3 targetPos = target->Position();
    m_node0 = targetPos + now.m_CameraLookOffset;
    engine::Vector3 desired;
    if (m_isPlayerConfig) {
        HeadLookCameraConfigObj* player = m_ConfigPlayerObj.Get();
        BezierCurve* curve = nullptr;
        if (player) {
            // The curve's points are local to this root, so placing and turning it carries the
            // whole path along before it is sampled.
            engine::Transform& root = player->CurveRootObj()->GetTransform();
            root.SetPosition(m_node0);
            root.SetRotation(engine::Quaternion::Euler(now.m_PitchAngle, now.m_YawAngle, 0));
            player->LerpToNewCurve(goal.CurvePoints, k);
            curve = player->Curve();
        }
        float& percent = ClassPercent();
        // A zoom below the minimum is eased up, not snapped: 20 with a minimum of 40 and k = 0.02
        // becomes 20.4.
        if (percent < goal.m_DistancePectMin)
            percent = std::min(goal.m_DistancePectMin, Lerp(percent, goal.m_DistancePectMin, k));
        m_NowDistancePect = percent;
        now.m_DistancePect = percent;
        m_now_cameraDesPos = engine::Vector3::zero;
        if (curve) {
            engine::Vector3 direction;
            m_now_cameraDesPos = curve->GetPointAt(m_NowDistancePect / 100.0f, direction);
        }
        if (m_now_cameraDesPos.y < m_node0.y) m_now_cameraDesPos.y = m_node0.y;
        // Sets the pose without blending; the early return also skips the blocking test and the
        // field of view.
        if (m_ChangeCameraImmediately) {
            module->SetPos(m_now_cameraDesPos);
            module->SetRot(engine::Quaternion::LookRotation(m_node0 - m_now_cameraDesPos));
            m_change_offset = engine::Vector3::zero;
            m_ChangeCameraImmediately = false;
            m_startAni_StartPos = m_now_cameraDesPos;
            return;
        }
        m_change_offset = engine::Vector3::Lerp(m_change_offset, engine::Vector3::zero, k);
        desired = m_now_cameraDesPos + m_change_offset;
    } else {
        const engine::Vector3 back =
            engine::Quaternion::Euler(goal.m_PitchAngle, goal.m_YawAngle, 0) * engine::Vector3(0, 0, -1);
        // Uses the goal's own percent, not the class-wide zoom: distance 20 at 50 percent puts the
        // camera 10 units back.
        const engine::Vector3 raw = targetPos + back * (goal.m_Distance * goal.m_DistancePect / 100.0f);
        m_now_cameraDesPos = raw;
        // SetTarget zeroed the offset, so near zero means not measured yet. Path mode later starts
        // from this offset and fades it out.
        if (m_change_offset.sqrMagnitude() < 1e-10f) m_change_offset = raw - m_last_CameraDesPos;
        desired = engine::Vector3::Lerp(m_last_CameraDesPos, raw, k);
    }
    // The next step continues from this unblocked position; the blocking below changes only
    // m_cameraDesPos.
    m_cameraDesPos = m_last_CameraDesPos = desired;
    m_cameraLookPos = m_node0 - desired;
    if (IsUseCameraBlock) {
        const float length = engine::Vector3::Distance(targetPos, m_cameraDesPos);
        std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
            engine::Ray(targetPos, (-m_cameraLookPos).normalized()), length, engine::Physics::kAllLayers);
        // The loop stops at the first tagged hit, so the order decides which one blocks.
        RayHitDistanceComparer::Sort(hits);
        m_isBlock = false;
        m_blockPos = m_cameraDesPos;
        for (const engine::RaycastHit& hit : hits)
            if (engine::Collider* c = hit.GetCollider(); c && c->Owner().CompareTag(kBlockTag)) {
                m_blockPos = hit.point;
                m_isBlock = true;
                break;
            }
        if (m_isBlock) {
            m_cameraDesPos = m_blockPos;
            m_cameraLookPos = m_node0 - m_blockPos;
        } else {
            m_cameraDesPos =
                engine::Vector3::Lerp(module->Pos(), m_cameraDesPos, now.m_CameraSpeed * deltaTime);
        }
    }
    if (m_cameraDesPos.y < targetPos.y) m_cameraDesPos.y = targetPos.y;
    if (m_trySetStartAniOffset) {
        // Goal plus offset equals the start position at first; the offset then fades while the
        // speed ramps up.
        m_startAni_PosOffset = m_startAni_StartPos - m_cameraDesPos;
        m_trySetStartAniOffset = false;
        tempCameraChangeSpeed = 1;
        m_isLeaveHomeCameraAni = true;
        m_rampElapsed = 0;
    }
    // The flag also starts out true, so the configured speed applies only after a first ramp has
    // ended.
    if (!m_isLeaveHomeCameraAni) tempCameraChangeSpeed = now.m_CameraSpeed;
    m_startAni_PosOffset = engine::Vector3::Lerp(m_startAni_PosOffset, engine::Vector3::zero, k);
    module->SetPos(engine::Vector3::Lerp(module->Pos(), m_cameraDesPos + m_startAni_PosOffset,
                                         tempCameraChangeSpeed * deltaTime));
    module->SetFov(now.m_CameraFOV);
    if (m_isBlock) return;
    module->SetRot(engine::Quaternion::Lerp(module->Rot(), engine::Quaternion::LookRotation(m_cameraLookPos),
                                            tempCameraChangeSpeed * deltaTime));
}
