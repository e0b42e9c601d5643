#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// A half-line from an origin along a unit direction (normalised on the way in; a direction of
// length at most 1e-5 becomes zero).
class Ray {
  public:
    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    Vector3 origin() const { return origin_; }
    Vector3 direction() const { return direction_; }
    void SetOrigin(Vector3 origin) { origin_ = origin; }
    void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }

    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

  private:
    Vector3 origin_;
    Vector3 direction_{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
