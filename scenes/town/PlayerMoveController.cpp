/*
 * Moves a walking character and keeps its animation, bubbles and area reports in step with it.
 * GotoTarget gives the navigation agent a destination, the joystick sets the agent's velocity
 * directly, and a pet heads for its master. OnUpdate ticks the timers, handles joystick and pet,
 * and then derives walking or standing from the agent, calling StartMoveFunc and StopMoveFunc on
 * the change. Init has to find the model and the agent first; without a model that has an actor,
 * OnUpdate only runs the timers. The trigger methods report areas for the own player alone.
 */
#include "scenes/town/PlayerMoveController.h"

#include <algorithm>
#include <exception>

#include "camera/CameraPorts.h"
#include "engine/base/StaticState.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/PooledActorCtrl.h"
#include "scenes/ScenesPorts.h"
#include "scenes/town/BubbleInfo.h"
#include "shell/Port.h"
#include "shell/Util.h"
#include "ui/preview/DollControl.h"

using ClientFramework::ResourceManager;

namespace {

SceneActorPort& Actors() {
    return shell::Port<SceneActorPort>::Get();
}

// ArriveCloseCheck is class-wide, so it is cleared by the state reset and not with any single
// controller.
const bool kArriveCloseRegistered = engine::StaticState::Register(
    "PlayerMoveController", [] { PlayerMoveController::ArriveCloseCheck = nullptr; });

}  // namespace

PlayerMoveController::PlayerMoveController() : m_TimerMgr(std::make_unique<KTimerManager>()) {}

PlayerMoveController::~PlayerMoveController() = default;

engine::NavAgent* PlayerMoveController::NavAgent() const {
    return m_NavAgent.Get();
}

// Having an agent is not enough: it must also be active and enabled before values or destinations
// are given to it.
bool PlayerMoveController::AgentLive() const {
    engine::NavAgent* agent = m_NavAgent.Get();
    return agent && agent->IsActiveAndEnabled();
}

void PlayerMoveController::ApplyAgentConstants(engine::NavAgent& agent) const {
    agent.height = kAgentHeight;
    agent.radius = kAgentRadius;
    agent.angularSpeed = kAgentAngularSpeed;
    agent.obstacleAvoidance = engine::ObstacleAvoidance::Low;
}

// The body runs once; the flag is set even when no model or agent was found.
void PlayerMoveController::Init() {
    if (m_IsInited) return;
    m_PlayerDoll.Reset(Owner().FindInChildren<DollControl>(true));
    m_NavAgent.Reset(Owner().Get<engine::NavAgent>());
    if (AgentLive()) {
        engine::NavAgent& agent = *m_NavAgent;
        ApplyAgentConstants(agent);
        agent.speed = m_MoveSpeed;
        agent.acceleration = m_MoveAcceleration;
        // The own player is turned in code through SetForward, so the agent must not turn it as
        // well. This takes effect only if SetIsOwePlayer ran before Init.
        if (m_IsOwnPlayer) agent.updateRotation = false;
    }
    UpdateCapsuleCollider();
    m_IsInited = true;
}

DollControl* PlayerMoveController::PlayerDoll() {
    if (!m_PlayerDoll) Init();
    return m_PlayerDoll.Get();
}

// Without an agent this gives 0, which reads the same as having arrived.
float PlayerMoveController::remainingDistance() const {
    engine::NavAgent* agent = m_NavAgent.Get();
    return agent ? agent->RemainingDistance() : 0.0f;
}

BubbleInfo* PlayerMoveController::BubblePlayerName() const {
    return m_BubblePlayerName.Get();
}

BubbleInfo* PlayerMoveController::BubbleHeadWord() const {
    return m_BubbleHeadWord.Get();
}

void PlayerMoveController::SetIsOwePlayer(bool isOwn, bool addRigidBody, bool addTriggerCollider) {
    m_IsOwnPlayer = isOwn;
    m_CanStopWalk = isOwn;
    // Passing false only clears the two flags; a body or capsule added earlier stays.
    if (!isOwn) return;
    if (addRigidBody) {
        auto* body = Owner().GetOrAdd<engine::RigidBody>();
        // No gravity and frozen axes keep physics from moving a character that the agent moves.
        body->useGravity = false;
        body->constraints = static_cast<uint32_t>(engine::BodyConstraints::FreezeAll);
    }
    if (addTriggerCollider) {
        auto* capsule = Owner().GetOrAdd<engine::CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(1.7f);
        // Half the height, 0.85 of 1.7, puts the capsule's bottom at the object's origin.
        // UpdateCapsuleCollider later fits both values to the model's box.
        capsule->SetCenter({0, 0.85f, 0});
        capsule->SetTrigger(true);
    }
}

