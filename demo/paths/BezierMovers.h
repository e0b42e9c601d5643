#pragma once
#include <functional>

#include "demo/paths/PathPoint.h"

// Carries a point along a cubic Bezier curve over a fixed time. Every step that leaves the clock
// past the duration runs the callback and gives the end point; nothing is clamped.
class CubicBezierMover {
  public:
    using Callback = std::function<void()>;

    CubicBezierMover(PathPointRef point0, PathPointRef point1, PathPointRef point2, PathPointRef point3,
                     float duration, Callback onFinished = {});

    engine::Vector3 Step(float deltaTime);
    // Advances by the time that covers about deltaTime x speed along the curve.
    engine::Vector3 StepAtSpeed(float deltaTime, float speed);
    engine::Vector3 GetDirection() const;
    // 6t (P3 - P2) - 6(1 - t)(P1 - P0).
    engine::Vector3 GetBendVector() const;
    engine::Vector3 GetSideVector() const;
    float GetProgress() const { return elapsed_ / duration_; }
    void SetEndPoint(PathPointRef point) { point3_ = std::move(point); }
    float GetElapsed() const { return elapsed_; }

  private:
    bool OnCurve() const { return !(elapsed_ < 0.0f || elapsed_ > duration_); }
    engine::Vector3 Derivative(float t) const;
    float GetSpeed() const;
    float TimeToParameter(float time) const { return time / duration_; }

    PathPointRef point0_, point1_, point2_, point3_;
    float elapsed_ = 0.0f;
    float duration_;
    Callback onFinished_;
};

// The same through three points.
class QuadraticBezierMover {
  public:
    using Callback = std::function<void()>;

    QuadraticBezierMover(PathPointRef point0, PathPointRef point1, PathPointRef point2, float duration,
                         Callback onFinished = {});

    engine::Vector3 Step(float deltaTime);
    engine::Vector3 StepAtSpeed(float deltaTime, float speed);
    engine::Vector3 GetDirection() const;
    float GetProgress() const { return elapsed_ / duration_; }
    void SetEndPoint(PathPointRef point) { point2_ = std::move(point); }
    float GetElapsed() const { return elapsed_; }

  private:
    bool OnCurve() const { return !(elapsed_ < 0.0f || elapsed_ > duration_); }
    engine::Vector3 Derivative(float t) const;
    float GetSpeed() const;
    float TimeToParameter(float time) const { return time / duration_; }

    PathPointRef point0_, point1_, point2_;
    float elapsed_ = 0.0f;
    float duration_;
    Callback onFinished_;
};
