#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void ColliderWrap(Registrar& r);
void BoxColliderWrap(Registrar& r);
void SphereColliderWrap(Registrar& r);
void RaycastHitWrap(Registrar& r);
void PhysicsWrap(Registrar& r);
// The delegate constructor System.Action_ZarvoEngine_RaycastHits (a callback taking a hit array).
void RaycastHitsActionWrap(Registrar& r);

}  // namespace engine::lua
