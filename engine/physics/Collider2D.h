#pragma once
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {

// Where a 2D query met a 2D collider.
struct RaycastHit2D;

// A flat shape in its object's local x-y plane, seen in the world's x-y plane (world z is not
// looked at): the object's world position, its rotation about z and its scale in x and y place it.
// While it is enabled on an active object it is a leaf of the runtime's 2D bounding-volume tree
// (Bullet's); the layer is the object's.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    const Vector2& Offset() const { return offset_; }
    void SetOffset(const Vector2& offset);

    // The world box around the collider (z spanning the tree's depth).
    virtual Bounds WorldBounds() const = 0;
    // Where the segment from a to b (world x-y) first enters the collider, as a fraction of the
    // segment with the outward normal; a segment that starts inside meets it at fraction 0 with
    // the normal against the segment.
    virtual bool SegmentHit(Vector2 a, Vector2 b, float& fraction, Vector2& normal) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void ShapeChanged();
    // World x-y of a local x-y point, and back (the object's matrix without its z parts).
    Vector2 ToWorld(Vector2 local) const;
    bool ToLocal(Vector2 world, Vector2& local) const;

  private:
    friend class PhysicsWorld;
    Vector2 offset_;
    uint64_t shapeVersion_ = 1;
    // Renewed by every shape change of any collider of the kind, so the world sees that one changed.
    static inline uint64_t shapeEpoch_ = 0;
};

}  // namespace engine
