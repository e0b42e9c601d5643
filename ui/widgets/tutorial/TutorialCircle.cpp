/*
 * Turns a target rectangle into a centre and a radius for the overlay's material. FocusTarget
 * works out both in canvas space, widens the current radius to cover the canvas and starts a
 * routine that damps it towards the target radius frame by frame. The current radius and its
 * velocity are members, so they carry over from one focus to the next. OnCreate has to run first,
 * because every write to the material is skipped while there is none.
 */
#include "ui/widgets/tutorial/TutorialCircle.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "ui/root/UIManager.h"

void TutorialCircle::OnCreate() {
    engine::Image* image = Owner().Get<engine::Image>();
    if (!image) return;
    // The overlay writes into a material of its own: the default UI material is every graphic's.
    if (!image->HasOwnMaterial())
        image->SetMaterial(engine::Material::CopyOf(*image->GetMaterial(), Owner().GetName() + " (circle)"));
    _material = image->GetMaterial();
}

engine::RectTransform* TutorialCircle::_GetCanvasRect() const {
    engine::SceneObject* canvas = UIManager::UICanvasObj();
    // The lookup by name is the fallback for when the UI manager has no canvas; callers still have
    // to handle null.
    if (!canvas) canvas = engine::Runtime::Current().FindActive("UICanvas");
    return canvas ? canvas->Get<engine::RectTransform>() : nullptr;
}

engine::Vector2 TutorialCircle::_ToCanvasLocal(const engine::Vector3& world) const {
    const engine::RectTransform* canvas = _GetCanvasRect();
    // With no canvas to convert into, the world x and y are used as they are.
    if (!canvas) return {world.x, world.y};
    const engine::Vector3 local = canvas->InverseTransformPoint(world);
    return {local.x, local.y};
}

bool TutorialCircle::TargetScaledAway() const {
    const engine::RectTransform* target = _targetRect.Get();
    return target && target->LocalScale() == engine::Vector3::zero;
}

void TutorialCircle::FocusTarget() {
    engine::RectTransform* target = _targetRect.Get();
    if (!target) return;
    // A target scaled to zero counts as hidden: the opening is closed and no animation starts.
    if (TargetScaledAway()) {
        _targetRadius = 0;
        HideCirlce();
        return;
    }
    _cornerBuffer = target->WorldCorners();
    const engine::Vector2 bl = _ToCanvasLocal(_cornerBuffer[0]);
    const engine::Vector2 tr = _ToCanvasLocal(_cornerBuffer[2]);
    // Half the diagonal gives a circle around the whole rectangle. A 300 by 400 target has a
    // diagonal of 500 and so a radius of 250, which a MaxRadius of 200 cuts to 200; a MaxRadius of
    // 0 or less lifts the cap.
    _targetRadius = (tr - bl).magnitude() / 2;
    if (MaxRadius > 0) _targetRadius = std::min(MaxRadius, _targetRadius);
    const engine::Vector3 world(_cornerBuffer[0].x + (_cornerBuffer[3].x - _cornerBuffer[0].x) / 2,
                                _cornerBuffer[0].y + (_cornerBuffer[1].y - _cornerBuffer[0].y) / 2, 0);
    const engine::Vector2 center = _ToCanvasLocal(world);
    if (_material) _material->SetVector("_Center", engine::Vector4(center.x, center.y, 0, 0));
    if (const engine::RectTransform* canvas = _GetCanvasRect()) {
        // This overwrites the target's corners, so the radius and the centre must be worked out
        // before it.
        _cornerBuffer = canvas->WorldCorners();
        // The start radius reaches the farthest canvas corner. With corners at (±960, ±540) and
        // the centre at (0, 0) that is about 1101; a larger radius left from before is kept.
        for (const engine::Vector3& corner : _cornerBuffer)
            _currentRadius = std::max(_currentRadius, (_ToCanvasLocal(corner) - center).magnitude());
    }
    if (_material) _material->SetFloat("_Radius", _currentRadius);
    StartRoutine(_AnimRadius());
}

engine::Routine TutorialCircle::_AnimRadius() {
    if (TargetScaledAway()) {
        HideCirlce();
        co_return;
    }
    while (true) {
        // SmoothDamp keeps its speed in _radiusVelocity between calls, so that value must survive
        // from frame to frame.
        const float r = engine::Mathf::SmoothDamp(_currentRadius, _targetRadius, _radiusVelocity, AnimTime,
                                                  engine::Mathf::Infinity, engine::Clock::Delta());
        // The end is judged by the step and not by the distance to the target: the routine
        // finishes when a step hardly changes the radius.
        if (engine::Mathf::Approximately(r, _currentRadius)) co_return;
        _currentRadius = r;
        if (_material) _material->SetFloat("_Radius", r);
        engine::NextFrame wait;
        co_await wait;
    }
}

// Closes the opening in the material alone; _currentRadius keeps its value.
void TutorialCircle::HideCirlce() {
    if (_material) _material->SetFloat("_Radius", 0);
}

// Moves the centre and leaves the radius as it is, so a shrink that is under way goes on around
// the new centre.
void TutorialCircle::RefreshCenter() {
    const engine::RectTransform* target = _targetRect.Get();
    if (!target || !_material) return;
    const engine::Vector2 at = target->AnchoredPosition();
    _material->SetVector("_Center", engine::Vector4(at.x, at.y, 0, 0));
}

bool TutorialCircle::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                            const engine::Camera* eventCamera) const {
    const engine::RectTransform* target = _targetRect.Get();
    // True means the overlay takes the click itself. It does so everywhere unless the hollow flag
    // and a target are both set; then the target's full rectangle lets clicks through, whatever
    // the circle's radius.
    if (!IsHollowEvent || !target) return true;
    return !engine::RectUtility::RectangleContainsScreenPoint(*target, screenPoint, eventCamera);
}
