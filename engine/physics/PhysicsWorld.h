#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/world/ComponentList.h"

namespace engine {

class Collider;
class Collider2D;
class RigidBody;
class Runtime;

// The physics state of one runtime (engine::RuntimeService: made on first use, gone with the
// runtime). Colliders that are enabled on active objects are collision objects of a Bullet
// collision world; 2D colliders are leaves of a Bullet bounding-volume tree of their own. World
// placements are copied into the library lazily: before a query or a step, the colliders whose
// transform (or an ancestor's) changed since the last copy, or whose shape settings changed, are
// brought up to date; nothing is copied while nothing moved.
//
// Each fixed step (after the fixed-step hooks) the world integrates the enabled bodies (kept under
// engine::ComponentList's rules) and then evaluates the triggers (see Step).
class PhysicsWorld {
  public:
    // Fixed-step hook order of the physics step (after the step's own hooks).
    static constexpr int kStepOrder = 0;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    void Install(Runtime& runtime, const std::shared_ptr<PhysicsWorld>& self);

    static PhysicsWorld& Current();
    static PhysicsWorld* Find();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    // A collider's trigger flag or its attached body changed: its pairs are formed anew.
    void Refilter(Collider& collider);
    // Every collider below the object (a body came or went there).
    void RefilterBelow(const class SceneObject& object);

    // The colliders whose world boxes the segment from `from` to `to` crosses (Bullet's broad
    // phase), brought up to date first; unordered.
    void Candidates(const Vector3& from, const Vector3& to, std::vector<Collider*>& out);
    void Candidates2D(const Vector3& from, const Vector3& to, std::vector<Collider2D*>& out);
    // The box around every collider in the world (empty: none).
    bool WorldBox(Vector3& min, Vector3& max);

    size_t ColliderCount() const;
    size_t BodyCount() const { return bodies_.Size(); }

    // One physics step of dt seconds: bodies (not kinematic) take gravity, their pending forces
    // and impulses (semi-implicit Euler), and move their objects; then the pairs of a trigger and
    // another collider, at least one of them moved by a body, that overlap are compared with the
    // last step's: enter for new ones, stay for lasting ones, exit for ended ones, each delivered
    // to both sides in collider creation order.
    void Step(float dt);

    Vector3 gravity{0.0f, -9.81f, 0.0f};

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ComponentList<RigidBody> bodies_;
    int hook_ = 0;
};

}  // namespace engine
