#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

// A control point of a path that reports where it is now; movers read it at every evaluation.
class IPathPoint {
  public:
    virtual ~IPathPoint() = default;
    virtual engine::Vector3 GetPosition() const = 0;
};

// A control point that stays where it was made.
class PathControlPoint final : public IPathPoint {
  public:
    explicit PathControlPoint(const engine::Vector3& position) : position_(position) {}
    engine::Vector3 GetPosition() const override { return position_; }

  private:
    engine::Vector3 position_;
};

using PathPointRef = std::shared_ptr<IPathPoint>;
using PathPointList = std::vector<PathPointRef>;