void PlayerMoveController::SetPlayerSpeed(float speed, float acceleration) {
    // The values are kept even without a live agent; Init or OnUpdate hands them over later.
    m_MoveSpeed = speed;
    m_MoveAcceleration = acceleration;
    if (AgentLive()) {
        m_NavAgent->speed = speed;
        m_NavAgent->acceleration = acceleration;
    }
}

void PlayerMoveController::SetStopDistance(float distance) {
    if (!AgentLive()) return;
    // The field has to change with the agent, because OnUpdate sets the agent back to
    // m_StopDistance whenever the two differ.
    m_StopDistance = distance;
    m_NavAgent->stoppingDistance = distance;
}

void PlayerMoveController::SetPlayerMoveInfo(bool useTimeDelta, float disPerFrame) {
    m_MoveIsUseTimeDelta = useTimeDelta;
    m_MoveDisPerFrame = disPerFrame;
}

float PlayerMoveController::SteerStep() const {
    return m_MoveIsUseTimeDelta ? engine::Clock::Delta() : m_MoveDisPerFrame;
}

void PlayerMoveController::ReportStop() {
    if (StopMoveFunc) {
        DollControl* doll = m_PlayerDoll.Get();
        StopMoveFunc(this, doll ? doll->GetTransform().Position() : GetTransform().Position(),
                     m_MoveTargetObj.Get());
    }
}

// Returns true only when the agent accepted the destination. False with arrived set means the
// character is already there; false without it means the move could not start.
bool PlayerMoveController::GotoTarget(const engine::Vector3& target, bool sample, bool& arrived) {
    arrived = false;
    if (!AgentLive()) return false;
    engine::NavAgent& agent = *m_NavAgent;
    engine::Vector3 point = target;
    if (sample)
        if (auto hit = engine::NavMesh::SamplePosition(point, kSampleDistance)) point = hit->position;
    const engine::Vector3 at = agent.GetTransform().Position();
    // The target takes the character's own height, so only the flat distance counts: from (0, 0,
    // 0) to (3, 5, 4) it is 5.
    const float distance = engine::Vector3::Distance(at, {point.x, at.y, point.z});
    // With a stopping distance of 0.1, anything nearer than 0.6 counts as arrived. The own player
    // reports the stop here because no walk begins whose end OnUpdate could report.
    if (agent.stoppingDistance + 0.5f > distance) {
        if (m_IsOwnPlayer) ReportStop();
        arrived = true;
        return false;
    }
    if (!agent.IsOnNavMesh()) return false;
    try {
        if (!agent.SetDestination(point)) return false;
    } catch (const std::exception&) {
        return false;
    }
    // The agent may still be stopped, for example after following a master in joystick mode.
    agent.SetStopped(false);
    const engine::Vector3 direction = (point - at).normalized();
    if (direction.sqrMagnitude() > 0) GetTransform().SetForward(direction);
    return true;
}

bool PlayerMoveController::GotoTargetObj(engine::SceneObject* target, bool sample, bool& arrived) {
    arrived = false;
    if (!AgentLive() || !target) return false;
    // Stored before the move because ReportStop passes this object on, even on an immediate
    // arrival.
    m_MoveTargetObj.Reset(target);
    return GotoTarget(target->GetTransform().Position(), sample, arrived);
}

void PlayerMoveController::SetTagetObj(engine::SceneObject* target) {
    m_MoveTargetObj.Reset(target);
}

void PlayerMoveController::StopWalk() {
    // SetIsOwePlayer sets m_CanStopWalk for the own player and clears it for others.
    if (m_NavAgent && m_CanStopWalk) m_NavAgent->ResetPath();
}

void PlayerMoveController::StopMove() {
    // Stops by making the present position the destination; m_CanStopWalk is not asked, so this
    // also works for other characters.
    if (m_NavAgent && m_NavAgent->Enabled()) m_NavAgent->SetDestination(GetTransform().Position());
}

