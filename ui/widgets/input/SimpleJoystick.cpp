#include "ui/widgets/input/SimpleJoystick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/SceneObject.h"

using engine::Vector2;

namespace Kestrix {

namespace {
engine::RectTransform* RectOf(const engine::Handle<engine::Image>& image) {
    return image ? image->GetRectTransform() : nullptr;
}
}  // namespace

void SimpleJoystick::OnCreate() {
    SetBaseImageOffset(baseOffset_);
    // A range of 0 would make every displacement infinite: such a joystick publishes nothing.
    inverseRange_ = MovementRange > 0 ? 1.0f / MovementRange : 0.0f;
    if (HideOnRelease) Hide(true);
}

void SimpleJoystick::SetBaseImageOffset(Vector2 offset) {
    baseOffset_ = offset;
    baseRect_.Reset(RectOf(JoystickBase));
    stickRect_.Reset(RectOf(Stick));
    if (engine::RectTransform* stick = stickRect_.Get()) {
        stickRest_ = centre_ = stick->AnchoredPosition() + offset;
        stick->SetAnchoredPosition(stickRest_);
    }
    if (engine::RectTransform* base = baseRect_.Get()) {
        baseRest_ = base->AnchoredPosition() + offset;
        base->SetAnchoredPosition(baseRest_);
    }
}

void SimpleJoystick::SetCanClick(bool allowed, Vector2) {
    if (IsPanCheckMode) allowed_ = allowed;
}

void SimpleJoystick::Hide(bool hidden) {
    if (JoystickBase) JoystickBase->Owner().SetActive(!hidden);
    if (Stick) Stick->Owner().SetActive(!hidden);
    if (hidden && IsPanCheckMode) allowed_ = false;
}

float SimpleJoystick::Horizontal() const {
    return horizontal_ ? horizontal_->value : 0;
}
float SimpleJoystick::Vertical() const {
    return vertical_ ? vertical_->value : 0;
}

void SimpleJoystick::SetAxes(float horizontal, float vertical) {
    if (horizontal_) horizontal_->value = horizontal;
    if (vertical_) vertical_->value = vertical;
}

void SimpleJoystick::SnapToFinger(engine::PointerEventData& data) {
    snapped_ = true;
    if (engine::Camera* camera = data.PressEventCamera()) CurrentEventCamera.Reset(camera);
    engine::RectTransform* stick = stickRect_.Get();
    engine::RectTransform* base = baseRect_.Get();
    engine::Vector3 stickAt, baseAt;
    const bool onStick = stick && engine::RectUtility::ScreenPointToWorldPointInRectangle(
                                      *stick, data.position, CurrentEventCamera.Get(), stickAt);
    const bool onBase = base && engine::RectUtility::ScreenPointToWorldPointInRectangle(
                                    *base, data.position, CurrentEventCamera.Get(), baseAt);
    if (onBase) base->SetPosition(baseAt);
    if (onStick) stick->SetPosition(stickAt);
    if (stick) centre_ = stick->AnchoredPosition();
}

void SimpleJoystick::OnPointerDown(engine::PointerEventData& data) {
    PassThrough(data, engine::EventKind::PointerDown, true);
    if (!Accepted()) return;
    if (SnapsToFinger)
        SnapToFinger(data);
    else
        OnDrag(data);
    if (HideOnRelease) Hide(false);
}

void SimpleJoystick::OnDrag(engine::PointerEventData& data) {
    if (!Accepted()) return;
    if (HideOnRelease) Hide(false);
    if (SnapsToFinger && !snapped_) SnapToFinger(data);
    if (engine::Camera* camera = data.PressEventCamera()) CurrentEventCamera.Reset(camera);
    engine::RectTransform* stick = stickRect_.Get();
    if (!stick) return;
    engine::Vector3 at;
    if (engine::RectUtility::ScreenPointToWorldPointInRectangle(*stick, data.position,
                                                                CurrentEventCamera.Get(), at))
        stick->SetPosition(at);
    Vector2 p = stick->AnchoredPosition();
    const int mask = static_cast<int>(JoystickMoveAxis);
    if (!(mask & 1)) p.x = centre_.x;
    if (!(mask & 2)) p.y = centre_.y;
    stick->SetAnchoredPosition(p);
    const Vector2 d = p - centre_;
    const float m = d.magnitude();
    const Vector2 u = m > 0 ? d / m : Vector2::zero;
    if (m > MovementRange) {
        if (MoveBase && SnapsToFinger) {
            const Vector2 a = u * (m - MovementRange);
            if (engine::RectTransform* base = baseRect_.Get())
                base->SetAnchoredPosition(base->AnchoredPosition() + a);
            centre_ = centre_ + a;
        } else {
            stick->SetAnchoredPosition(centre_ + u * MovementRange);
        }
    }
    const Vector2 f = stick->AnchoredPosition() - centre_;
    SetAxes(std::clamp(f.x * inverseRange_, -1.0f, 1.0f), std::clamp(f.y * inverseRange_, -1.0f, 1.0f));
}

void SimpleJoystick::Release(engine::PointerEventData* data) {
    if (data) PassThrough(*data, engine::EventKind::PointerUp, false);
    if (engine::RectTransform* base = baseRect_.Get()) base->SetAnchoredPosition(baseRest_);
    if (engine::RectTransform* stick = stickRect_.Get()) stick->SetAnchoredPosition(stickRest_);
    centre_ = stickRest_;
    if (vertical_) vertical_->value = 0;
    if (horizontal_) horizontal_->value = 0;
    if (HideOnRelease) Hide(true);
    snapped_ = false;
}

void SimpleJoystick::OnPointerUp(engine::PointerEventData& data) {
    Release(&data);
}

void SimpleJoystick::OnPointerExit(engine::PointerEventData& data) {
    PassThrough(data, engine::EventKind::PointerExit, false);
}

void SimpleJoystick::PassThrough(engine::PointerEventData& data, engine::EventKind kind, bool click) {
    engine::EventSystem* system = engine::EventSystem::Current();
    if (!CanUIPenetrate || !system) return;
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(data, hits);
    const engine::SceneObject* own = data.pointerCurrentRaycast.gameObject.Get();
    const std::string name = own ? own->GetName() : std::string();
    // Objects are told apart by name: the first other object after one bearing the joystick's.
    bool seen = false;
    engine::SceneObject* target = nullptr;
    for (const engine::RaycastResult& hit : hits) {
        engine::SceneObject* o = hit.gameObject.Get();
        if (!o) continue;
        if (o->GetName() == name) {
            seen = true;
            continue;
        }
        if (seen) {
            target = o;
            break;
        }
    }
    if (!target) return;
    engine::Handle<engine::SceneObject> held(target);
    engine::ExecuteEvents::Deliver(target, data, kind);
    if (click && held) engine::ExecuteEvents::Deliver(held.Get(), data, engine::EventKind::PointerClick);
}

void SimpleJoystick::OnEnable() {
    // The names are read once, at the first enable.
    if (!horizontal_) horizontal_ = std::make_shared<engine::VirtualAxis>(HorizontalAxisName);
    if (!vertical_) vertical_ = std::make_shared<engine::VirtualAxis>(VerticalAxisName);
    engine::VirtualInput::Register(horizontal_);
    engine::VirtualInput::Register(vertical_);
}

void SimpleJoystick::OnDisable() {
    engine::VirtualInput::Unregister(horizontal_);
    engine::VirtualInput::Unregister(vertical_);
    Release(nullptr);
}

}  // namespace Kestrix
