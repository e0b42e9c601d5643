#include "tween/tweens/uTweenShake.h"

#include "engine/math/Random.h"

namespace Brenlow {

using engine::Vector3;

uTweenShake* uTweenShake::Begin(engine::SceneObject* go, Vector3 limit, float duration, float delay) {
    engine::SceneObject& object = Require(go, "uTweenShake");
    uTweenShake* comp = uTweener::Begin<uTweenShake>(object, duration);
    if (!comp) throw engine::Error("uTweenShake.Begin: the tween could not be added");
    comp->limit = limit;
    comp->duration = duration;
    comp->delay = delay;
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->SetEnabled(false);
    }
    return comp;
}

engine::Transform* uTweenShake::target() {
    if (!target_) {
        engine::Transform& t = Owner().GetTransform();
        target_ = &t;
        baseLocalPosition = t.LocalPosition();
        baseWorldPosition = t.Position();
        baseLocalScale = t.LocalScale();
        baseLocalAngles = t.LocalEulerAngles();
        baseWorldAngles = t.EulerAngles();
    }
    return target_.Get();
}

void uTweenShake::OnSample(float factor, bool) {
    const float d = 1 - factor;
    Vector3 offset;
    offset.x = engine::Random::Range(-d * limit.x, d * limit.x);
    offset.y = engine::Random::Range(-d * limit.y, d * limit.y);
    offset.z = engine::Random::Range(-d * limit.z, d * limit.z);
    SetValue(offset);
}

void uTweenShake::SetValue(const Vector3& offset) {
    value_ = offset;
    engine::Transform* t = target();
    if (shakeType == static_cast<int32_t>(ShakeType::Scale)) {
        t->SetLocalScale(baseLocalScale + offset);
        return;
    }
    if (shakeType != static_cast<int32_t>(ShakeType::Position)) {
        if (space == ShakeSpace::Self)
            t->SetLocalEulerAngles(baseLocalAngles + offset);
        else
            t->SetEulerAngles(baseWorldAngles + offset);
        return;
    }
    if (!rectChecked_) {
        rectChecked_ = true;
        rect_ = dynamic_cast<engine::RectTransform*>(t);
    }
    engine::RectTransform* rect = rect_.Get();
    if (space == ShakeSpace::Self) {
        const Vector3 p = offset + baseLocalPosition;
        if (rect)
            rect->SetAnchoredPosition({p.x, p.y});
        else
            t->SetLocalPosition(p);
    } else {
        const Vector3 p = offset + baseWorldPosition;
        if (rect)
            rect->SetAnchoredPosition3D(p);
        else
            t->SetPosition(p);
    }
}

}  // namespace Brenlow
