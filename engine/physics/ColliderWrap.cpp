#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWraps.h"
#include "engine/physics/SphereCollider.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

// ZarvoEngine.Collider, BoxCollider, SphereCollider.
void ColliderWrap(Registrar& r) {
    r.BeginClass<Collider, Component>("Collider");
    r.Variable("isTrigger", Getter<&Collider::isTrigger>, Setter<&Collider::isTrigger>);
    r.Variable("bounds", Getter<&Collider::WorldBounds>, nullptr);
    r.EndClass();
}

void BoxColliderWrap(Registrar& r) {
    r.BeginClass<BoxCollider, Collider>("BoxCollider");
    r.Variable("center", Getter<&BoxCollider::center>, Setter<&BoxCollider::center>);
    r.Variable("size", Getter<&BoxCollider::size>, Setter<&BoxCollider::size>);
    r.EndClass();
}

void SphereColliderWrap(Registrar& r) {
    r.BeginClass<SphereCollider, Collider>("SphereCollider");
    r.Variable("center", Getter<&SphereCollider::center>, Setter<&SphereCollider::center>);
    r.Variable("radius", Getter<&SphereCollider::radius>, Setter<&SphereCollider::radius>);
    r.EndClass();
}

}  // namespace engine::lua
