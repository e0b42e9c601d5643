/*
 * Evaluates cubic and quadratic Bezier curves against a clock that each mover keeps in elapsed_.
 * Step adds to the clock, divides it by the duration to get the curve parameter and blends the
 * control points, which are read afresh on each call, so a moving point bends the curve under way.
 * StepAtSpeed turns a wanted speed into clock time through the length of the derivative, then goes
 * through Step. The direction queries read the clock without moving it.
 */
#include "demo/paths/BezierMovers.h"

#include "engine/base/Error.h"

using engine::Vector3;

namespace {

// A missing point is the caller's error; no position comes from it.
Vector3 At(const PathPointRef& p) {
    if (!p) throw engine::Error("Bezier mover: a control point is missing");
    return p->GetPosition();
}

}  // namespace

CubicBezierMover::CubicBezierMover(PathPointRef point0, PathPointRef point1, PathPointRef point2,
                                   PathPointRef point3, float duration, Callback onFinished)
    : point0_(std::move(point0)),
      point1_(std::move(point1)),
      point2_(std::move(point2)),
      point3_(std::move(point3)),
      duration_(duration),
      onFinished_(std::move(onFinished)) {}

Vector3 CubicBezierMover::Step(float deltaTime) {
    elapsed_ += deltaTime;
    // At exactly the duration t is 1 and the formula itself gives the end point, so the callback
    // waits for a later step. It runs before point3_ is read, so an end point it sets is the one
    // returned.
    if (elapsed_ > duration_) {
        if (onFinished_) onFinished_();
        return At(point3_);
    }
    const float t = TimeToParameter(elapsed_), u = 1.0f - t;
    return u * u * u * At(point0_) + 3.0f * t * u * u * At(point1_) + 3.0f * t * t * u * At(point2_) +
           t * t * t * At(point3_);
}

Vector3 CubicBezierMover::Derivative(float t) const {
    const float u = 1.0f - t;
    return -3.0f * u * u * At(point0_) + 3.0f * (u * u - 2.0f * t * u) * At(point1_) +
           3.0f * (2.0f * t * u - t * t) * At(point2_) + 3.0f * t * t * At(point3_);
}

float CubicBezierMover::GetSpeed() const {
    if (!OnCurve()) return 1.0f;
    return Derivative(TimeToParameter(elapsed_)).magnitude();
}

Vector3 CubicBezierMover::StepAtSpeed(float deltaTime, float speed) {
    // The derivative is per unit of t, so duration_ converts to clock time: with duration 2,
    // deltaTime 0.1, speed 3 and a derivative of length 6, the clock gains 0.1, t gains 0.05 and
    // the point moves about 0.3, which is 0.1 x 3.
    return Step(duration_ * deltaTime * speed / GetSpeed());
}

Vector3 CubicBezierMover::GetDirection() const {
    if (!OnCurve()) return {};
    return Derivative(TimeToParameter(elapsed_)).normalized();
}

Vector3 CubicBezierMover::GetBendVector() const {
    if (!OnCurve()) return {};
    const float t = TimeToParameter(elapsed_), u = 1.0f - t;
    return 6.0f * t * (At(point3_) - At(point2_)) - 6.0f * u * (At(point1_) - At(point0_));
}

Vector3 CubicBezierMover::GetSideVector() const {
    return Vector3::Cross(GetDirection(), GetBendVector());
}

QuadraticBezierMover::QuadraticBezierMover(PathPointRef point0, PathPointRef point1, PathPointRef point2,
                                           float duration, Callback onFinished)
    : point0_(std::move(point0)),
      point1_(std::move(point1)),
      point2_(std::move(point2)),
      duration_(duration),
      onFinished_(std::move(onFinished)) {}

Vector3 QuadraticBezierMover::Step(float deltaTime) {
    elapsed_ += deltaTime;
    if (elapsed_ > duration_) {
        if (onFinished_) onFinished_();
        return At(point2_);
    }
    const float t = TimeToParameter(elapsed_), u = 1.0f - t;
    // Expands to the weights u * u, 2 * t * u and t * t, which sum to 1: at t = 0.5 they are 0.25,
    // 0.5 and 0.25.
    return u * (u * At(point0_) + t * At(point1_)) + t * (u * At(point1_) + t * At(point2_));
}

Vector3 QuadraticBezierMover::Derivative(float t) const {
    const float u = 1.0f - t;
    return -2.0f * u * At(point0_) + 2.0f * (1.0f - 2.0f * t) * At(point1_) + 2.0f * t * At(point2_);
}

float QuadraticBezierMover::GetSpeed() const {
    if (!OnCurve()) return 1.0f;
    return Derivative(TimeToParameter(elapsed_)).magnitude();
}

Vector3 QuadraticBezierMover::StepAtSpeed(float deltaTime, float speed) {
    return Step(duration_ * deltaTime * speed / GetSpeed());
}

Vector3 QuadraticBezierMover::GetDirection() const {
    if (!OnCurve()) return {};
    return Derivative(TimeToParameter(elapsed_)).normalized();
}
