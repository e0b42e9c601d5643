/*
 * Turns, moves, spins and scales battle actors over the span of a timeline command. Init or Play
 * records the state to start from or come back to, and Init sets the elapsed time to zero. While
 * the command runs, OnUpdate turns that time into a pose and adds the clock's delta. Stop then
 * writes the final state itself, whatever the last update reached: the destination for moves, the
 * recorded rotation or scale for the others.
 */
#include "battle/cutscene/CmtMotionCommands.h"

#include <cmath>

#include "battle/actor/ZarvoActorCtrl.h"
#include "battle/core/ZarvoBattleFormation.h"
#include "battle/cutscene/ZarvoCmtTimeLineCtrl.h"
#include "engine/base/Error.h"
#include "engine/math/Mathf.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace {
// The share of a phase done; a phase of no length is done at once.
float Ratio(float t, float length) {
    return length > 0 ? engine::Mathf::Clamp01(t / length) : 1.0f;
}

// Throws on a null object, so callers can use the returned reference without a check of their own.
engine::Transform& ObjectOf(engine::SceneObject* o, const char* what) {
    if (!o) throw engine::Error(std::string("[CmtTurnTo]no ") + what);
    return o->GetTransform();
}
}  // namespace

void CmtTurnTo::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_fElapsed = 0;
    m_bTurned = false;
}

void CmtTurnTo::Play() {
    CmtBase::Play();
    ZarvoCmtTimeLineCtrl& t = *TimeLine();
    engine::Transform& owner = ObjectOf(t.OwnerActor.Get(), "owner");
    const engine::Transform& target = ObjectOf(t.TargetActor.Get(), "target");
    m_qStartRotation = owner.Rotation();
    const engine::Quaternion q =
        engine::Quaternion::FromToRotation(owner.Forward(), target.Position() - owner.Position());
    m_qTurnedRotation = m_qStartRotation * q;
    m_bTurned = true;
}

// The way back is tested first, so it wins if FirstTime reaches into the last ThirdTime seconds.
// With a span of 2 and both times 0.5, t = 0.25 is half turned, 0.5 to 1.5 holds the turned
// rotation, and 1.75 is half way back.
void CmtTurnTo::ApplyTurn(float t) {
    engine::Transform& owner = ObjectOf(TimeLine()->OwnerActor.Get(), "owner");
    const float back = (End - Start) - ThirdTime;
    if (t >= back)
        owner.SetRotation(
            engine::Quaternion::Lerp(m_qTurnedRotation, m_qStartRotation, Ratio(t - back, ThirdTime)));
    else if (t >= FirstTime)
        owner.SetRotation(m_qTurnedRotation);
    else
        owner.SetRotation(engine::Quaternion::Lerp(m_qStartRotation, m_qTurnedRotation, Ratio(t, FirstTime)));
}

void CmtTurnTo::OnUpdate() {
    if (!Running()) return;
    ApplyTurn(m_fElapsed);
    m_fElapsed += engine::Clock::Delta();
}

void CmtTurnTo::Stop(bool force) {
    CmtBase::Stop(force);
    // Without a turn in this run there is no rotation to give back.
    if (m_bTurned) ObjectOf(TimeLine()->OwnerActor.Get(), "owner").SetRotation(m_qStartRotation);
}

// The test against d also keeps a span of no length away from the division. Acceleration 0 must
// skip the power, since pow(f, 0) is 1 and would put the mover on the goal at once. With
// Acceleration 2, half the time gives 0.5² = 0.25 of the way.
engine::Vector3 CmtMoveBase::PositionAt(float t) const {
    const float d = End - Start;
    if (t >= d) return Goal();
    float f = t / d;
    if (Acceleration != 0) f = std::pow(f, Acceleration);
    return engine::Vector3::Lerp(m_vStartPos, Goal(), f);
}

void CmtMoveBase::OnUpdate() {
    if (!Running()) return;
    // The position is taken before the time moves on, so the first update shows the start position
    // itself.
    const engine::Vector3 p = PositionAt(m_fElapsed);
    m_fElapsed += engine::Clock::Delta();
    Mover().SetActorPosition(p);
}

void CmtMove::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_vStartPos = Mover().GetActorPosition();
    GetEndPos();
    m_fElapsed = 0;
}

