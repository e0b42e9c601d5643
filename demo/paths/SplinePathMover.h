#pragma once
#include <functional>

#include "demo/paths/PathPoint.h"

// Carries a point along a uniform Catmull-Rom spline through its control points at about a given
// speed. The first four points are the window; the segment between the second and the third is
// travelled, then the first point is dropped. Points may be appended while it runs; with fewer
// than four left the path has ended, the callback runs once and the mover stays at its end.
class SplinePathMover {
  public:
    using Callback = std::function<void()>;

    // Throws engine::Error "Null or not enough control points." for no list or fewer than four.
    SplinePathMover(const PathPointList* controlPoints, Callback onFinished = {});
    explicit SplinePathMover(const PathPointList& controlPoints, Callback onFinished = {})
        : SplinePathMover(&controlPoints, std::move(onFinished)) {}

    void AddControlPoint(PathPointRef point) { controlPoints_.push_back(std::move(point)); }
    // Advances by about speed x deltaTime along the curve and returns the new position.
    engine::Vector3 Move(float deltaTime, float speed);

    engine::Vector3 GetTangent() const;
    engine::Vector3 GetSecondDerivative() const;
    engine::Vector3 GetSideVector() const;
    engine::Vector3 GetNormal() const;
    float GetCurvature() const;
    bool IsFinished() const { return finished_; }
    float GetSegmentT() const { return segmentT_; }
    std::size_t ControlPointCount() const { return controlPoints_.size(); }

  private:
    engine::Vector3 AdvanceParameter(float step);
    engine::Vector3 Position(float t) const;

    PathPointList controlPoints_;
    Callback onFinished_;
    float segmentT_ = 0.0f;
    bool finished_ = false;
    PathPointRef point0_, point1_, point2_, point3_;
};
