/*
 * Keeps the transform tree and derives world placement from the local values, which are the stored
 * state. World setters convert their argument into the parent's space and go through the local
 * setters. Each change of placement or parent ends in MarkChanged, which drops the kept matrices
 * of the whole subtree; the matrix getters rebuild them when next asked, climbing to the parent as
 * needed. Code that writes a local value or parent_ directly must call MarkChanged itself, or
 * stale matrices stay in use.
 */
#include "engine/world/Transform.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/SceneObject.h"

namespace engine {

Transform* Transform::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::SiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    // A root is looked up among its scene's roots; with neither parent nor scene the index is 0.
    Scene* scene = Owner().GetScene();
    if (!scene) return 0;
    auto& roots = scene->Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &Owner()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        detail::MoveWithin(parent_->children_, this, index);
        Lifecycle::NotifyChildrenChanged(parent_->Owner());
    } else if (Scene* scene = Owner().GetScene()) {
        scene->MoveRoot(&Owner(), index);
    }
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Walks one level per segment: for "a/b" the slash at 1 gives "a", then the search restarts at 2
// and takes "b". The first match is final, so if two children are named "a" and only the second
// holds "b", the result is null. An empty path is one empty segment and doesn't return this
// transform.
Transform* Transform::FindChildPath(std::string_view path) const {
    const Transform* t = this;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : t->children_)
            if (child->Owner().GetName() == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) return const_cast<Transform*>(t);
        start = slash + 1;
    }
}

// Leaves the object in neither a child list nor the roots and marks nothing changed, so SetParent
// must attach it again and call MarkChanged.
void Transform::Detach() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    }
    Lifecycle::Unroot(Owner());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself, so this refuses self-parenting too. A cycle
    // would keep the upward walks, such as Root, from ending.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("[Transform] cannot make " + GetName() + " a child of its own descendant " +
                   parent->GetName());
        return;
    }
    // The world values and the scene are read before Detach, while the old parent chain still
    // defines them.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    Transform* oldParent = parent_;
    Scene* scene = Owner().GetScene();

    Detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        // A null parent keeps the object in the scene it was in; the active scene serves only when
        // it had none.
        Lifecycle::MakeRoot(Owner(), scene ? *scene : Runtime::Current().ActiveScene());
    }

    // Runs after the new link is made, because SetPosition and SetRotation convert through
    // parent_. Scale is divided per axis: a world scale of 6 under a parent scale of 2 becomes 3
    // locally. An axis where the parent's scale is 0 keeps its local value.
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1, 1, 1);
        Vector3 s = localScale_;
        if (parentScale.x != 0) s.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0) s.y = worldScale.y / parentScale.y;
        if (parentScale.z != 0) s.z = worldScale.z / parentScale.z;
        localScale_ = s;
    }
    // Needed even after the setters above: localScale_ was written directly, and without keepWorld
    // nothing has dropped the old parent's matrices yet.
    MarkChanged();

    Lifecycle::Reparented(Owner(), oldParent, parent);
}

// The previous origin is put back at the end, so a change made from inside an OnPlacementChanged
// hook doesn't lose the outer change's origin.
void Transform::MarkChanged() {
    const Transform* outer = std::exchange(changeOrigin_, this);
    MarkSubtreeChanged();
    changeOrigin_ = outer;
}

// The kept flags are cleared before the hook, so a hook that reads world values gets fresh ones.
// Stamps go parent first: from epoch 10, a transform with two leaf children takes 11, then 12 and
// 13. A child's hook must not add or remove entries in the list being looped over here.
void Transform::MarkSubtreeChanged() {
    hasChanged = true;
    placementStamp_ = ++placementEpoch_;
    localToWorldKept_ = false;
    worldToLocalKept_ = false;
    OnPlacementChanged();
    for (Transform* c : children_)
        c->MarkSubtreeChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

void Transform::SetLocalPlacement(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The comparison is exact, with no tolerance: a negated quaternion counts as a change though
    // it is the same rotation, and so does any NaN.
    auto same3 = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    const Quaternion& q = localRotation_;
    if (same3(position, localPosition_) && same3(scale, localScale_) && rotation.x == q.x &&
        rotation.y == q.y && rotation.z == q.z && rotation.w == q.w)
        return;
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    MarkChanged();
}

Vector3 Transform::LocalEulerAngles() const {
    return localRotation_.eulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& e) {
    SetLocalRotation(Quaternion::Euler(e));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (!localToWorldKept_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The parent's matrix stands on the left, so a point passes through the local placement
        // first. The climb stops at the nearest ancestor whose matrix is still kept.
        localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        localToWorldKept_ = true;
    }
    return localToWorld_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    if (!worldToLocalKept_) {
        worldToLocal_ = LocalToWorldMatrix().inverse();
        worldToLocalKept_ = true;
    }
    return worldToLocal_;
}

// Its own rotation and scale play no part: local (1, 0, 0) under an unrotated root at (10, 0, 0)
// with scale 2 gives (12, 0, 0).
Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// A per-axis product that ignores rotations between the levels, so it can differ from the scaling
// in LocalToWorldMatrix when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->LossyScale(), localScale_);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // Rotation multiplies by the parent's rotation again, which cancels the inverse and leaves q.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

Vector3 Transform::EulerAngles() const {
    return Rotation().eulerAngles();
}
void Transform::SetEulerAngles(const Vector3& e) {
    SetRotation(Quaternion::Euler(e));
}
Vector3 Transform::Right() const {
    return Rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3(0, 1, 0);
}
Vector3 Transform::Forward() const {
    return Rotation() * Vector3(0, 0, 1);
}
// Only the direction is given; roll about it comes from taking (0, 1, 0) as up, so any earlier
// roll is lost.
void Transform::SetForward(const Vector3& forward) {
    SetRotation(Quaternion::LookRotation(forward, Vector3(0, 1, 0)));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return LocalToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return WorldToLocalMatrix().MultiplyVector(v);
}

}  // namespace engine
