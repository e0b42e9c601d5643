/*
 * Moves, turns, shakes, zooms or animates the camera for the span of a timeline command. The
 * motion commands share one path: Init finds the camera module and zeroes the time, Play takes the
 * current pose and switches the battle camera off, OnUpdate writes eased poses to the module, and
 * Stop writes the taken pose back. Shake and scale hand timed effects to a timer manager that
 * OnUpdate ticks. The clip command registers as the module's animation owner and leaves its
 * clean-up to the callback it passes there.
 */
#include "battle/cutscene/CmtCameraCommands.h"

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/core/ZarvoBattleEngine.h"
#include "battle/core/ZarvoBattleFormation.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "camera/control/BattleCamera.h"
#include "camera/effects/CameraScaleEffect.h"
#include "camera/effects/CameraShakeEffect.h"
#include "camera/module/CameraModule.h"
#include "engine/anim/Animation.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"

void CmtCameraMotion::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    if (ClientFramework::GameManager* gm = ClientFramework::LuaHelper::GetGameManager())
        m_kCameraModule = std::dynamic_pointer_cast<CameraModule>(gm->FindGameModule(CameraModule::kName));
    m_fElapsed = 0;
    m_bPoseTaken = false;
}

// The lock ends on return, so the reference is good only while something else keeps the module
// alive.
CameraModule& CmtCameraMotion::Module() const {
    if (auto module = m_kCameraModule.lock()) return *module;
    throw engine::Error("[" + TypeName() + "]no camera module");
}

void CmtCameraMotion::CheckParent() const {
    engine::Camera* camera = Module().GetCamera();
    if (!camera || !camera->GetTransform().Parent())
        engine::Log::Error("[CmtCameraAnim]no camera parent node");
}

void CmtCameraMotion::SetBattleCamera(bool enabled) const {
    engine::Camera* camera = Module().GetCamera();
    if (!camera) return;
    if (auto* battle = camera->Owner().Get<BattleCamera>()) battle->SetEnabled(enabled);
}

void CmtCameraMotion::OnPause(bool pause) {
    // A repeated call with the same state must not switch the battle camera again.
    if (pause == IsPause()) return;
    CmtBase::OnPause(pause);
    SetBattleCamera(pause);  // the normal battle camera runs while the command is paused
}

// With Start 0, End 5, FirstTime 1 and ThirdTime 2, e is 3: t 0.5 gives the halfway point, t 2
// gives To, and t 4 gives (4 - 3) / 2, halfway back. At exactly t = e nothing is written and the
// camera keeps its last point.
bool CmtCameraMotion::StepEase(engine::Vector3& out) {
    const float e = End - Start - ThirdTime;
    const float t = m_fElapsed;
    // Advanced after t is read, so the first frame of a run works with t = 0.
    m_fElapsed += engine::Clock::Delta();
    // The test for zero keeps the division out; without a FirstTime the move jumps to To on the
    // first frame with t above 0.
    if (FirstTime != 0 && t <= FirstTime) {
        out = engine::Vector3::Lerp(m_kFromPos, m_kToPos, t / FirstTime);
    } else if (FirstTime < t && t < e) {
        out = m_kToPos;
    } else if (ThirdTime != 0 && t > e) {
        out = engine::Vector3::Lerp(m_kToPos, m_kFromPos, (t - e) / ThirdTime);
    } else {
        return false;
    }
    return true;
}

void CmtCameraNearFar::Play() {
    CmtBase::Play();
    CheckParent();
    CameraModule& module = Module();
    engine::Camera* camera = module.GetCamera();
    if (!camera) throw engine::Error("[CmtCameraNearFar]no camera");
    const engine::Transform& c = camera->GetTransform();
    // Only the sideways position of the actors counts, measured in the camera's own space; height
    // and depth come from the fields. Actors at x -2 and 4 give a middle of 1.
    const float xo = c.InverseTransformPoint(RequireOwner().GetActorPosition()).x;
    const float xt = c.InverseTransformPoint(RequireTarget().GetActorPosition()).x;
    const engine::Vector3 local((xo + xt) * 0.5f, OffsetY, Distance);
    m_kFromPos = module.Pos();
    // The offset is in camera axes, so the rotation turns it before it is added to the position.
    m_kToPos = m_kFromPos + module.Rot() * local;
    m_bPoseTaken = true;
    // Comes after the lookups that can throw, so a play that fails on a missing camera or actor
    // has not switched the battle camera off.
    SetBattleCamera(false);
}

void CmtCameraNearFar::Stop(bool force) {
    CmtBase::Stop(force);
    if (!m_bPoseTaken) return;
    Module().SetPos(m_kFromPos);
    SetBattleCamera(true);
}