// Stores the destination in m_vEndPos, which Goal and Stop read, besides returning it. Init calls
// it once, so the mover heads for where the anchor stood then and does not follow an anchor that
// moves later.
engine::Vector3 CmtMove::GetEndPos() {
    switch (PosType) {
        case MovePosType::OWNER_NODE: {
            ZarvoActorCtrl& owner = RequireOwner();
            m_vEndPos = owner.GetNodePosition(TargetRootType) + owner.GetTransform().Rotation() * OffsetPos;
            break;
        }
        case MovePosType::TARGET_NODE_FACING_OWNER: {
            ZarvoActorCtrl& target = RequireTarget();
            // The forward axis points from the target to the owner, so an offset of (0, 0, 2) lies
            // 2 units from the node on the owner's side, however the target itself is turned.
            const engine::Quaternion facing = engine::Quaternion::LookRotation(
                RequireOwner().GetActorPosition() - target.GetActorPosition());
            m_vEndPos = target.GetNodePosition(TargetRootType) + facing * OffsetPos;
            break;
        }
        case MovePosType::TARGET_SIDE_CENTER: {
            const engine::Vector3 anchor =
                ZarvoBattleFormation::GetFormationCenterPos(RequireTarget().ForceID);
            // Mirrors x and z for the other force, while y keeps its sign. With the anchor at (10,
            // 0, 5) and an offset of (1, 0, 2), a player-force owner gives (11, 0, 7), another (9,
            // 0, 3).
            const float s = RequireOwner().ForceID == ZarvoBattleFormation::PlayerForce ? 1.0f : -1.0f;
            m_vEndPos = {anchor.x + s * OffsetPos.x, anchor.y + OffsetPos.y, anchor.z + s * OffsetPos.z};
            break;
        }
        case MovePosType::TARGET_NODE: {
            ZarvoActorCtrl& target = RequireTarget();
            m_vEndPos = target.GetNodePosition(TargetRootType) + target.GetTransform().Rotation() * OffsetPos;
            break;
        }
        default:
            return engine::Vector3::zero;
    }
    return m_vEndPos;
}

void CmtMove::Stop(bool force) {
    CmtBase::Stop(force);
    Mover().SetActorPosition(m_vEndPos);
}

void CmtMoveCurrent::Play() {
    CmtBase::Play();
    m_vStartPos = Mover().GetActorPosition();
}

void CmtReturn::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    // The goal has to be read here and not in Play: Play reads the start position, and both taken
    // at the same moment would leave no way to go.
    m_vHomePos = Mover().GetActorPosition();
    m_fElapsed = 0;
}

void CmtReturn::Play() {
    CmtBase::Play();
    m_vStartPos = Mover().GetActorPosition();
}

void CmtReturn::Stop(bool force) {
    CmtBase::Stop(force);
    Mover().SetActorPosition(m_vHomePos);
}

void CmtRotate::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_qStartRotation = ObjectOf(timeline.OwnerActor.Get(), "owner").Rotation();
    m_fElapsed = 0;
}

void CmtRotate::OnUpdate() {
    if (!Running()) return;
    const float dt = engine::Clock::Delta();
    // The time is advanced before it is used, so the speed already includes this frame. With
    // RotateSpeed 180, Acceleration 90, 0.9 seconds elapsed and a delta of 0.1, the speed is 270
    // and the step 27.
    m_fElapsed += dt;
    engine::Transform& owner = ObjectOf(TimeLine()->OwnerActor.Get(), "owner");
    owner.SetRotation(
        owner.Rotation() *
        engine::Quaternion::AngleAxis(dt * (RotateSpeed + m_fElapsed * Acceleration), engine::Vector3::up));
}

void CmtRotate::Stop(bool force) {
    CmtBase::Stop(force);
    ObjectOf(TimeLine()->OwnerActor.Get(), "owner").SetRotation(m_qStartRotation);
}

engine::Transform& CmtScale::Scaled() const {
    return (IsSacleTarget ? RequireTarget() : RequireOwner()).GetTransform();
}

void CmtScale::Init(ZarvoCmtTimeLineCtrl& timeline) {
    CmtBase::Init(timeline);
    m_vStartScale = Scaled().LocalScale();
    m_fElapsed = 0;
}

void CmtScale::OnUpdate() {
    // The update that first passes ScaleTime still runs, and Ratio caps it at 1, so the full scale
    // is reached before updates end here. DstScale 3 at a quarter of ScaleTime gives 1 + 2 × 0.25
    // = 1.5 times the start scale.
    if (!Running() || m_fElapsed > ScaleTime) return;
    m_fElapsed += engine::Clock::Delta();
    Scaled().SetLocalScale(m_vStartScale * (1 + (DstScale - 1) * Ratio(m_fElapsed, ScaleTime)));
}

void CmtScale::Stop(bool force) {
    CmtBase::Stop(force);
    Scaled().SetLocalScale(m_vStartScale);
}
