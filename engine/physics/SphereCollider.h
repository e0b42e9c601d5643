#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`, in local space. It stays a sphere under any scale: the
// world radius is the radius times the largest absolute component of the world scale.
class SphereCollider : public Collider {
  public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& c);
    float Radius() const { return radius_; }
    void SetRadius(float r);

    Vector3 WorldCenter() const;
    float WorldRadius() const;

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& lossyScale) const override;
    Vector3 ShapeCentre() const override { return center_; }

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
