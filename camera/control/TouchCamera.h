#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

class CameraModule;
namespace engine {
class SceneObject;
}

// Lets the player turn the battle camera about a pivot by dragging one finger and move it nearer
// or farther with a two-finger pinch. It writes only the camera module's Pos and Rot, and stops
// the camera at scenery on the obstacle layer between the pivot and the wanted place.
class TouchCamera : public engine::Component {
  public:
    enum class TouchState : int32_t { Idle = 0, Rotating = 1 };
    static constexpr const char* kPivotPath = "BattleCamera/Node5_BattleTactics";

    float RotateSpeed = 0.1f;   // degrees per pixel
    float ZoomSpeed = 5;        // stored, read by nothing
    float MobileZoomSeepd = 1;  // distance per pixel of change of the fingers' gap
    float RotateYMin = 15;
    float RotateYMax = 65;
    float DistanceMin = 8;
    float DistanceMax = 20;
    float MaxOffset = 10;  // stored, read by nothing

    // On: measures the orbit from the camera's current pose and starts tracking afresh. Off: stops.
    void Active(bool on);
    void OnUpdate() override;

    // What tests read.
    float Distance() const { return m_Distance; }
    float Yaw() const { return m_Yaw; }
    float Pitch() const { return m_Pitch; }
    TouchState State() const { return m_State; }
    bool ZoomChanged() const { return m_ZoomChanged; }

  private:
    void HandleTouches();
    void Rotate(const engine::Vector3& delta);
    void Zoom(float amount);
    void ApplyOrbit();
    void ResyncDistance(const engine::Vector3& pivot);
    int32_t GetObstacleMask();

    std::array<std::optional<engine::Vector2>, 2> m_LastTouches;
    engine::Vector2 m_PinchVector;
    float m_PinchDistance = 0;
    std::optional<engine::Vector3> m_SavedPointA;
    std::optional<engine::Vector3> m_SavedPointB;
    std::shared_ptr<CameraModule> m_CameraModule;
    bool m_Active = false;
    float m_Distance = 10;
    float m_Yaw = 0;
    float m_Pitch = 0;
    engine::Handle<engine::SceneObject> m_Pivot;
    TouchState m_State = TouchState::Idle;
    bool m_ZoomChanged = false;
    int32_t m_ObstacleMask = -1;
};
