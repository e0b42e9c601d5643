#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}
class BezierCurve;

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

// One camera configuration on a scene object; its name is the object's name. Scripts hold the
// configuration itself, so it is shared. It owns the camera path built from the configuration
// (the points of a Bezier curve under a child "CurveRoot") and plays the object's sound.
class HeadLookCameraConfigObj : public engine::Component {
  public:
    static constexpr const char* kCurveRoot = "CurveRoot";

    bool m_IsSetConfigToTarget = true;
    std::shared_ptr<HeadLookCameraConfig> m_Config = std::make_shared<HeadLookCameraConfig>();
    // Path entries per point: its local position and its first handle.
    int32_t CurveToConfigPetPtVNum = 2;

    bool HasCurve() const { return m_Config && m_Config->m_HasCurve; }
    void SetHasCurve(bool has);
    // The path's root, found or made on first use, always the first child.
    engine::SceneObject* CurveRootObj();
    BezierCurve* Curve() const { return m_Curve.Get(); }
    // Builds or drops the path to match the configuration.
    void ResetCurve();
    void LerpToNewCurve(const std::vector<engine::Vector3>& points, float t);
    void LoadToCurve(const std::vector<engine::Vector3>& points);
    void PlaySound();
    void StopSound();
    engine::Component* SoundPlayObj() const { return m_SoundPlayObj.Get(); }

    void OnCreate() override;

  private:
    bool CheckPath(const std::vector<engine::Vector3>& points) const;

    engine::Handle<BezierCurve> m_Curve;
    engine::Handle<engine::SceneObject> m_CurveRootObj;
    engine::Handle<engine::Component> m_SoundPlayObj;
};
