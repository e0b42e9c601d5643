#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// Placement and hierarchy of a scene object. Children are ordered; a root's sibling index is its
// place among its scene's roots. World values are computed from the parent chain on demand; the
// matrix into the world is kept until the transform or an ancestor changes.
// Transforms take no frame hooks, but a transform of a derived kind (a rect transform, which
// replaces the plain one when added) hears its object's parent and children changes through
// OnParentChanged and OnChildrenChanged, before the object's components do.
class Transform : public Component {
  public:
    bool TakesHooks() const override { return false; }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // keepWorld: keep world position and rotation (and scale as nearly as the new parent allows);
    // otherwise keep the local values.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // "a/b/c": each segment matches the first direct child of that exact name, inactive children
    // included; an empty segment matches a child with an empty name.
    Transform* FindChildPath(std::string_view path) const;

    // Local placement.
    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    // Position, rotation and scale at once: one change for the subtree to hear instead of three. A
    // placement equal to the present one changes nothing (hasChanged and the stamp stay).
    void SetLocalPlacement(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // World placement.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;
    void SetForward(const Vector3& forward);

    // Conversions: points use the full transform, directions the rotation only, vectors the
    // rotation and the scale.
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // Set by any change of placement or parent of this transform or an ancestor; only user code
    // clears it.
    bool hasChanged = true;

    // A stamp renewed by every change that sets hasChanged, unique across transforms, so a module
    // that caches world placements (the physics world) sees what moved without clearing the flag;
    // PlacementEpoch is the newest stamp given to any transform.
    uint64_t PlacementStamp() const { return placementStamp_; }
    static uint64_t PlacementEpoch() { return placementEpoch_; }

    // While OnPlacementChanged is told down a subtree: the transform whose own placement or
    // parent changed (what lies below it kept its place relative to it); none otherwise.
    static const Transform* ChangeOrigin() { return changeOrigin_; }

  protected:
    // The world placement of this transform may have changed: its own placement, an ancestor's or
    // its parent did (called for each transform of the changed subtree, the changed one first).
    virtual void OnPlacementChanged() {}
    // Sets what ChangeOrigin answers and gives back what it answered (a change told outside of a
    // subtree's, as a rect's new size, tells none).
    static const Transform* SetChangeOrigin(const Transform* origin) {
        return std::exchange(changeOrigin_, origin);
    }

  private:
    friend class Lifecycle;
    void MarkChanged();
    void MarkSubtreeChanged();
    void Detach();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 localToWorld_;
    mutable bool localToWorldKept_ = false;
    mutable Matrix4x4 worldToLocal_;
    mutable bool worldToLocalKept_ = false;
    uint64_t placementStamp_ = ++placementEpoch_;
    static inline uint64_t placementEpoch_ = 0;
    static inline const Transform* changeOrigin_ = nullptr;
};

}  // namespace engine
