/*
 * Moves an object along a Bezier curve given by control points. Begin sets up the tween and
 * SetPath stores the points; each sample then becomes a curve parameter in OnSample, and SetValue
 * evaluates the path and writes the position. In UI placement SetPathPoints also converts the
 * points from pixels, so isUIRT has to be set before SetPath is called.
 */
#include "tween/tweens/uTweenBezier.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "shell/Port.h"
#include "tween/TweenPorts.h"

namespace Brenlow {

using engine::Vector3;

uTweenBezier* uTweenBezier::Begin(engine::SceneObject* go, bool isUIRT, float duration, float delay) {
    engine::SceneObject& object = Require(go, "uTweenBezier");
    uTweenBezier* comp = uTweener::Begin<uTweenBezier>(object, duration);
    if (!comp) throw engine::Error("uTweenBezier.Begin: the tween could not be added");
    comp->SetValue(0);
    comp->from = 0;
    comp->to = 1;
    comp->duration = duration;
    comp->delay = delay;
    comp->target = &object.GetTransform();
    comp->isUIRT = isUIRT;
    // The negated test also catches a NaN duration, which a plain comparison with zero would miss.
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->SetEnabled(false);
    }
    return comp;
}

// The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so t = 0 gives p0 and t = 1
// gives p2.
Vector3 uTweenBezier::Quadratic(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

// At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
Vector3 uTweenBezier::Cubic(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 uTweenBezier::GetBezierPoint(float t) const {
    if (!path || path->size() < 3) throw engine::Error("uTweenBezier: the path needs three or four points");
    const auto& p = *path;
    // Exactly four points select the cubic; any other accepted count uses only the first three.
    if (p.size() == 4) return Cubic(t, p[0], p[1], p[2], p[3]);
    return Quadratic(t, p[0], p[1], p[2]);
}

engine::RectTransform* uTweenBezier::cachedRectTransform() {
    if (!rect_) rect_ = Owner().Get<engine::RectTransform>();
    return rect_.Get();
}

void uTweenBezier::SetValue(float v) {
    value_ = v;
    engine::Transform* t = target.Get();
    // Without a live target the value is still stored, and the path is not evaluated, so a missing
    // path raises no error here.
    if (!t) return;
    const Vector3 point = GetBezierPoint(value_);
    // UI placement takes precedence over isWorld and moves this object's own rect, though target
    // must still be alive to get this far.
    if (isUIRT) {
        engine::RectTransform* rect = cachedRectTransform();
        if (!rect) throw engine::Error("uTweenBezier: the object has no rect transform");
        rect->SetAnchoredPosition({point.x, point.y});
    } else if (isWorld) {
        t->SetPosition(point);
    } else {
        t->SetLocalPosition(point);
    }
}

void uTweenBezier::SetPathPoints(std::vector<Vector3> points) {
    if (isUIRT) {
        // Both axes are divided by the width scale: at a scale of 2 the point (300, 100) becomes
        // (150, 50).
        const float scale = shell::Port<TweenUiPort>::Get().ScreenWidthScale();
        for (Vector3& p : points)
            p = p / scale;
        engine::RectTransform* rect = cachedRectTransform();
        if (!rect) throw engine::Error("uTweenBezier: the object has no rect transform");
        // The element jumps to the first point at once, without waiting for a sample.
        rect->SetAnchoredPosition({points[0].x, points[0].y});
    }
    path = std::make_shared<std::vector<Vector3>>(std::move(points));
}

void uTweenBezier::SetPath(Vector3 p0, Vector3 p1, Vector3 p2) {
    SetPathPoints({p0, p1, p2});
}

void uTweenBezier::SetPath(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    SetPathPoints({p0, p1, p2, p3});
}

void uTweenBezier::StartStep() {
    // No step at once: this tween advances once on its first frame.
    if (!target) target = &Owner().GetTransform();
}

void uTweenBezier::OnSample(float factor, bool) {
    // Keeps the parameter on the curve when the factor overshoots: from 0 to 1, a factor of 1.1
    // gives 1.
    SetValue(std::clamp(from + (to - from) * factor, 0.0f, 1.0f));
}

}  // namespace Brenlow