void CmtCameraNearFar::OnUpdate() {
    if (!Running()) return;
    engine::Vector3 p;
    if (StepEase(p)) Module().SetPos(p);
}

// Looks the node up on first use and keeps it until Stop. Each axis but AroundOwner takes it from
// the target, so an InPlace turn needs a target too, because Play measures the radius for it.
engine::Transform* CmtCameraRotate::GetPivot() {
    if (!m_kPivot.Get()) {
        ZarvoActorCtrl& actor =
            m_eRotationAxis == CameraRotationAxis::AroundOwner ? RequireOwner() : RequireTarget();
        engine::SceneObject* node = actor.GetRoot(static_cast<RootType>(m_eEffectNode));
        if (!node) throw engine::Error("[CmtCameraRotate]no pivot node");
        m_kPivot.Reset(&node->GetTransform());
    }
    return m_kPivot.Get();
}

void CmtCameraRotate::Play() {
    CmtBase::Play();
    CheckParent();
    SetBattleCamera(false);
    CameraModule& module = Module();
    const engine::Quaternion rot = module.Rot();
    switch (RotateType) {
        case CameraRotateType::Absolute:
            m_kToRot = engine::Quaternion::Euler(m_kRotate);
            break;
        case CameraRotateType::Relative:
            // Multiplying from the left turns about the axes in which rot is given, not the
            // camera's own: a yaw of 30 with a Rotate of (0, 90, 0) ends at a yaw of 120.
            m_kToRot = engine::Quaternion::Euler(m_kRotate) * rot;
            break;
        case CameraRotateType::FaceTarget: {
            engine::Camera* camera = module.GetCamera();
            if (!camera) throw engine::Error("[CmtCameraRotate]no camera");
            const engine::Transform& c = camera->GetTransform();
            const engine::Quaternion turn = engine::Quaternion::FromToRotation(
                c.Forward(), RequireTarget().GetTransform().Position() - c.Position());
            // Only the yaw of the turn is used, so the camera does not tilt toward a target that
            // stands higher or lower.
            m_kToRot = engine::Quaternion::Euler(0, turn.eulerAngles().y, 0) * rot;
            break;
        }
    }
    m_kFromRot = rot;
    m_kFromPos = module.Pos();
    // Set before GetPivot, which can throw, so that Stop still restores the pose and the battle
    // camera.
    m_bPoseTaken = true;
    m_fRadius = engine::Vector3::Distance(m_kFromPos, GetPivot()->Position());
}

// With Start 0, End 4 and both ease times 1, e is 3: t 0.5 is halfway to the new rotation, t 2
// holds it, and t 3.5 is halfway back. The return is tested first, so it wins if the two eases
// overlap.
engine::Quaternion CmtCameraRotate::GetRotationAt(float t) const {
    const float e = End - Start - ThirdTime;
    // Without a ThirdTime the rotation snaps back at the end, and the division below is never
    // reached with zero.
    if (t >= e && ThirdTime <= 0) return m_kFromRot;
    if (t >= e)
        return engine::Quaternion::Lerp(m_kToRot, m_kFromRot, engine::Mathf::Clamp01((t - e) / ThirdTime));
    if (t >= FirstTime) return m_kToRot;
    // Reached only with t below FirstTime, so for the elapsed time, which starts at 0, the divisor
    // is above zero.
    return engine::Quaternion::Lerp(m_kFromRot, m_kToRot, t / FirstTime);
}

void CmtCameraRotate::OnUpdate() {
    if (!Running()) return;
    const engine::Quaternion q = GetRotationAt(m_fElapsed);
    CameraModule& module = Module();
    if (m_eRotationAxis == CameraRotationAxis::InPlace) {
        module.SetRot(q);
    } else {
        // Read each frame, so the swing follows a node that moves.
        const engine::Vector3 pivot = GetPivot()->Position();
        // Places the camera behind the pivot as seen along q: with no rotation and a radius of 5
        // it sits at pivot + (0, 0, -5), looking along +z.
        const engine::Vector3 pos = pivot + q * engine::Vector3(0, 0, -1) * m_fRadius;
        module.SetPos(pos);
        module.SetRot(engine::Quaternion::LookRotation(pivot - pos));
    }
    m_fElapsed += engine::Clock::Delta();
}

void CmtCameraRotate::Stop(bool force) {
    CmtBase::Stop(force);
    if (!m_bPoseTaken) return;
    CameraModule& module = Module();
    module.SetPos(m_kFromPos);
    module.SetRot(m_kFromRot);
    SetBattleCamera(true);
    // The next run may have other actors, so it must look up its own node.
    m_kPivot.Reset();
}

