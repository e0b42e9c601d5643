/*
 * Places a popup next to a target by trying an ordered table of side rules. AdaptScreen first gets
 * the screen rectangle, which also finds the canvas root, then PlaceBeside measures target and
 * popup in that root's space. For each rule it computes a popup centre and the shift that brings
 * the box onto the screen, and takes the first rule that accepts the shift. The screen rectangle,
 * the root and the rule table are kept between calls.
 */
#include "ui/screen/UIScreenAdapter.h"

#include <cmath>
#include <limits>

#include "engine/app/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SceneObject.h"

using namespace engine;

namespace {

bool IsZero(const Rect& r) {
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
}

// The box, in root's local space, of the corners of rect and of every active rect below it.
Rect BoundsIn(const Transform& root, const RectTransform& rect) {
    Vector2 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    // The start value is the negated maximum because numeric_limits<float>::min() is the smallest
    // positive float, which would be wrong for boxes at negative coordinates.
    Vector2 max(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    const Matrix4x4 toRoot = root.WorldToLocalMatrix();
    for (RectTransform* r : rect.Owner().FindAllInChildren<RectTransform>(false))
        for (const Vector3& corner : r->WorldCorners()) {
            Vector3 p = toRoot.MultiplyPoint3x4(corner);
            min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
            max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
        }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

Rect CentredAt(const Rect& box, Vector2 centre) {
    return Rect(centre.x - box.width / 2, centre.y - box.height / 2, box.width, box.height);
}

}  // namespace

void UIScreenAdapter::AdaptScreen(SceneObject* target) {
    if (!target || target->IsDestroyed()) throw Error("AdaptScreen: the target is missing");
    if (!Owner().Get<RectTransform>()) throw Error("AdaptScreen: the popup has no UI rectangle");
    Transform& targetTransform = target->GetTransform();
    // GetScreenRect has to run before PlaceBeside, since it is what sets root.
    PlaceBeside(targetTransform, GetScreenRect());
}

Rect UIScreenAdapter::GetScreenRect() {
    // The stored rectangle is reused as it is, so a later change of screen size or scaler match is
    // not seen until screenRect is set back to zero.
    if (!IsZero(screenRect)) return screenRect;
    auto* scaler = Owner().FindInParents<CanvasScaler>();
    if (!scaler) throw Error("AdaptScreen: no canvas scaler on the popup or above it");
    root.Reset(&scaler->Owner().GetTransform());
    const auto& device = Application::Get().device;
    const int w = device.screenWidth, h = device.screenHeight;
    // Integer halves of the negated sizes, truncated towards zero.
    Rect r(static_cast<float>(-w / 2), static_cast<float>(-h / 2), static_cast<float>(w),
           static_cast<float>(h));
    const float m = scaler->matchWidthOrHeight;
    const Vector2 ref = scaler->referenceResolution;
    // Any match other than 1 scales by width. A 1920x1080 screen with a 1280x720 reference and
    // match 0 gives s = 2/3 and the rectangle (-640, -360, 1280, 720).
    const float s = m != 1.0f ? ref.x / static_cast<float>(w) : ref.y / static_cast<float>(h);
    screenRect = Rect(r.x * s, r.y * s, r.width * s, r.height * s);
    return screenRect;
}

void UIScreenAdapter::PlaceBeside(Transform& target, const Rect& screen) {
    Transform* rootTransform = root.Get();
    if (!rootTransform || rootTransform->IsDestroyed()) {
        Log::Error("root is null");
        return;
    }
    auto* targetRect = target.Owner().Get<RectTransform>();
    auto* self = Owner().Get<RectTransform>();
    if (!targetRect || !self) throw Error("AdaptScreen: the target or the popup has no UI rectangle");
    const Rect t = BoundsIn(*rootTransform, *targetRect);
    const Rect p = BoundsIn(*rootTransform, *self);
    for (const PlacementRule& rule : GetRules()) {
        // Puts the popup's selfPoint on the target's targetPoint. For a 100x100 target centred at
        // (0, 0) and a 200x80 popup, the first rule gives (50, 50) - (-100, 40) = (150, 10): the
        // popup starts at the target's right edge with the tops level.
        Vector2 c = t.center() + GetPointOffset(t, rule.targetPoint) - GetPointOffset(p, rule.selfPoint);
        Vector2 d = GetShiftIntoScreen(screen, CentredAt(p, c));
        // A rule tests only the axis on which the popup leaves the target, since a shift there
        // would push it back over the target. If no rule accepts, the popup stays where it was.
        if (rule.accept(d)) {
            self->SetAnchoredPosition(Vector2(c.x + d.x, c.y + d.y));
            return;
        }
    }
}

Vector2 UIScreenAdapter::GetPointOffset(const Rect& box, BoxPoint point) {
    const float ex = box.width / 2, ey = box.height / 2;
    switch (point) {
        case BoxPoint::Top:
            return {0, ey};
        case BoxPoint::Bottom:
            return {0, -ey};
        case BoxPoint::TopLeft:
            return {-ex, ey};
        case BoxPoint::TopRight:
            return {ex, ey};
    }
    return {};
}

Vector2 UIScreenAdapter::GetShiftIntoScreen(const Rect& screen, const Rect& box) {
    // An empty screen sets no limits, so the first rule is accepted unshifted.
    if (IsZero(screen)) return {};
    const Vector2 min = box.min(), max = box.max();
    auto shift = [](float lo, float hi, float limitLo, float limitHi) {
        // An overflow at the low side wins over one at the high side.
        if (lo < limitLo) return std::fabs(lo - limitLo);
        if (hi > limitHi) return -std::fabs(hi - limitHi);
        return 0.0f;
    };
    // The upper limits are half the size, which holds only for a screen rectangle centred on the
    // origin. With limits -640 and 640, a box from -700 to -500 is shifted by 60 and one from 500
    // to 700 by -60.
    return {shift(min.x, max.x, screen.x, screen.width * 0.5f),
            shift(min.y, max.y, screen.y, screen.height * 0.5f)};
}

const std::vector<UIScreenAdapter::PlacementRule>& UIScreenAdapter::GetRules() {
    if (rules) return *rules;
    // Comparing with exactly 0 works because the shift is the literal 0 whenever the box is within
    // the limits.
    ShiftTest noHorizontalShift = [](Vector2 d) { return d.x == 0; };
    ShiftTest noVerticalShift = [](Vector2 d) { return d.y == 0; };
    // The order is the order of preference: right, left, above, below.
    rules = std::make_unique<std::vector<PlacementRule>>(std::vector<PlacementRule>{
        {BoxPoint::TopRight, BoxPoint::TopLeft, noHorizontalShift},
        {BoxPoint::TopLeft, BoxPoint::TopRight, noHorizontalShift},
        {BoxPoint::Top, BoxPoint::Bottom, noVerticalShift},
        {BoxPoint::Bottom, BoxPoint::Top, noVerticalShift},
    });
    return *rules;
}
