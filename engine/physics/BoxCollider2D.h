#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` around the offset in the local x-y plane.
class BoxCollider2D : public Collider2D {
  public:
    const Vector2& Size() const { return size_; }
    void SetSize(const Vector2& size);

    Bounds WorldBounds() const override;
    bool SegmentHit(Vector2 a, Vector2 b, float& fraction, Vector2& normal) const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
