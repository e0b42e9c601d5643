#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` in local space: a segment along one local axis (direction 0 x,
// 1 y, 2 z) swept by `radius`, `height` long from end to end (a height below twice the radius
// is a sphere). Under scale it stays a capsule: the height follows the scale along its axis, the
// radius the larger of the other two (absolute values).
class CapsuleCollider : public Collider {
  public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& c);
    float Radius() const { return radius_; }
    void SetRadius(float r);
    float Height() const { return height_; }
    void SetHeight(float h);
    int Direction() const { return direction_; }
    // 0, 1 or 2; others are refused with a logged warning.
    void SetDirection(int axis);

    // The world ends of the inner segment and the world radius.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& lossyScale) const override;
    Vector3 ShapeCentre() const override { return center_; }

  private:
    void Scaled(const Vector3& lossyScale, float& radius, float& halfSegment) const;

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
