/*
 * Turns pan gestures into a stick direction and power. OnEnable hooks a recognizer to the input
 * system; its events run OnPan and OnPanEnd, while OnUpdate fills in frames without a pan report.
 * These reports go through UpdateStick, which converts the screen point to the base's local space,
 * limits it to the radius, places the images and calls the listener. m_IsShow marks a running pan,
 * and the images are reached through handles that may be empty.
 */
#include "ui/helpers/UI_Joystick_Ctrl.h"

#include <cmath>

#include "engine/input/GestureKit.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PanRecognizer.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"
#include "tween/tweens/uTweenAlpha.h"
#include "ui/root/UIManager.h"

using engine::Vector2;
using engine::Vector3;

void UI_Joystick_Ctrl::SetImage(engine::Image* background, engine::Image* knob, engine::Image* pointer) {
    Image_Bg.Reset(background);
    Image_Fg.Reset(knob);
    Image_Point.Reset(pointer);
    RefreshParts();
}

void UI_Joystick_Ctrl::RefreshParts() {
    if (engine::Image* bg = Image_Bg.Get()) {
        m_BgTrans.Reset(&bg->GetTransform());
        m_BoxCollider.Reset(Owner().GetOrAdd<engine::BoxCollider>());
        const auto* parent = dynamic_cast<const engine::RectTransform*>(bg->GetTransform().Parent());
        // The collider takes the size of the background's parent rectangle; without such a parent
        // its size is left as it was.
        if (m_BoxCollider && parent) {
            const engine::Rect r = parent->LocalRect();
            m_BoxCollider->SetSize({r.width, r.height, 0});
        }
    }
    if (engine::Image* fg = Image_Fg.Get()) m_FgTrans.Reset(&fg->GetTransform());
    if (engine::Image* point = Image_Point.Get()) m_PointRect.Reset(point->GetRectTransform());
}

void UI_Joystick_Ctrl::Fade(engine::Image* image, float from, float to) const {
    if (!image) return;
    // A hide time of exactly 0 becomes 0.001, so the tween always gets a non-zero duration here.
    Brenlow::uTweenAlpha::Begin(&image->Owner(), from, to, m_HideTime == 0 ? 0.001f : m_HideTime, 0);
}

void UI_Joystick_Ctrl::SetPointerShown(bool shown) const {
    engine::Image* point = Image_Point.Get();
    if (point && point->Owner().ActiveSelf() != shown) point->Owner().SetActive(shown);
}

void UI_Joystick_Ctrl::OnCreate() {
    RefreshParts();
    // Fading from 0 to 0 makes both images transparent before the first pan.
    Fade(Image_Bg.Get(), 0, 0);
    Fade(Image_Fg.Get(), 0, 0);
    SetPointerShown(false);
    UIManager* ui = UIManager::GetInst();
    m_UICamera.Reset(ui ? ui->UICamera() : nullptr);
}

void UI_Joystick_Ctrl::OnEnable() {
    // An existing recognizer is kept, so enabling twice does not register twice. Without an input
    // system it stays null and the next enable tries again.
    if (m_PanRecognizer) return;
    engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    if (!input) return;
    m_PanRecognizer = std::make_shared<engine::PanRecognizer>(kMinPanDistanceCm, 1, 2);
    // The callbacks hold a handle rather than the raw pointer, so an event arriving after the
    // component is gone does nothing.
    engine::Handle<UI_Joystick_Ctrl> self(this);
    m_PanRecognizer->recognized.Add([self](engine::PanRecognizer&) {
        if (UI_Joystick_Ctrl* stick = self.Get()) stick->OnPan();
    });
    m_PanRecognizer->completed.Add([self](engine::PanRecognizer&) {
        if (UI_Joystick_Ctrl* stick = self.Get()) stick->OnPanEnd();
    });
    input->Gestures().Add(m_PanRecognizer);
}

void UI_Joystick_Ctrl::OnDisable() {
    if (!m_PanRecognizer) return;
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
        input->Gestures().Remove(m_PanRecognizer);
    m_PanRecognizer.reset();
}

void UI_Joystick_Ctrl::OnDestroy() {
    // After an earlier OnDisable the recognizer is already null and this has no effect.
    OnDisable();
}

