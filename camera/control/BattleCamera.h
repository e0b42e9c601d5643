#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

class CameraModule;
namespace engine {
class Transform;
}

// A battle camera node's own framing: the camera stands at node − node rotation × offset_config.
class CamCfg : public engine::Component {
  public:
    engine::Vector3 offset_config;
    float vectorSmooth = 0.6f;
    float rotationSmooth = 8;
    bool debugMode = false;
};

// A framing of the battle camera: the camera stands at look point − framing rotation × offset.
struct offset_cfg {
    engine::Vector3 vectorOffset;
    engine::Vector3 rotationOffset;  // degrees, added to the target's local Euler angles
    float vectorSmooth = 0;          // smooth time of the position, seconds
    float rotationSmooth = 0;        // the frame time over it is the fraction turned per frame
};

// Keeps the game camera framed on a battle actor or a named camera node: after every update it
// eases the camera module's Pos towards the framing point with critically damped smoothing and
// turns its Rot part of the way towards the look point.
class BattleCamera : public engine::Component {
  public:
    offset_cfg CritterDefaultOffset_;
    offset_cfg CritterEvolutionOffset_;
    engine::Vector3 PlayerTargetOffset;
    bool m_Debug = false;
    std::vector<std::string> cam_path_array;

    // Sets the target and its framing: the evolution record when asked, else the target's CamCfg,
    // else the default record. Immediately places the camera on the framing in this frame.
    void CameraLook(engine::Transform* target, bool useEvolutionOffset, bool immediately);
    void OnLateUpdate() override;

    // What tests read.
    engine::Vector3 Velocity() const { return m_Velocity; }
    float VectorSmooth() const { return m_VectorSmooth; }
    float RotationSmooth() const { return m_RotationSmooth; }
    engine::Vector3 VectorOffset() const { return m_VectorOffset; }
    engine::Vector3 LookOffset() const { return m_LookOffset; }
    engine::Vector3 RotationOffset() const { return m_RotationOffset; }

  private:
    struct Framing {
        engine::Vector3 look;
        engine::Vector3 desired;
    };
    Framing Frame(const engine::Transform& target) const;
    void LookImmediately();
    CameraModule* Module();

    float m_VectorSmooth = 0.6f;
    float m_RotationSmooth = 8;
    engine::Handle<engine::Transform> m_Target;
    engine::Vector3 m_VectorOffset;
    engine::Vector3 m_Velocity;
    engine::Vector3 m_RotationOffset;
    engine::Vector3 m_LookOffset;
    std::shared_ptr<CameraModule> m_CameraModule;
};
