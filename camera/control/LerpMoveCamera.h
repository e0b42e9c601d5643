#pragma once
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

class CameraModule;
namespace engine {
class PanRecognizer;
class Transform;
}  // namespace engine
namespace shell {
class ScriptFunction;
}

namespace engine {
class ComponentRegistry;
}

// Glides the game camera to a pose, or puts it there at once, through the camera module; a glide
// moves a fixed fraction of the remaining way each frame and speeds up near the goal, and its
// arrival calls OnMoveFinished once. Pans on the screen that did not begin over the UI report
// their translation to OnPanFinished.
class LerpMoveCamera : public engine::Component {
  public:
    // Its component type with the kept fields, for templates and scenes (the library's component
    // registration calls it).
    static void RegisterComponent(engine::ComponentRegistry& registry);
    LerpMoveCamera();
    ~LerpMoveCamera() override;

    std::shared_ptr<shell::ScriptFunction> OnMoveFinished;
    std::shared_ptr<shell::ScriptFunction> OnPanFinished;  // called with a vector

    void MoveTo(const engine::Vector3& position, const engine::Quaternion& rotation);
    // The object's world pose at this moment; none is ignored.
    void MoveTo(engine::Transform* target);
    // Puts the camera on the object at once and ends a glide; none (or no module) changes nothing.
    void SetTarget(engine::Transform* target);
    void StopMove() { m_bMoving = false; }
    // Write-only for scripts: the camera module's Enable.
    void SetEnableCameraModule(bool enable);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    bool Moving() const { return m_bMoving; }
    float CurrentSpeed() const { return m_fCurSpeed; }
    const std::shared_ptr<engine::PanRecognizer>& PanRecognizer() const { return m_PanRecognizer; }

  private:
    void OnPanComplete(engine::PanRecognizer& pan);
    static bool IsNearlyEqual(const engine::Vector3& a, const engine::Vector3& b, float epsilon);

    float m_fSpeed = 0.01f;
    float m_fFinishEpsilon = 0.005f;
    float m_fSpeedUpEpsilon = 0.1f;
    std::shared_ptr<engine::PanRecognizer> m_PanRecognizer;
    std::shared_ptr<CameraModule> m_CameraModule;
    bool m_bMoving = false;
    engine::Vector3 m_vTargetPos;
    engine::Quaternion m_qTargetRot{0, 0, 0, 0};
    float m_fCurSpeed = 0;
    int panSubscription_ = 0;
};
