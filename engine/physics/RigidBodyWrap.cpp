/*
 * Registers the rigid body class and its two enums with the script side, each through a function
 * that takes the Registrar. Members bind straight to C++ fields and methods where the types allow,
 * and the small lambdas adapt the rest.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/physics/PhysicsWraps.h"
#include "engine/physics/RigidBody.h"

namespace engine::lua {

namespace {
// A default argument is not part of a method pointer's type, so the call without a mode needs its
// own overload; it ends up as ForceMode::Force.
constexpr auto kAddForce1 = +[](RigidBody& b, Vector3 f) { b.AddForce(f); };
// Scripts read the bits as a signed number and write them through Mask32.
constexpr auto kConstraints = +[](RigidBody* b) { return static_cast<int32_t>(b->constraints); };
constexpr auto kSetConstraints = +[](RigidBody* b, Mask32 c) { b->constraints = c.bits; };
}  // namespace

// ZarvoEngine.RigidBody: mass, gravity, kinematic, constraints, velocities and forces.
void RigidBodyWrap(Registrar& r) {
    r.BeginClass<RigidBody, Component>("RigidBody");
    r.Function("AddForce", Overloads<kAddForce1, &RigidBody::AddForce>);
    // Goes through SetMass, so a refused value from a script leaves the old mass in place.
    r.Variable("mass", Getter<&RigidBody::Mass>, Setter<&RigidBody::SetMass>);
    r.Variable("useGravity", Getter<&RigidBody::useGravity>, Setter<&RigidBody::useGravity>);
    r.Variable("isKinematic", Getter<&RigidBody::IsKinematic>, Setter<&RigidBody::SetKinematic>);
    r.Variable("constraints", Getter<kConstraints>, Setter<kSetConstraints>);
    r.Variable("velocity", Getter<&RigidBody::velocity>, Setter<&RigidBody::velocity>);
    r.Variable("angularVelocity", Getter<&RigidBody::angularVelocity>, Setter<&RigidBody::angularVelocity>);
    r.EndClass();
}

void ForceModeWrap(Registrar& r) {
    // The numbers have gaps (Acceleration is 5), so each value is passed from the C++ enum rather
    // than counted up.
    r.BeginEnum<ForceMode>("ForceMode");
    r.EnumValue("Force", static_cast<int>(ForceMode::Force));
    r.EnumValue("Acceleration", static_cast<int>(ForceMode::Acceleration));
    r.EnumValue("Impulse", static_cast<int>(ForceMode::Impulse));
    r.EnumValue("VelocityChange", static_cast<int>(ForceMode::VelocityChange));
    r.EndEnum();
}

void BodyConstraintsWrap(Registrar& r) {
    r.BeginEnum<BodyConstraints>("BodyConstraints");
    // A constraint added to the C++ enum reaches scripts only when it is listed here too. The
    // combined names are sums of the single bits: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation
    // 16 + 32 + 64 = 112, FreezeAll 14 + 112 = 126.
    for (auto [name, value] : std::initializer_list<std::pair<const char*, BodyConstraints>>{
             {"None", BodyConstraints::None},
             {"FreezePositionX", BodyConstraints::FreezePositionX},
             {"FreezePositionY", BodyConstraints::FreezePositionY},
             {"FreezePositionZ", BodyConstraints::FreezePositionZ},
             {"FreezeRotationX", BodyConstraints::FreezeRotationX},
             {"FreezeRotationY", BodyConstraints::FreezeRotationY},
             {"FreezeRotationZ", BodyConstraints::FreezeRotationZ},
             {"FreezePosition", BodyConstraints::FreezePosition},
             {"FreezeRotation", BodyConstraints::FreezeRotation},
             {"FreezeAll", BodyConstraints::FreezeAll},
         })
        r.EnumValue(name, static_cast<int>(value));
    r.EndEnum();
}

}  // namespace engine::lua
