#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset; its world radius is the radius times the larger absolute world
// scale of x and y.
class CircleCollider2D : public Collider2D {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    Vector2 WorldCenter() const;
    float WorldRadius() const;

    Bounds WorldBounds() const override;
    bool SegmentHit(Vector2 a, Vector2 b, float& fraction, Vector2& normal) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