void PlayerMoveController::SetTargetDirection(const engine::Vector3& direction) {
    if (!AgentLive() || !m_NavAgent->IsOnNavMesh()) return;
    // Only the direction counts: its length is normalised away and the agent's speed sets the
    // pace. A zero direction leaves the facing as it was.
    const engine::Vector3 unit = direction.normalized();
    m_NavAgent->SetVelocity(unit * m_NavAgent->speed);
    if (unit.sqrMagnitude() > 0) GetTransform().SetForward(unit);
}

void PlayerMoveController::PlayWalkAni() {
    DollControl* doll = m_PlayerDoll.Get();
    engine::Component* actor = doll ? doll->ActorCtrl() : nullptr;
    if (!actor) return;
    Actors().PlayAnim(*actor, kAnimWalk, 0.12f);
    if (!m_IsOwnPlayer) return;
    // The time line's prefab may finish loading after the player has stopped, so the callback
    // needs to know whether walking is still wanted.
    m_IsWalkAniWanted = true;
    if (!m_IsPlayMoveCMT || m_MoveTimeLine) return;
    if (m_IsMoveTimeLineLoaded) {
        StartMoveTimeLine();
        return;
    }
    // The callback holds a handle instead of this, since the controller may be destroyed before
    // the load ends.
    engine::Handle<PlayerMoveController> self(this);
    ResourceManager::LoadPrefabAsyncAndCreatePool(m_HeroMoveTimeLineName,
                                                  [self](const ClientFramework::LoadedResource&) {
                                                      PlayerMoveController* c = self.Get();
                                                      if (!c) return;
                                                      c->m_IsMoveTimeLineLoaded = true;
                                                      if (c->m_IsWalkAniWanted && !c->m_MoveTimeLine)
                                                          c->StartMoveTimeLine();
                                                  });
}

void PlayerMoveController::StartMoveTimeLine() {
    DollControl* doll = m_PlayerDoll.Get();
    engine::SceneObject* model = doll ? doll->ModelObj() : nullptr;
    m_MoveTimeLine.Reset(
        shell::Port<SceneBattlePort>::Get().PlayTimeLine(m_HeroMoveTimeLineName, model, model));
}

void PlayerMoveController::StopWalkAni() {
    DollControl* doll = m_PlayerDoll.Get();
    engine::Component* actor = doll ? doll->ActorCtrl() : nullptr;
    if (!actor) return;
    Actors().PlayAnim(*actor, kAnimIdle, std::nullopt);
    if (!m_IsOwnPlayer) return;
    // Keeps a load that is still running from starting the time line after the stop.
    m_IsWalkAniWanted = false;
    if (m_IsPlayMoveCMT)
        if (engine::Component* timeline = m_MoveTimeLine.Get()) {
            shell::Port<SceneBattlePort>::Get().StopTimeLine(*timeline, true);
            m_MoveTimeLine.Reset();
        }
}

void PlayerMoveController::TryResumeWalkAnim() {
    // Only a joystick walk is resumed here; for a walk along a path OnUpdate notices by itself
    // that the walk animation is not playing.
    if (Enabled() && m_IsJoystickMoving) PlayWalkAni();
}

void PlayerMoveController::SetShowState(bool show) {
    DollControl* doll = m_PlayerDoll.Get();
    engine::SceneObject* model = doll ? doll->ModelObj() : nullptr;
    // Without a model nothing changes, the bubbles included.
    if (!model) return;
    model->SetActive(show);
    if (BubbleInfo* name = m_BubblePlayerName.Get()) name->Set3DUIShowState(show);
    if (BubbleInfo* words = m_BubbleHeadWord.Get()) words->Set3DUIShowState(show);
}

void PlayerMoveController::UpdateCapsuleCollider() {
    if (!m_IsOwnPlayer) return;
    DollControl* doll = m_PlayerDoll.Get();
    engine::SceneObject* model = doll ? doll->ModelObj() : nullptr;
    if (!model) return;
    auto* box = model->FindInChildren<engine::BoxCollider>(true);
    auto* capsule = Owner().Get<engine::CapsuleCollider>();
    // Needs both the model's box and a capsule on this object, so it does nothing for an own
    // player set up without the trigger collider.
    if (!box || !capsule) return;
    capsule->SetHeight(box->Size().y);
    capsule->SetCenter(box->Center());
}

