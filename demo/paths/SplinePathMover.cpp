/*
 * Moves along a spline by advancing segmentT_ from 0 to 1 within a window of four control points.
 * Move converts speed into a parameter step with the tangent's length; AdvanceParameter applies
 * it, shifts the window and detects the end. point0_ to point3_ mirror the first four list entries
 * and must be refreshed when the front is erased and the path goes on. A path of n points has n -
 * 3 segments, so four points give one.
 */
#include "demo/paths/SplinePathMover.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"

using engine::Vector3;

namespace {

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

SplinePathMover::SplinePathMover(const PathPointList* controlPoints, Callback onFinished) {
    if (!controlPoints || controlPoints->size() < 4)
        throw engine::Error("Null or not enough control points.");
    controlPoints_ = *controlPoints;
    onFinished_ = std::move(onFinished);
    point0_ = controlPoints_[0];
    point1_ = controlPoints_[1];
    point2_ = controlPoints_[2];
    point3_ = controlPoints_[3];
}

// Gives the second point at t = 0 and the third at t = 1, so consecutive windows meet without a
// jump.
Vector3 SplinePathMover::Position(float t) const {
    const Vector3 p0 = point0_->GetPosition(), p1 = point1_->GetPosition(), p2 = point2_->GetPosition(),
                  p3 = point3_->GetPosition();
    return 0.5f * ((2.0f * p1 + (p2 - p0) * t) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
}

Vector3 SplinePathMover::GetTangent() const {
    if (controlPoints_.size() <= 3) return {};
    const Vector3 p0 = controlPoints_[0]->GetPosition(), p1 = controlPoints_[1]->GetPosition(),
                  p2 = controlPoints_[2]->GetPosition(), p3 = controlPoints_[3]->GetPosition();
    const float t = segmentT_;
    // This is twice the derivative of Position, whose factor of one half is left out; Move allows
    // for it by doubling the speed.
    return (p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
           3.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t;
}

Vector3 SplinePathMover::GetSecondDerivative() const {
    if (controlPoints_.size() <= 3) return {};
    const Vector3 p0 = controlPoints_[0]->GetPosition(), p1 = controlPoints_[1]->GetPosition(),
                  p2 = controlPoints_[2]->GetPosition(), p3 = controlPoints_[3]->GetPosition();
    return 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
           6.0f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * segmentT_;
}

Vector3 SplinePathMover::GetSideVector() const {
    return Vector3::Cross(GetTangent(), GetSecondDerivative());
}

Vector3 SplinePathMover::GetNormal() const {
    // The double cross product leaves the part of the second derivative at right angles to the
    // tangent, so the normal points to the inside of the bend.
    return Vector3::Cross(GetSideVector(), GetTangent().normalized()).normalized();
}

float SplinePathMover::GetCurvature() const {
    const Vector3 T = GetTangent(), A = GetSecondDerivative();
    if (T.magnitude() < 0.001f || A.magnitude() < 0.001f) return 0.0f;
    const Vector3 S = Vector3::Cross(T, A);
    const float m = T.magnitude();
    if (!Finite(m)) return 0.0f;
    return S.magnitude() / (m * (m * m));
}

Vector3 SplinePathMover::Move(float deltaTime, float speed) {
    const float m = GetTangent().magnitude();
    if (!Finite(m)) return controlPoints_[controlPoints_.size() - 2]->GetPosition();
    // With points 10 apart on a line the tangent is 20 long; speed 15 and deltaTime 0.1 give a
    // step of 30 / 20 x 0.1 = 0.15, which is 1.5 units. The lower bound prevents a division by
    // zero.
    const float step = (speed + speed) / std::max(m, 0.00001f) * deltaTime;
    return AdvanceParameter(step);
}

Vector3 SplinePathMover::AdvanceParameter(float step) {
    if (finished_) return controlPoints_[1]->GetPosition();
    segmentT_ += step;
    if (segmentT_ > 1.0f) {
        // The rest of the step is dropped: one call changes segment at most once.
        segmentT_ = 0.0f;
        controlPoints_.erase(controlPoints_.begin());
        // Three points are left here, and index 1 is the end of the segment just travelled.
        // finished_ is not cleared again, so points appended later do not restart the motion.
        if (controlPoints_.size() < 4) {
            finished_ = true;
            if (onFinished_) onFinished_();
            return controlPoints_[1]->GetPosition();
        }
        point0_ = controlPoints_[0];
        point1_ = controlPoints_[1];
        point2_ = controlPoints_[2];
        point3_ = controlPoints_[3];
    }
    return Position(segmentT_);
}