void CmtCameraShake::Play() {
    CmtBase::Play();
    m_bShaking = true;
    m_kEffects.AddTimer(
        std::make_shared<CameraShakeEffect>(0, End - Start, ShakeType, Amplitude, Frequency, Acceleration));
}

void CmtCameraShake::OnUpdate() {
    // Asks for the pause only; with Running() the ticks would end at Stop and the shake would be
    // cut short.
    if (IsPause()) return;
    m_kEffects.Tick(engine::Clock::Delta());
}

void CmtCameraShake::OnDisable() {
    if (!m_bShaking) return;
    // The flag stays set when a shake runs out by itself, so the offset is zeroed in that case as
    // well.
    m_bShaking = false;
    // The timers go first, so that no later tick writes an offset again after it is zeroed.
    m_kEffects.Clear();
    if (auto module = CameraModule::Find()) {
        if (ShakeType == CameraShakeType::FieldOfView)
            module->SetFovOffset(0);
        else
            module->SetParentPosOffset(engine::Vector3::zero);
    }
}

namespace {
// No owner counts as not on the player's side, so these commands then do nothing instead of
// throwing.
bool OwnerOnPlayerSide(const ZarvoActorCtrl* owner) {
    return owner && owner->ForceID == ZarvoBattleFormation::PlayerForce;
}
}  // namespace

bool CmtCameraFocus::OnPlayerSide() const {
    return OwnerOnPlayerSide(OwnerCtrl());
}

void CmtCameraFocus::Play() {
    if (!OnPlayerSide()) return;
    CmtBase::Play();
    CheckParent();
    SetBattleCamera(false);
    switch (TargetPos) {
        case CameraFocusTargetPos::Owner:
            // Read once here; the rig does not follow an actor that moves during the span.
            m_kToPos = RequireOwner().GetActorPosition();
            break;
        case CameraFocusTargetPos::Target:
            m_kToPos = RequireTarget().GetActorPosition();
            break;
        case CameraFocusTargetPos::OwnerFormation:
            m_kToPos = ZarvoBattleFormation::GetFormationCenterPos(RequireOwner().ForceID);
            break;
        case CameraFocusTargetPos::TargetFormation:
            m_kToPos = ZarvoBattleFormation::GetFormationCenterPos(RequireTarget().ForceID);
            break;
    }
    // The move works on the camera's parent, unlike the near/far move, which works on the camera's
    // own position.
    m_kFromPos = Module().ParentPos();
    m_bPoseTaken = true;
}

void CmtCameraFocus::OnUpdate() {
    if (!Running()) return;
    engine::Vector3 p;
    if (StepEase(p)) Module().SetParentPos(p);
}

void CmtCameraFocus::Stop(bool force) {
    if (!OnPlayerSide()) return;
    CmtBase::Stop(force);
    if (!m_bPoseTaken) return;
    Module().SetParentPos(m_kFromPos);
    SetBattleCamera(true);
}

void CmtCameraFocus::OnPause(bool pause) {
    // Without this test, a resume would switch the battle camera off for a command that never took
    // the camera.
    if (!OnPlayerSide()) return;
    CmtCameraMotion::OnPause(pause);
}

void CmtCameraFollow::Play() {
    CmtBase::Play();
    ZarvoBattleEngine::CameraLookAtActor(&RequireOwner(), false);
}

void CmtCameraFollow::OnPause(bool pause) {
    if (pause == IsPause()) return;
    CmtBase::OnPause(pause);
    // A pause leaves the look-at alone; the resume issues it again, in case the camera was aimed
    // elsewhere meanwhile.
    if (!pause) ZarvoBattleEngine::CameraLookAtActor(&RequireOwner(), false);
}

void CmtCameraFollow::Stop(bool force) {
    CmtBase::Stop(force);
    ZarvoBattleEngine::CameraLookAtPos(3, false);
}

bool CmtCameraScale::OnPlayerSide() const {
    return OwnerOnPlayerSide(OwnerCtrl());
}

