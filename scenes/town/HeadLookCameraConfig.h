#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

// What a camera configuration is for.
enum class HeadLookCameraType : int32_t { None = 0, Player = 1, TargetObj = 2, AreaObj = 3 };

// Where the third-person camera sits relative to what it looks at, how wide it sees, how fast it
// moves and blends, and what the carrying scene object adds (a click delay, a sound, a priority).
struct HeadLookCameraConfig {
    std::string m_Name;
    HeadLookCameraType m_HeadLookCameraType = HeadLookCameraType::None;
    int32_t m_Level = 0;
    float m_CameraFOV = 45;
    float m_Distance = 20;
    float m_YawAngle = -15;
    float m_PitchAngle = 30;
    float m_CameraSpeed = 10;
    float m_ChangeSpeed = 1;
    float m_DistancePectMin = 20;
    engine::Vector3 m_CameraLookOffset;
    bool m_ConstrainX = false;
    bool m_ConstrainZ = false;
    float m_ActionTimeDelay = -1;
    int32_t m_AudioID = -1;
    float m_MaxDis = -1;
    std::vector<engine::Vector3> CurvePoints;
    float m_DistancePect = 100;
    bool m_HasCurve = false;

    HeadLookCameraConfig() = default;
    // The copy that scripts make: the pose, speed, click, sound and path flag of the source; the
    // name, level, blending, zoom, constraints and path points keep their defaults.
    static HeadLookCameraConfig CopyOf(const HeadLookCameraConfig& source);

    float CameraSpeed() const { return m_CameraSpeed; }
    void SetCameraSpeed(float speed) { m_CameraSpeed = speed; }
    const engine::Vector3& CameraLookOffset() const { return m_CameraLookOffset; }
    void SetCameraLookOffset(const engine::Vector3& offset) { m_CameraLookOffset = offset; }
};

// One camera configuration on a scene object; its name is the object's name.
class HeadLookCameraConfigObj : public engine::Component {
  public:
    bool m_IsSetConfigToTarget = true;
    HeadLookCameraConfig m_Config;

    void OnCreate() override;
};
