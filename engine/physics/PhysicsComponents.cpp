/*
 * Describes to the component registry which settings of the physics components can be set by name.
 * Each entry pairs a name with either a getter and setter (Property) or a plain data member
 * (Member), and a shape names its base by string so that shared settings are declared once. A
 * setting whose change must reach the physics world has to be a Property, since a Member write
 * bypasses the setter.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/ComponentFields.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    using fields::Member;
    using fields::Property;
    registry.Register<Collider>("Collider")
        .Field(Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger));
    registry.Register<BoxCollider>("BoxCollider")
        .Base("Collider")
        .Field(Property("center", &BoxCollider::Center, &BoxCollider::SetCenter))
        .Field(Property("size", &BoxCollider::Size, &BoxCollider::SetSize));
    registry.Register<SphereCollider>("SphereCollider")
        .Base("Collider")
        .Field(Property("center", &SphereCollider::Center, &SphereCollider::SetCenter))
        .Field(Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius));
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Base("Collider")
        .Field(Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter))
        .Field(Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius))
        .Field(Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight))
        .Field(Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection));
    // Collider2D has pure virtual methods and cannot be created itself; its entry carries the
    // settings that the two 2D shapes take over through Base. Its offset is a Property because
    // SetOffset marks the shape as changed, while isTrigger is read directly by each query.
    registry.Register<Collider2D>("Collider2D")
        .Field(Member("isTrigger", &Collider2D::isTrigger))
        .Field(Property("offset", &Collider2D::Offset, &Collider2D::SetOffset));
    registry.Register<BoxCollider2D>("BoxCollider2D")
        .Base("Collider2D")
        .Field(Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize));
    registry.Register<CircleCollider2D>("CircleCollider2D")
        .Base("Collider2D")
        .Field(Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius));
    // RigidBody names no base. Velocities, useGravity and constraints are plain members, whereas
    // mass and isKinematic go through their setters.
    registry.Register<RigidBody>("RigidBody")
        .Field(Property("mass", &RigidBody::Mass, &RigidBody::SetMass))
        .Field(Member("useGravity", &RigidBody::useGravity))
        .Field(Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic))
        .Field(Member("constraints", &RigidBody::constraints))
        .Field(Member("velocity", &RigidBody::velocity))
        .Field(Member("angularVelocity", &RigidBody::angularVelocity));
}

}  // namespace engine