void CmtCameraScale::Play() {
    if (!OnPlayerSide()) return;
    CmtBase::Play();
    const float d = End - Start;
    // The zoom is made first: it records the field of view that the return heads back to.
    if (FirstMotionDuration != 0 || LastMotionDuration != 0) {
        auto zoom = std::make_shared<CameraScaleEffect>(0, Fov, FirstMotionDuration);
        // Timed to finish with the span: a span of 4 and a last motion of 1 start the return at 3.
        auto back = std::make_shared<CameraScaleEffect>(d - LastMotionDuration, LastMotionDuration);
        m_kEffects.AddTimer(zoom);
        m_kEffects.AddTimer(back);
    } else {
        // A span of 4 zooms from 0 to 2 and returns from 2 to 4.
        const float h = d * 0.5f;
        auto zoom = std::make_shared<CameraScaleEffect>(0, Fov, h);
        auto back = std::make_shared<CameraScaleEffect>(h, h);
        m_kEffects.AddTimer(back);
        m_kEffects.AddTimer(zoom);
    }
}

void CmtCameraScale::OnUpdate() {
    if (!Running()) return;
    m_kEffects.Tick(engine::Clock::Delta());
}

void CmtCameraScale::Stop(bool force) {
    if (!OnPlayerSide()) return;
    // Sets the module's loaded field of view directly, so the result does not depend on how far
    // the return had got.
    if (auto module = CameraModule::Find()) module->SetFov(module->LoadFov());
    CmtBase::Stop(force);
}

void CmtCameraAnim::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    auto module = CameraModule::Find();
    m_kCameraModule = module;
    engine::Camera* camera = module ? module->GetCamera() : nullptr;
    // The camera's node gets an Animation if it has none; without a camera the handle stays empty
    // and Inert holds.
    m_kCameraAnimation.Reset(camera ? camera->Owner().GetOrAdd<engine::Animation>() : nullptr);
    m_fElapsed = 0;
}

bool CmtCameraAnim::Inert() const {
    const ZarvoCmtTimeLineCtrl* t = TimeLine();
    return !m_kCameraAnimation.Get() || !m_kAnimClip || !t || t->CameraMode() == CameraAnimMode::SKIP;
}

void CmtCameraAnim::SetBattleCamera(bool enabled) const {
    auto module = m_kCameraModule.lock();
    engine::Camera* camera = module ? module->GetCamera() : nullptr;
    if (camera)
        if (auto* battle = camera->Owner().Get<BattleCamera>()) battle->SetEnabled(enabled);
}

// The way the rig must travel to end DefaultDis short of the target. If DefaultDis were 4, a gap
// of 10 would give 6 along the line; a gap within it gives zero, so the rig does not back away.
engine::Vector3 CmtCameraAnim::GetApproachOffset() const {
    const engine::Vector3 d =
        RequireTarget().GetTransform().Position() - RequireOwner().GetTransform().Position();
    const float length = d.magnitude();
    if (length > ZarvoBattleFormation::DefaultDis)
        return d.normalized() * (length - ZarvoBattleFormation::DefaultDis);
    return engine::Vector3::zero;
}

