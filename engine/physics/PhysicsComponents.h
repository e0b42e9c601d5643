#pragma once

namespace engine {

class ComponentRegistry;

// Registers the physics components by name with their template settings: "Collider" (the base of
// the 3D colliders), "BoxCollider", "SphereCollider", "CapsuleCollider", "Collider2D",
// "BoxCollider2D", "CircleCollider2D", "RigidBody".
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