void PlayerMoveController::SetPlayerName(const std::string& name, bool atHeadMark, float viewLength,
                                         float viewBound) {
    // Only the first call builds the bubble. Later calls change the text alone, and their view and
    // position arguments have no effect.
    if (!m_BubblePlayerName) {
        auto* bubble = Owner().Add<BubbleInfo>();
        bubble->SetText("名字", "");
        bubble->EBubbleType = BubbbleTypeEnum::BUBBLE_PLAYERNAME;
        DollControl* doll = m_PlayerDoll.Get();
        // HPOffsetY is divided by 100 and scaled with the character: 180 at a height scale of 1.5
        // lifts the name by 2.7.
        const float offset = doll ? doll->HPOffsetY / 100.0f * GetTransform().LocalScale().y : 0.0f;
        bubble->UIOffset = {0, offset, 0};
        bubble->RotateSameCamera = true;
        if (atHeadMark) bubble->SetTransToHeadMarkPos(true);
        bubble->CheckCameraCanViewLength = viewLength;
        bubble->CheckCameraCanViewBound = viewBound;
        m_BubblePlayerName.Reset(bubble);
    }
    m_BubblePlayerName->SetText(name, "");
}

void PlayerMoveController::SetPlayerHeadWord(const std::string& words, float showTime, bool rotateWithCamera,
                                             bool lower, float viewLength, float viewBound) {
    if (!m_BubbleHeadWord) {
        auto* bubble = Owner().Add<BubbleInfo>();
        bubble->SetText("", "");
        bubble->EBubbleType = BubbbleTypeEnum::BUBBLE_WORD;
        if (DollControl* doll = m_PlayerDoll.Get())
            bubble->UIOffset = {
                // The lower form drops the bubble by one unscaled unit: 180 at scale 1 gives 0.8
                // instead of 1.8.
                0, (lower ? -1.0f : 0.0f) + doll->HPOffsetY / 100.0f * GetTransform().LocalScale().y, 0};
        bubble->RotateSameCamera = rotateWithCamera;
        bubble->SetTransToHeadMarkPos(true);
        bubble->CheckCameraCanViewLength = viewLength;
        bubble->CheckCameraCanViewBound = viewBound;
        m_BubbleHeadWord.Reset(bubble);
    }
    m_BubbleHeadWord->SetText(words, "");
    if (showTime > 0) {
        // Without this removal the timer of the previous words would hide the new ones too early.
        // A showTime of 0 or less starts no timer.
        if (m_HeadWordTimer) m_TimerMgr->RemoveTimer(m_HeadWordTimer);
        engine::Handle<PlayerMoveController> self(this);
        m_HeadWordTimer = m_TimerMgr->DelayCall(showTime, KTimerCallback([self] {
                                                    if (PlayerMoveController* c = self.Get())
                                                        c->HideHeadWord();
                                                }));
    }
}

void PlayerMoveController::HideHeadWord() {
    if (BubbleInfo* bubble = m_BubbleHeadWord.Get()) {
        // The display is released while the bubble still exists; destroying the component then
        // lets the next words build a bubble with new options.
        bubble->Release3DUI(false);
        engine::Runtime::Current().DestroyNow(bubble);
    }
    m_BubbleHeadWord.Reset();
    if (m_HeadWordTimer) m_TimerMgr->RemoveTimer(m_HeadWordTimer);
    m_HeadWordTimer.reset();
}

void PlayerMoveController::Release(bool delayed) {
    // Has to come first: it reaches the actor through m_PlayerDoll, which is cleared below.
    StopWalkAni();
    m_TimerMgr->Clear();
    m_PlayerDoll.Reset();
    if (BubbleInfo* words = m_BubbleHeadWord.Get()) words->Release3DUI(delayed);
    if (BubbleInfo* name = m_BubblePlayerName.Get()) name->Release3DUI(delayed);
    m_BubbleHeadWord.Reset();
    m_BubblePlayerName.Reset();
    m_HeadWordTimer.reset();
}

void PlayerMoveController::OnDestroy() {
    // Only a finished load leaves a prefab to give back, and a running time line is stopped before
    // its resource is released.
    if (m_IsMoveTimeLineLoaded && m_IsOwnPlayer) {
        m_IsMoveTimeLineLoaded = false;
        if (m_IsPlayMoveCMT)
            if (engine::Component* timeline = m_MoveTimeLine.Get())
                shell::Port<SceneBattlePort>::Get().StopTimeLine(*timeline, std::nullopt);
        ResourceManager::ReleaseResource(m_HeroMoveTimeLineName);
    }
    Release(false);
}

