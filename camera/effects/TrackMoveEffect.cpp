/*
 * Moves an object to a goal by interpolating from where it stands now, not from a remembered
 * start. The goal is computed at the start or on every tick; the tick then turns the object if
 * asked, moves it by a fraction of the remaining way, and counts the time last.
 */
#include "camera/effects/TrackMoveEffect.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

using engine::Vector3;

TrackMoveEffect::TrackMoveEffect(float delay, float entryDuration, float moveDuration,
                                 engine::SceneObject* mover, engine::SceneObject* targetObject,
                                 Vector3 offset, float power, bool lookAtTarget, bool followTarget,
                                 bool localOffset)
    : KTimer(delay, entryDuration),
      duration(moveDuration),
      mover(mover),
      targetObject(targetObject),
      offset(offset) {
    // A local offset is kept in the target's unscaled units.
    if (localOffset && this->targetObject && !(this->offset == Vector3::zero)) {
        // TransformPoint multiplies by the scale again, so an offset of 2 on a target scaled by 4
        // is kept as 0.5. The scale is read only here.
        const Vector3 scale = this->targetObject->GetTransform().LossyScale();
        this->offset = {this->offset.x / scale.x, this->offset.y / scale.y, this->offset.z / scale.z};
    }
    this->power = power;
    this->lookAtTarget = lookAtTarget;
    this->followTarget = followTarget;
    this->localOffset = localOffset;
}

void TrackMoveEffect::UpdateTargetPosition() {
    if (engine::SceneObject* target = targetObject.Get()) {
        const engine::Transform& t = target->GetTransform();
        targetPosition = localOffset ? t.TransformPoint(offset) : t.Position() + offset;
    } else {
        // Without a living target the offset itself is the goal, as a world point.
        targetPosition = offset;
    }
}

void TrackMoveEffect::OnTimerStart() {
    if (!followTarget) UpdateTargetPosition();
}

void TrackMoveEffect::OnTimerTick(float step) {
    constexpr float kMargin = 0.0001f;
    const float T = duration;
    const float e = elapsed;
    if (followTarget) UpdateTargetPosition();
    // A destroyed mover has nothing to move; the time still counts.
    if (engine::SceneObject* m = mover.Get()) {
        engine::Transform& t = m->GetTransform();
        // Standing on the goal leaves the facing as it is.
        const Vector3 towards = targetPosition - t.Position();
        if (lookAtTarget && !(towards == Vector3::zero))
            t.SetRotation(engine::Quaternion::LookRotation(towards, Vector3::up));
        if (e >= T) {
            t.SetPosition(targetPosition);
        } else if (e > kMargin && T - e + step > kMargin) {
            float cur = e;
            float prev = e - step;
            if (power != 0) {
                // The curve bends time, not position: with T = 2, e = 1 and power 2, cur becomes
                // 0.25 * 2 = 0.5.
                cur = powf(e / T, power) * T;
                const float q = prev / T;
                // A prev at or below zero must not reach powf, which gives NaN for a negative base
                // with a fractional power.
                prev = q > kMargin ? powf(q, power) * T : q;
            }
            // Without a power the motion is linear: T = 1, step 0.1 and e = 0.5 give 0.1 / 0.6,
            // which takes the object from 0.4 to 0.5 of the way.
            const float f = (cur - prev) / (T - e + step);
            t.SetPosition(Vector3::Lerp(t.Position(), targetPosition, f));
        }
    }
    elapsed += step;
}
