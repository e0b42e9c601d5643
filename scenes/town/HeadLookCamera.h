#pragma once
#include <memory>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "scenes/town/HeadLookCameraConfig.h"

namespace engine {
class Transform;
}
class CameraModule;

// Makes the scene camera follow a target in the walkable scenes: each frame it moves the camera
// module's pose a share of the way to a goal on the player configuration's camera path (path mode)
// or at a fixed distance and angle from the target (fixed mode), blending the camera values from
// the old configuration to the new one. It can stop in front of geometry tagged "Block_01", hands
// the camera to camera animations and takes it back with a short blend. The zoom is one class-wide
// distance percent that survives scene changes.
class HeadLookCamera : public engine::Component {
  public:
    static constexpr const char* kBlockTag = "Block_01";

    float m_DistancePect_Init = 50;
    float m_ZoomScale = 0.02f;
    bool IsUseCameraBlock = false;
    engine::Handle<HeadLookCameraConfigObj> m_ConfigPlayerObj;
    // The approach rate of the module's pose; a take-back ramps it from 1 to 10 over a second.
    float tempCameraChangeSpeed = 0;

    static float Patch_DistancePect();
    static void SetPatch_DistancePect(float percent);
    static void ResetClassState();

    void ResetDistancePect();
    std::shared_ptr<CameraModule> kCameraModule();
    const std::shared_ptr<HeadLookCameraConfig>& NowConfig() const { return m_NowConfig; }
    const std::shared_ptr<HeadLookCameraConfig>& NowTargetConfig() const { return m_NowTargetConfig; }
    bool ChangeCameraImmediately() const { return m_ChangeCameraImmediately; }
    void SetChangeCameraImmediately(bool on) { m_ChangeCameraImmediately = on; }
    HeadLookCameraType LastConfigType() const { return m_LastConfigType; }
    bool IsBlock() const { return m_isBlock; }
    engine::Transform* Target() const { return m_Target.Get(); }

    void SetTarget(engine::Transform* trans, std::shared_ptr<HeadLookCameraConfig> config,
                   bool inArea = false);
    void CameraAniState(bool on, bool isForce = false);
    void ChangeCameraDistanceByOffset(float offset);
    void FollowTarget(float deltaTime, bool isForce = false);

    void OnCreate() override;
    void OnUpdate() override;

  private:
    engine::Handle<engine::Transform> m_Target;
    std::weak_ptr<CameraModule> m_kCameraModule;
    std::shared_ptr<HeadLookCameraConfig> m_NowTargetConfig;
    std::shared_ptr<HeadLookCameraConfig> m_NowConfig;
    float m_NowDistancePect = 0;
    bool m_isPlayerConfig = true;
    bool m_tryPlayerChangePFConfig = true;
    HeadLookCameraType m_LastConfigType = HeadLookCameraType::None;
    bool m_ChangeCameraImmediately = false;
    engine::Vector3 m_last_CameraDesPos;
    engine::Vector3 m_change_offset;
    bool m_isLeaveHomeCameraAni = true;
    float m_rampElapsed = -1;  // seconds into the take-back ramp; below 0 while none runs
    engine::Vector3 m_cameraDesPos;
    engine::Vector3 m_node0;
    engine::Vector3 m_now_cameraDesPos;
    engine::Vector3 m_cameraLookPos;
    float m_speedOffset = 0;
    bool m_isBlock = false;
    engine::Vector3 m_blockPos;
    engine::Vector3 m_startAni_PosOffset;
    engine::Vector3 m_startAni_StartPos;
    bool m_trySetStartAniOffset = false;
};