void UI_Joystick_Ctrl::OnUpdate() {
    // A finger held still still reports once a frame, as the pan reports movements.
    const bool held = m_PanRecognizer && m_IsShow &&
                      m_PanRecognizer->GetState() == engine::GestureRecognizer::State::Recognized &&
                      m_PanRecognizer->TouchCount() > 0;
    if (held && !reportedThisFrame_)
        if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
            UpdateStick(input->MousePosition());
    // Cleared after the test, so a pan report arriving before the next update suppresses the extra
    // one there.
    reportedThisFrame_ = false;
}

Vector2 UI_Joystick_Ctrl::ToBaseLocal(Vector2 screenPoint) const {
    Vector3 world(screenPoint.x, screenPoint.y, 0);
    if (engine::Camera* camera = m_UICamera.Get()) world = camera->ScreenToWorldPoint(world);
    // The depth is flattened before the conversion, as only x and y matter to the stick. With no
    // camera, the screen point itself serves as the world point.
    world.z = 0;
    const engine::Transform* base = m_BgTrans.Get();
    const Vector3 local = base ? base->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

void UI_Joystick_Ctrl::MoveBase(Vector2 by) {
    if (engine::Transform* base = m_BgTrans.Get())
        base->SetLocalPosition(base->LocalPosition() + Vector3(by.x, by.y, 0));
    // The collider's centre shifts by the same amount as the base, keeping the two together.
    if (engine::BoxCollider* box = m_BoxCollider.Get())
        box->SetCenter(box->Center() + Vector3(by.x, by.y, 0));
}

void UI_Joystick_Ctrl::OnPan() {
    reportedThisFrame_ = true;
    if (!m_IsShow) {
        // The finger's position relative to the base is exactly the shift that brings the base
        // under it. This happens only on the first report of a pan.
        if (m_eMode != EJoystickMode::Fixed) MoveBase(ToBaseLocal(m_PanRecognizer->Location()));
        Fade(Image_Bg.Get(), 0.15f, 1);
        Fade(Image_Fg.Get(), 0.15f, 1);
        Fade(Image_Point.Get(), 0.15f, 1);
        m_IsShow = true;
    }
    if (engine::InputSystem* input = engine::InputSystem::CurrentOrNull())
        UpdateStick(input->MousePosition());
}

void UI_Joystick_Ctrl::UpdateStick(Vector2 screenPoint) {
    Vector2 v = ToBaseLocal(screenPoint);
    const float d = v.magnitude();
    const float r = m_Radium;
    if (d - r > 0) {
        // With radius 80 and the finger at (120, 0), the base moves by (40, 0) and the knob is
        // held at (80, 0). In the other modes only the knob is limited.
        if (m_eMode == EJoystickMode::FollowTouch) MoveBase(v.normalized() * (d - r));
        v = Vector2::ClampMagnitude(v, r);
    }
    if (engine::Transform* knob = m_FgTrans.Get()) knob->SetLocalPosition({v.x, v.y, 0});
    if (v.x == 0 || v.y == 0) {
        SetPointerShown(false);
    } else if (engine::RectTransform* pointer = m_PointRect.Get()) {
        const float length = Vector3(v.x, v.y, 0).magnitude();
        pointer->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, length);
        // For a knob at (30, 30) the length is about 42.4 and the angle is 45 - 180 = -135
        // degrees, so the pointer's x axis runs opposite to the knob's direction.
        pointer->SetLocalEulerAngles({0, 0, std::atan2(v.y, v.x) * 180 / engine::Mathf::PI - 180});
        SetPointerShown(true);
    }
    const Vector2 n = v == Vector2::zero ? Vector2::zero : v.normalized();
    // The stick's y becomes z, giving a direction on the ground plane.
    m_Direction = {n.x, 0, n.y};
    // A knob 40 out of 80 from the centre gives 50; a zero radius gives 0 instead of dividing.
    m_Power = r != 0 ? Vector3(v.x, v.y, 0).magnitude() * 100 / r : 0;
    if (OnJoystickMoveFunc) OnJoystickMoveFunc(m_Direction, m_Power);
}

void UI_Joystick_Ctrl::OnPanEnd() {
    // A pan that completes without ever having shown the stick has nothing to undo.
    if (!m_IsShow) return;
    m_IsShow = false;
    if (engine::Transform* knob = m_FgTrans.Get()) knob->SetLocalPosition(Vector3::zero);
    m_Direction = Vector3::zero;
    Fade(Image_Bg.Get(), 0.15f, 0);
    Fade(Image_Fg.Get(), 0.15f, 0);
    SetPointerShown(false);
}
