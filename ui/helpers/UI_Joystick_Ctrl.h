#pragma once
#include <functional>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {
class BoxCollider;
class Camera;
class Image;
class PanRecognizer;
class RectTransform;
class Transform;
}  // namespace engine

// An on-screen stick driven by a pan anywhere on the screen: when the pan starts the stick fades
// in (the base first jumps under the finger unless Fixed), while it lasts the knob follows the
// finger within m_Radium (in FollowTouch the base is dragged along beyond the rim), a pointer
// image stretches to the knob, and direction (x, 0, z) and power 0..100 are reported; when the pan
// ends the stick fades out and the knob returns to the centre. A held finger keeps reporting.
class UI_Joystick_Ctrl : public engine::Component {
  public:
    enum class EJoystickMode : int32_t { Fixed = 0, MoveToTouch = 1, FollowTouch = 2 };

    std::function<void(engine::Vector3, float)> OnJoystickMoveFunc;
    EJoystickMode m_eMode = EJoystickMode::FollowTouch;
    float m_HideTime = 0.5f;
    engine::Handle<engine::Image> Image_Bg;
    engine::Handle<engine::Image> Image_Fg;
    engine::Handle<engine::Image> Image_Point;
    float m_Radium = 80;

    static constexpr float kMinPanDistanceCm = 0.1f;

    float Power() const { return m_Power; }
    engine::Vector3 Direction() const { return m_Direction; }
    bool IsShown() const { return m_IsShow; }
    void SetImage(engine::Image* background, engine::Image* knob, engine::Image* pointer);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The stick at a screen point (pixels): what every report of the pan runs.
    void UpdateStick(engine::Vector2 screenPoint);

  private:
    void RefreshParts();
    void Fade(engine::Image* image, float from, float to) const;
    void OnPan();
    void OnPanEnd();
    engine::Vector2 ToBaseLocal(engine::Vector2 screenPoint) const;
    void MoveBase(engine::Vector2 by);
    void SetPointerShown(bool shown) const;

    engine::Handle<engine::Camera> m_UICamera;
    engine::Handle<engine::Transform> m_BgTrans;
    engine::Handle<engine::Transform> m_FgTrans;
    engine::Handle<engine::RectTransform> m_PointRect;
    engine::Handle<engine::BoxCollider> m_BoxCollider;
    bool m_IsShow = false;
    engine::Vector3 m_Direction;
    float m_Power = 0;
    std::shared_ptr<engine::PanRecognizer> m_PanRecognizer;
    bool reportedThisFrame_ = false;
};
