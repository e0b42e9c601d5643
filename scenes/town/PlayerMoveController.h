/*
 * Engine hooks drive this controller: OnStart runs Init, OnDisable runs StopWalkAni, and the
 * trigger hooks take in colliders. Game code gives orders through the public calls and hears back
 * through std::function fields that start out empty. Agent, doll, bubbles, pet links and move
 * target are held as engine::Handle, so they can vanish while this object lives, whereas the timer
 * manager is owned outright. ArriveCloseCheck is one value shared by all controllers.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/world/Component.h"
#include "engine/world/Transform.h"
#include "shell/timers/KTimerManager.h"

namespace engine {
class Collider;
class NavAgent;
class SceneObject;
class Transform;
}  // namespace engine
class BubbleInfo;
class DollControl;

// Moves one doll of a walkable scene: walks to a point or an object on the navigation mesh and
// reports the start and end of each move, steers the own player by the joystick, makes a pet follow
// its master, plays the walk and idle animations (and the own player's move timeline), carries the
// name plate and head words, reports the trigger areas the own player enters, stays in and leaves,
// and keeps the sound listener on the own player.
class PlayerMoveController : public engine::Component, public engine::TriggerHandler {
  public:
    using MoveFunc = std::function<void(PlayerMoveController*, const engine::Vector3&, engine::SceneObject*)>;
    using AreaFunc = std::function<void(engine::Collider*)>;
    using StayFunc = std::function<void(engine::Collider*, bool)>;

    static constexpr int32_t kAnimWalk = 3;
    static constexpr int32_t kAnimIdle = 51;
    static constexpr float kAgentHeight = 1.65f;
    static constexpr float kAgentRadius = 0.01f;
    static constexpr float kAgentAngularSpeed = 1000.0f;
    // How far from a point the mesh is looked for.
    static constexpr float kSampleDistance = 10.0f;

    PlayerMoveController();
    ~PlayerMoveController() override;

    int32_t PlayerID = 0;
    // Calling an empty std::function throws, so each of these five callbacks needs a test before
    // use. The two move callbacks receive the controller itself, which lets one handler serve
    // several dolls.
    MoveFunc StartMoveFunc;
    MoveFunc StopMoveFunc;
    AreaFunc EnterAreaFunc;
    AreaFunc ExitAreaFunc;
    StayFunc StayAreaFunc;
    // Whether the own player walks up close this frame (the town's last click on its fishing spot).
    static inline std::function<bool()> ArriveCloseCheck;

    void Init();
    void SetIsOwePlayer(bool isOwn, bool addRigidBody, bool addTriggerCollider);
    void SetPlayerSpeed(float speed, float acceleration);
    void SetStopDistance(float distance);
    void SetPlayerMoveInfo(bool useTimeDelta, float disPerFrame);
    // arrived is a second result beside the returned bool, so a caller who needs it must use this
    // form; the two-argument overload throws it away.
    bool GotoTarget(const engine::Vector3& point, bool sample, bool& arrived);
    bool GotoTarget(const engine::Vector3& point, bool sample) {
        bool arrived = false;
        return GotoTarget(point, sample, arrived);
    }
    bool GotoTargetObj(engine::SceneObject* target, bool sample, bool& arrived);
    bool GotoTargetObj(engine::SceneObject* target, bool sample) {
        bool arrived = false;
        return GotoTargetObj(target, sample, arrived);
    }
    void SetTagetObj(engine::SceneObject* target);
    void StopWalk();
    void StopMove();
    void SetTargetDirection(const engine::Vector3& direction);
    void StopWalkAni();
    void TryResumeWalkAnim();
    void SetShowState(bool show);
    void UpdateCapsuleCollider();
    void SetPlayerName(const std::string& name, bool atHeadMark, float viewLength, float viewBound);
    void SetPlayerHeadWord(const std::string& words, float showTime, bool rotateWithCamera, bool lower,
                           float viewLength, float viewBound);
    // Only stores the name; a timeline already held in m_MoveTimeLine is not touched by this call.
    void SetHeroMoveTimeLineName(const std::string& name) { m_HeroMoveTimeLineName = name; }
    void SetIsPlayMoveCMT(bool play) { m_IsPlayMoveCMT = play; }
    void Release(bool delayed);

    DollControl* PlayerDoll();
    engine::NavAgent* NavAgent() const;
    float remainingDistance() const;
    // Read through a handle, so an object destroyed after it was set comes back as null; test the
    // result each time.
    engine::SceneObject* MoveTargetObj() const { return m_MoveTargetObj.Get(); }
    engine::Transform* PetTarget() const { return m_PetTarget.Get(); }
    // Sets only the transform. The pet's controller is a separate link set by SetPetMoveCtrl, and
    // neither call changes the other.
    void SetPetTarget(engine::Transform* target) { m_PetTarget.Reset(target); }
    PlayerMoveController* PetMoveCtrl() const { return m_PetMoveCtrl.Get(); }
    void SetPetMoveCtrl(PlayerMoveController* pet) { m_PetMoveCtrl.Reset(pet); }
    // These are plain public fields: writing one runs no code, so a change takes effect only when
    // some method next reads it.
    bool IsJoyStickMode = false;
    bool IsCanJoyStickUntilAutoGoto = true;
    bool IsJoyStickStop = false;
    float ForwardHalfAngle = 60;
    bool IsWalkingAniPlay() const { return m_IsWalkingAniPlay; }
    bool IsOwnPlayer() const { return m_IsOwnPlayer; }
    bool IsAutoGoto() const { return m_IsAutoGoto; }
    bool IsJoystickMoving() const { return m_IsJoystickMoving; }
    float MoveSpeed() const { return m_MoveSpeed; }
    float StopDistance() const { return m_StopDistance; }
    BubbleInfo* BubblePlayerName() const;
    BubbleInfo* BubbleHeadWord() const;
    KTimerManager& TimerMgr() { return *m_TimerMgr; }

    // Init is public too, so it can be reached by a direct call and again from here.
    void OnStart() override { Init(); }
    void OnUpdate() override;
    // Runs on every disable, even when no walk is playing, so StopWalkAni has to tolerate an idle
    // doll.
    void OnDisable() override { StopWalkAni(); }
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    bool AgentLive() const;
    void ApplyAgentConstants(engine::NavAgent& agent) const;
    bool UpdateJoystickMove();
    float SteerStep() const;
    void PlayWalkAni();
    void StartMoveTimeLine();
    void HideHeadWord();
    bool IsAreaOfSelf(engine::Collider& other);
    void ReportStop();

    bool m_IsOwnPlayer = false;
    engine::Handle<engine::NavAgent> m_NavAgent;
    engine::Handle<DollControl> m_PlayerDoll;
    bool m_IsWalkingAniPlay = false;
    engine::Handle<engine::SceneObject> m_MoveTargetObj;
    // Declared before m_HeadWordTimer, so on destruction that timer pointer is dropped first,
    // while the manager still exists.
    std::unique_ptr<KTimerManager> m_TimerMgr;
    float m_MoveSpeed = 3.5f;
    bool m_MoveIsUseTimeDelta = false;
    // A distance per frame ties the ground covered to the frame rate: 0.018 over 60 frames is
    // 1.08, over 30 frames 0.54.
    float m_MoveDisPerFrame = 0.018f;
    float m_MoveAcceleration = 8;
    float m_StopDistance = 3;
    engine::Handle<BubbleInfo> m_BubblePlayerName;
    engine::Handle<BubbleInfo> m_BubbleHeadWord;
    // Holding a share keeps the timer object alive even after the manager drops its entry.
    std::shared_ptr<KTimer> m_HeadWordTimer;
    engine::Handle<engine::Transform> m_PetTarget;
    engine::Handle<PlayerMoveController> m_PetMoveCtrl;
    bool m_CanStopWalk = false;
    bool m_IsAutoGoto = false;
    bool m_IsInited = false;
    bool m_IsInFrontReported = false;
    bool m_IsBehindReported = false;
    bool m_IsJoystickMoving = false;
    engine::Handle<engine::Component> m_MoveTimeLine;
    bool m_IsMoveTimeLineLoaded = false;
    std::string m_HeroMoveTimeLineName = "SSS_LeaderRun_01";
    bool m_IsPlayMoveCMT = true;
    // Separate from m_IsWalkingAniPlay and without a getter, so outside code sees only the playing
    // flag.
    bool m_IsWalkAniWanted = false;
};