// Returns true while the stick steers the character, which makes OnUpdate skip the rest of its
// work for that frame.
bool PlayerMoveController::UpdateJoystickMove() {
    const engine::Vector3 input{engine::VirtualInput::GetAxis("Horizontal"), 0,
                                engine::VirtualInput::GetAxis("Vertical")};
    // The squared limit of 0.01 is a dead zone: a deflection of 0.1 or less counts as no input.
    if (input.sqrMagnitude() <= 0.01f || IsJoyStickStop || (IsCanJoyStickUntilAutoGoto && m_IsAutoGoto)) {
        if (m_IsJoystickMoving) {
            m_IsJoystickMoving = false;
            // Drops the path only; the walk animation ends later in this update or a following
            // one, when OnUpdate finds that the agent has arrived.
            if (m_NavAgent && m_NavAgent->Enabled()) StopWalk();
        }
        return false;
    }
    // Steering by hand gives up the object being walked to, so a later stop report does not name
    // it.
    m_MoveTargetObj.Reset();
    if (!m_IsJoystickMoving) {
        // These steps run once, when steering begins: the old path goes first so that it does not
        // compete with the stick.
        if (m_NavAgent && m_NavAgent->Enabled() && m_NavAgent->IsOnNavMesh()) StopWalk();
        m_IsJoystickMoving = true;
        PlayWalkAni();
        m_IsWalkingAniPlay = true;
        Util::CallMethod("EventManager", "OnGlobalEvent", {std::string("OnJoystickModeBegin")});
    }
    SetTargetDirection(input * m_MoveSpeed * SteerStep());
    return true;
}

void PlayerMoveController::OnUpdate() {
    // Ticked before the model check, so timed words run out even when there is no model.
    m_TimerMgr->Tick(engine::Clock::Delta());
    DollControl* doll = m_PlayerDoll.Get();
    if (!doll || !doll->ActorCtrl()) return;
    if (m_IsOwnPlayer && IsJoyStickMode && UpdateJoystickMove()) return;
    engine::NavAgent* agent = m_NavAgent.Get();
    const bool live = AgentLive();
    if (live) {
        // Also undoes the temporary 0.1 that the close-arrival check below writes to the agent.
        if (agent->stoppingDistance != m_StopDistance) agent->stoppingDistance = m_StopDistance;
        if (agent->speed != m_MoveSpeed) agent->speed = m_MoveSpeed;
        if (agent->acceleration != m_MoveAcceleration) agent->acceleration = m_MoveAcceleration;
        // The angular speed stands for the whole group: if it differs, all four constants are
        // applied again.
        if (agent->angularSpeed != kAgentAngularSpeed) ApplyAgentConstants(*agent);
    }
    if (live && m_PetTarget) {
        const engine::Vector3 master = m_PetTarget->Position();
        bool followed = false;
        if (IsJoyStickMode) {
            const engine::Vector3 d = master - doll->GetTransform().Position();
            // Beyond the stopping distance the pet is steered straight at its master and the
            // update ends; within it, the arrival check below runs.
            if (d.magnitude() > agent->stoppingDistance) {
                SetTargetDirection(d.normalized() * m_MoveSpeed * SteerStep());
                agent->SetStopped(true);
                PlayWalkAni();
                m_IsWalkingAniPlay = true;
                return;
            }
        } else {
            try {
                followed = agent->IsOnNavMesh() && agent->SetDestination(master);
            } catch (const std::exception&) {
                followed = false;
            }
            // When no path to the master can be set, the pet jumps to a walkable point near it.
            // Transform and agent are both moved so that they agree.
            if (!followed)
                if (auto hit = engine::NavMesh::SamplePosition(master, kSampleDistance)) {
                    GetTransform().SetPosition(hit->position);
                    agent->Warp(hit->position);
                }
        }
    }
    // Agent and model are read again in case the steps above changed them.
    if (!AgentLive()) return;
    doll = m_PlayerDoll.Get();
    if (!doll || !doll->ActorCtrl()) return;
    if (m_IsOwnPlayer) {
        auto& listener = shell::Port<AudioListenerPort>::Get();
        listener.SetCameraModuleMode(false);
        listener.SetAudioListenerPos(GetTransform().Position());
    }
    // A model on the controller's own object already has this rotation; only a separate one needs
    // the copy.
    if (&doll->Owner() != &Owner()) doll->GetTransform().SetLocalRotation(GetTransform().LocalRotation());
    if (m_IsOwnPlayer && ArriveCloseCheck && ArriveCloseCheck()) agent->stoppingDistance = 0.1f;
    if (agent->HasArrived()) {
        // Clearing the flag makes the stop report go out once and not on each frame of standing. A
        // time line still held by the own player also counts as walking.
        if (m_IsWalkingAniPlay || (m_IsOwnPlayer && m_MoveTimeLine)) {
            m_IsWalkingAniPlay = false;
            StopWalkAni();
            ReportStop();
            m_IsAutoGoto = false;
        }
        return;
    }
    // If something else replaced the walk animation, this test fails, and the lines below restart
    // it and call StartMoveFunc again.
    if (m_IsWalkingAniPlay && Actors().IsPlayingAnim(*doll->ActorCtrl(), kAnimWalk)) return;
    m_IsWalkingAniPlay = true;
    PlayWalkAni();
    if (StartMoveFunc) StartMoveFunc(this, doll->GetTransform().Position(), m_MoveTargetObj.Get());
    // Holds until arrival; together with IsCanJoyStickUntilAutoGoto it keeps the joystick from
    // taking over.
    m_IsAutoGoto = true;
}

