#pragma once

// The script registrations of this folder's classes; the composition layer names and places them.
namespace engine::lua {

class Registrar;
void ColliderWrap(Registrar& r);
void BoxColliderWrap(Registrar& r);
void SphereColliderWrap(Registrar& r);
void CapsuleColliderWrap(Registrar& r);
void Collider2DWrap(Registrar& r);
void BoxCollider2DWrap(Registrar& r);
void CircleCollider2DWrap(Registrar& r);
void RigidBodyWrap(Registrar& r);
void ForceModeWrap(Registrar& r);
void BodyConstraintsWrap(Registrar& r);
void RaycastHitWrap(Registrar& r);
void RaycastHit2DWrap(Registrar& r);
void PhysicsWrap(Registrar& r);
void Physics2DWrap(Registrar& r);
// The delegate constructor System.Action_ZarvoEngine_RaycastHits (a callback taking a hit array).
void RaycastHitsActionWrap(Registrar& r);

}  // namespace engine::lua
