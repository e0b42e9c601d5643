#pragma once
#include <memory>

#include "battle/cutscene/CmtBase.h"
#include "camera/effects/CameraShakeEffect.h"
#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "shell/timers/KTimerManager.h"

class CameraModule;
namespace engine {
class Animation;
class AnimationClip;
class Transform;
}  // namespace engine

// What the camera motion commands share: the camera module's stored poses (which the module puts
// on the camera in its late step), the battle camera switched off while they hold the camera, and
// the ease window of a move there and back.
class CmtCameraMotion : public CmtBase {
  public:
    float FirstTime = 0;
    float ThirdTime = 0;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void OnPause(bool pause) override;

  protected:
    CameraModule& Module() const;
    // Logs when the camera has no parent node; the command goes on.
    void CheckParent() const;
    // The battle camera component of the camera's node, when it has one.
    void SetBattleCamera(bool enabled) const;
    // The point of this frame on the way From → To and back, advancing the time; false when no
    // point is written this frame.
    bool StepEase(engine::Vector3& out);

    std::weak_ptr<CameraModule> m_kCameraModule;
    // A pose was taken by a play of this run: a stop without one (its end frame reached without a
    // play) has nothing to put back.
    bool m_bPoseTaken = false;
    engine::Vector3 m_kFromPos;
    engine::Vector3 m_kToPos;
    float m_fElapsed = 0;
};

// Slides the camera rig to a point of interest (an actor or a side's centre) and back. Only for
// owners on the player's side.
enum class CameraFocusTargetPos : int32_t { Owner = 0, Target = 1, OwnerFormation = 2, TargetFormation = 3 };
class CmtCameraFocus : public CmtCameraMotion {
  public:
    CameraFocusTargetPos TargetPos = CameraFocusTargetPos::Owner;

    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;
    void OnUpdate() override;

  private:
    bool OnPlayerSide() const;
};

// Moves the camera towards (Distance forward) and above (OffsetY) the middle of the owner and the
// target, seen from the camera, and back.
class CmtCameraNearFar : public CmtCameraMotion {
  public:
    float OffsetY = 0;
    float Distance = 0;

    void Play() override;
    void Stop(bool force) override;
    void OnUpdate() override;
};

enum class CameraRotateType : int32_t { Absolute = 0, Relative = 1, FaceTarget = 2 };
enum class CameraRotationAxis : int32_t { InPlace = 0, AroundOwner = 1, AroundTarget = 2 };

// Turns the camera in place, or swings it around a node of the owner or the target at its starting
// distance, looking at the node; eases there and back.
class CmtCameraRotate : public CmtCameraMotion {
  public:
    CameraRotateType RotateType = CameraRotateType::Absolute;
    engine::Vector3 m_kRotate;
    CameraRotationAxis m_eRotationAxis = CameraRotationAxis::InPlace;
    int32_t m_eEffectNode = 0;  // the actor node kind of the pivot

    void Play() override;
    void Stop(bool force) override;
    void OnUpdate() override;
    engine::Quaternion GetRotationAt(float t) const;

  private:
    engine::Transform* GetPivot();

    engine::Quaternion m_kFromRot;
    engine::Quaternion m_kToRot;
    engine::Handle<engine::Transform> m_kPivot;
    float m_fRadius = 0;
};

// Makes the battle camera look at the owner for the span, then go back to its camera node 3.
class CmtCameraFollow : public CmtBase {
  public:
    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;
};

// Zooms the field of view to Fov and back over the span (over the first and last motion durations
// when either is set, else half the span each). Only for owners on the player's side.
class CmtCameraScale : public CmtBase {
  public:
    float Fov = 1;
    float FirstMotionDuration = 0;
    float LastMotionDuration = 0;

    void Play() override;
    void Stop(bool force) override;
    void OnUpdate() override;

  private:
    bool OnPlayerSide() const;
    KTimerManager m_kEffects;
};

// Shakes the rig or the field of view for the command's span. The shake runs its full length even
// when the command is stopped early; its effect clears the offset when it ends. A shake cut off by
// its instance going back to the pool clears the offsets at once, so the camera is not left moved.
class CmtCameraShake : public CmtBase {
  public:
    CameraShakeType ShakeType = CameraShakeType::Vertical;
    float Amplitude = 1;
    float Frequency = 1;
    float Acceleration = 0;

    void Play() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    KTimerManager m_kEffects;
    bool m_bShaking = false;
};

enum class CameraAnimStartPos : int32_t {
    OwnerToTarget = 0,
    Target = 1,
    OwnerFormation = 2,
    TargetFormation = 3,
    Owner = 4
};

// Plays an authored camera clip (state "CameraAnim" on the camera's node) while it holds the
// camera: the rig is placed, turned, mirrored for the other side and scaled around the actors, and
// for OwnerToTarget slides toward the target. Stop, or another holder taking the camera, puts back
// everything it changed. Runs whose camera is skipped leave it idle.
class CmtCameraAnim : public CmtBase {
  public:
    CameraAnimStartPos StartPos = CameraAnimStartPos::OwnerToTarget;
    std::shared_ptr<engine::AnimationClip> m_kAnimClip;
    bool MirrorCamera = true;
    bool SkipParentRot = false;
    float FirstTime = 0;
    float ThirdTime = 0;

    void Init(ZarvoCmtTimeLineCtrl& timeline) override;
    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;
    void OnUpdate() override;

  private:
    bool Inert() const;
    engine::Vector3 GetApproachOffset() const;
    void RestoreCamera();
    void SetBattleCamera(bool enabled) const;

    engine::Handle<engine::Animation> m_kCameraAnimation;
    engine::Vector3 m_kSavedCameraPos;
    engine::Vector3 m_kSavedParentPos;
    engine::Quaternion m_kSavedParentRot;
    engine::Vector3 m_kMoveFrom;
    engine::Vector3 m_kMoveTo;
    std::weak_ptr<CameraModule> m_kCameraModule;
    float m_fElapsed = 0;
};