void CmtCameraAnim::Play() {
    if (Inert()) return;
    CmtBase::Play();
    auto module = m_kCameraModule.lock();
    if (!module) throw engine::Error("[CmtCameraAnim]no camera module");
    engine::Camera* camera = module->GetCamera();
    if (!camera || !camera->GetTransform().Parent())
        engine::Log::Error("[CmtCameraAnim]no camera parent node");
    engine::Handle<CmtCameraAnim> self(this);
    // Done before the poses are saved: a previous holder puts the camera back when another takes
    // it, so its clip pose is not what gets saved below. The callback keeps a handle and does
    // nothing once that is empty.
    module->SetAnimOwner(GetInstanceID(), [self] {
        if (CmtCameraAnim* c = self.Get()) c->RestoreCamera();
    });
    ZarvoActorCtrl& owner = RequireOwner();
    float m = 1;
    if (TimeLine()->PlayMode() == PlayTimeLineMode::IMMEDIATE &&
        owner.ForceID != ZarvoBattleFormation::PlayerForce)
        m = MirrorCamera ? -1.0f : 1.0f;
    module->Enable = false;
    SetBattleCamera(false);
    m_kSavedParentPos = module->ParentPos();
    m_kSavedParentRot = module->ParentRot();
    m_kSavedCameraPos = module->Pos();
    // Mirroring flips x only: m = -1 with an owner scale of 1.5 gives (-1.5, 1.5, 1.5).
    // RestoreCamera sets the scale to one.
    module->SetParentScale(engine::Vector3(m, 1, 1) * owner.GetTransform().LocalScale().x);
    const engine::Quaternion yaw = engine::Quaternion::Euler(0, -90 * m, 0);
    const engine::Transform& o = owner.GetTransform();
    switch (StartPos) {
        case CameraAnimStartPos::OwnerToTarget: {
            // A hidden owner puts the rig 1000 units higher; both ends of the slide are read from
            // the rig and keep that height.
            module->SetParentPos(o.Position() +
                                 (owner.IsShow() ? engine::Vector3::zero : engine::Vector3(0, 1000, 0)));
            ZarvoActorCtrl* target = TargetCtrl();
            // A command aimed at nobody or at the owner itself is allowed here: the rig takes the
            // owner's rotation and the slide has zero length.
            if (target && target != &owner) {
                if (!SkipParentRot)
                    module->SetParentRot(module->ParentRot() *
                                         engine::Quaternion::FromToRotation(
                                             o.Forward(), target->GetTransform().Position() - o.Position()));
            } else {
                module->SetParentRot(SkipParentRot ? o.Rotation() : o.Rotation() * yaw);
            }
            m_kMoveFrom = module->ParentPos();
            m_kMoveTo = module->ParentPos() +
                        (target && target != &owner ? GetApproachOffset() : engine::Vector3::zero);
            break;
        }
        case CameraAnimStartPos::Target: {
            const engine::Transform& t = RequireTarget().GetTransform();
            module->SetParentPos(t.Position());
            module->SetParentRot(SkipParentRot ? t.Rotation() : t.Rotation() * yaw);
            break;
        }
        // The two formation starts place the rig only and keep its rotation.
        case CameraAnimStartPos::OwnerFormation:
            module->SetParentPos(ZarvoBattleFormation::GetFormationCenterPos(owner.ForceID));
            break;
        case CameraAnimStartPos::TargetFormation:
            module->SetParentPos(ZarvoBattleFormation::GetFormationCenterPos(RequireTarget().ForceID));
            break;
        case CameraAnimStartPos::Owner:
            module->SetParentPos(o.Position());
            module->SetParentRot(SkipParentRot ? o.Rotation() : o.Rotation() * yaw);
            m_kMoveFrom = o.Position();
            m_kMoveTo = module->ParentPos() + GetApproachOffset();
            break;
    }
    engine::Animation* animation = m_kCameraAnimation.Get();
    // OnPause and RestoreCamera find the clip by this same name.
    animation->AddClip(m_kAnimClip, "CameraAnim");
    animation->Play("CameraAnim");
}

void CmtCameraAnim::OnUpdate() {
    if (Inert() || !Running()) return;
    const float b = End - Start - ThirdTime;
    // With Start 0, End 5 and both times 1, b is 4 and t 2.5 puts the rig halfway. The strict
    // bounds also keep the divisor above zero; outside them the rig stays where it is.
    if (m_fElapsed > FirstTime && m_fElapsed < b && StartPos == CameraAnimStartPos::OwnerToTarget)
        if (auto module = m_kCameraModule.lock())
            module->SetParentPos(
                engine::Vector3::Lerp(m_kMoveFrom, m_kMoveTo, (m_fElapsed - FirstTime) / (b - FirstTime)));
    m_fElapsed += engine::Clock::Delta();
}

void CmtCameraAnim::RestoreCamera() {
    auto module = m_kCameraModule.lock();
    // The clip is removed even when the module is gone, so it does not stay on the camera's node.
    if (engine::Animation* animation = m_kCameraAnimation.Get())
        if (animation->GetClip("CameraAnim")) animation->RemoveClip("CameraAnim");
    if (!module) return;
    module->SetParentScale(engine::Vector3::one);
    module->Enable = true;
    SetBattleCamera(true);
    module->SetParentPos(m_kSavedParentPos);
    module->SetParentRot(m_kSavedParentRot);
    // Runs the module's late step at once, with the parent's pose already back; the camera's own
    // position is stored after it.
    module->OnLateUpdate();
    module->SetPos(m_kSavedCameraPos);
}

void CmtCameraAnim::Stop(bool force) {
    if (Inert()) return;
    CmtBase::Stop(force);
    // The restore comes through the callback given to SetAnimOwner, not from a direct call.
    if (auto module = m_kCameraModule.lock()) module->ReleaseAnimOwner(GetInstanceID());
}

void CmtCameraAnim::OnPause(bool pause) {
    if (!m_kCameraAnimation.Get() || !m_kAnimClip || pause == IsPause()) return;
    CmtBase::OnPause(pause);
    engine::Animation* animation = m_kCameraAnimation.Get();
    if (engine::AnimationState* state =
            animation->GetClip("CameraAnim") ? animation->State("CameraAnim") : nullptr) {
        // Speed 0 holds the clip at its frame; OnUpdate stops counting time as well, so the slide
        // and the clip stay in step.
        state->speed = pause ? 0.0f : 1.0f;
    } else if (auto module = m_kCameraModule.lock()) {
        module->Enable = pause;
        SetBattleCamera(pause);
    }
}