// Tells whether a collider's direct parent is this character's model or its pet's, so that the
// trigger methods can ignore the pair's own colliders.
bool PlayerMoveController::IsAreaOfSelf(engine::Collider& other) {
    engine::Transform* parent = other.GetTransform().Parent();
    if (!parent) return false;
    engine::SceneObject* owner = &parent->Owner();
    DollControl* doll = m_PlayerDoll.Get();
    if (doll && doll->ModelObj() == owner) return true;
    if (PlayerMoveController* pet = m_PetMoveCtrl.Get())
        if (DollControl* petDoll = pet->m_PlayerDoll.Get(); petDoll && petDoll->ModelObj() == owner)
            return true;
    return false;
}

void PlayerMoveController::OnTriggerEnter(engine::Collider& other) {
    if (IsAreaOfSelf(other)) return;
    if (EnterAreaFunc && m_IsOwnPlayer) EnterAreaFunc(&other);
}

void PlayerMoveController::OnTriggerStay(engine::Collider& other) {
    if (!m_IsOwnPlayer) return;
    engine::Transform* parent = other.GetTransform().Parent();
    if (!parent || IsAreaOfSelf(other)) return;
    const std::string& name = parent->Owner().GetName();
    // An area under PF_root is reported on each stay call, while one under EventRootNode is
    // reported only when the player changes sides.
    if (name == "PF_root") {
        if (StayAreaFunc) StayAreaFunc(&other, true);
        return;
    }
    if (name != "EventRootNode") return;
    const engine::Transform& node = other.GetTransform();
    // Measured at the node, between its forward direction and the line to the player. With a
    // ForwardHalfAngle of 60, a player at 30 degrees is in front and one at 90 is not.
    const float angle = engine::Vector3::Angle(node.Forward(), GetTransform().Position() - node.Position());
    if (angle <= ForwardHalfAngle) {
        m_IsBehindReported = false;
        // Each side clears the other's flag, so a change of side is reported once. The flag is set
        // only if a callback exists, so one assigned later still gets its report.
        if (!m_IsInFrontReported && StayAreaFunc) {
            m_IsInFrontReported = true;
            StayAreaFunc(&other, true);
        }
    } else {
        m_IsInFrontReported = false;
        if (!m_IsBehindReported && StayAreaFunc) {
            m_IsBehindReported = true;
            StayAreaFunc(&other, false);
        }
    }
}

void PlayerMoveController::OnTriggerExit(engine::Collider& other) {
    if (!m_IsOwnPlayer) return;
    if (engine::Transform* parent = other.GetTransform().Parent()) {
        if (IsAreaOfSelf(other)) return;
        if (parent->Owner().GetName() == "EventRootNode") {
            // Forgetting both sides lets the next entry report its side again.
            m_IsInFrontReported = false;
            m_IsBehindReported = false;
        }
    }
    // A collider without a parent is reported too, as OnTriggerEnter does.
    if (ExitAreaFunc) ExitAreaFunc(&other);
}
