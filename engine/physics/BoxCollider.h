#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in local space. Ray queries take it exactly as transformed
// (under a rotated, non-uniformly scaled parent, a parallelepiped); the library's box for triggers
// is scaled by the world scale along the box's own axes.
class BoxCollider : public Collider {
  public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& c);
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& s);

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& lossyScale) const override;
    Vector3 ShapeCentre() const override { return center_; }

  private:
    Vector3 center_;
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
