#pragma once
#include "battle/actor/RootType.h"
#include "battle/cutscene/CmtBase.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Turns the owner to face the target over FirstTime, holds, and turns it back over the last
// ThirdTime seconds; stop gives back the rotation from before the turn.
class CmtTurnTo : public CmtBase {
  public:
    float FirstTime = 0;
    float ThirdTime = 0;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void OnUpdate() override;

  private:
    void ApplyTurn(float t);

    engine::Quaternion m_qTurnedRotation;
    engine::Quaternion m_qStartRotation;
    bool m_bTurned = false;  // a start rotation was taken in this run
    float m_fElapsed = 0;
};

enum class MovePosType : int32_t {
    OWNER_NODE = 0,
    TARGET_NODE_FACING_OWNER = 1,
    TARGET_SIDE_CENTER = 2,
    TARGET_NODE = 3
};

// The way the move commands go: from a start to a goal over the command's span, the progress
// raised to the power Acceleration (0: linear), moving the actor through its visible position.
class CmtMoveBase : public CmtBase {
  public:
    bool IsMoveTarget = false;
    float Acceleration = 0;

    void OnUpdate() override;
    engine::Vector3 PositionAt(float t) const;

  protected:
    ZarvoActorCtrl& Mover() const { return IsMoveTarget ? RequireTarget() : RequireOwner(); }
    virtual const engine::Vector3& Goal() const = 0;

    engine::Vector3 m_vStartPos;
    float m_fElapsed = 0;
};

// Moves the owner or the target from where it stood when the timeline started to a destination
// anchored on a node of an actor or the target side's centre; stop leaves it there.
class CmtMove : public CmtMoveBase {
  public:
    MovePosType PosType = MovePosType::TARGET_NODE_FACING_OWNER;
    RootType TargetRootType = static_cast<RootType>(0);
    engine::Vector3 OffsetPos;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Stop(bool force) override;
    engine::Vector3 GetEndPos();

  protected:
    const engine::Vector3& Goal() const override { return m_vEndPos; }
    engine::Vector3 m_vEndPos;
};

// As CmtMove, starting from where the mover stands when the command starts.
class CmtMoveCurrent : public CmtMove {
  public:
    void Play() override;
};

// Moves the owner or the target back to where it stood when the timeline started.
class CmtReturn : public CmtMoveBase {
  public:
    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;

  protected:
    const engine::Vector3& Goal() const override { return m_vHomePos; }
    engine::Vector3 m_vHomePos;
};

// Spins the owner about its own vertical axis, faster by Acceleration every second; stop gives
// back the rotation it had when the timeline started.
class CmtRotate : public CmtBase {
  public:
    float RotateSpeed = 180;
    float Acceleration = 90;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Stop(bool force) override;
    void OnUpdate() override;

  private:
    engine::Quaternion m_qStartRotation;
    float m_fElapsed = 0;
};

// Scales the owner or the target from its scale at the timeline's start to DstScale times it over
// ScaleTime; stop gives the start scale back.
class CmtScale : public CmtBase {
  public:
    float DstScale = 1;
    float ScaleTime = 1;
    bool IsSacleTarget = false;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Stop(bool force) override;
    void OnUpdate() override;

  private:
    engine::Transform& Scaled() const;

    float m_fElapsed = 0;
    engine::Vector3 m_vStartScale = engine::Vector3::one;
};
