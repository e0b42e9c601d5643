/*
 * Binds NavAgent and its avoidance enum to Lua through the Registrar. Plain fields get a getter
 * and a setter, state the agent works out for itself gets a null setter, and destination,
 * isStopped and velocity go through the agent's methods, so that an assignment runs its logic
 * instead of just storing a value. Class and enum are each opened by a Begin call and closed by
 * the matching End call, with their members registered in between.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWraps.h"

namespace engine::lua {

namespace {
// An assignment has no result to hand back, so the bool is dropped here; a script that must know
// whether a path was found calls the SetDestination function.
constexpr auto kSetDestinationVar = +[](NavAgent* a, Vector3 p) { a->SetDestination(p); };
}  // namespace

// ZarvoEngine.AI.NavAgent: the walker on the navigation mesh.
void NavAgentWrap(Registrar& r) {
    r.BeginClass<NavAgent, Component>("NavAgent");
    r.Function("SetDestination", Function<&NavAgent::SetDestination>);
    r.Function("ResetPath", Function<&NavAgent::ResetPath>);
    r.Function("Warp", Function<&NavAgent::Warp>);
    r.Variable("speed", Getter<&NavAgent::speed>, Setter<&NavAgent::speed>);
    r.Variable("acceleration", Getter<&NavAgent::acceleration>, Setter<&NavAgent::acceleration>);
    r.Variable("stoppingDistance", Getter<&NavAgent::stoppingDistance>, Setter<&NavAgent::stoppingDistance>);
    r.Variable("angularSpeed", Getter<&NavAgent::angularSpeed>, Setter<&NavAgent::angularSpeed>);
    r.Variable("height", Getter<&NavAgent::height>, Setter<&NavAgent::height>);
    r.Variable("radius", Getter<&NavAgent::radius>, Setter<&NavAgent::radius>);
    // The name is the one templates use for this setting, not the field's own.
    r.Variable("obstacleAvoidanceType", Getter<&NavAgent::obstacleAvoidance>,
               Setter<&NavAgent::obstacleAvoidance>);
    r.Variable("updateRotation", Getter<&NavAgent::updateRotation>, Setter<&NavAgent::updateRotation>);
    r.Variable("areaMask", Getter<&NavAgent::areaMask>, MaskSetter<&NavAgent::areaMask>);
    r.Variable("isOnNavMesh", Getter<&NavAgent::IsOnNavMesh>, nullptr);
    r.Variable("hasPath", Getter<&NavAgent::HasPath>, nullptr);
    r.Variable("remainingDistance", Getter<&NavAgent::RemainingDistance>, nullptr);
    r.Variable("destination", Getter<&NavAgent::Destination>, Setter<kSetDestinationVar>);
    r.Variable("isStopped", Getter<&NavAgent::IsStopped>, Setter<&NavAgent::SetStopped>);
    r.Variable("velocity", Getter<&NavAgent::Velocity>, Setter<&NavAgent::SetVelocity>);
    r.EndClass();
}

void ObstacleAvoidanceWrap(Registrar& r) {
    r.BeginEnum<ObstacleAvoidance>("ObstacleAvoidanceType");
    r.EnumValue("None", static_cast<int>(ObstacleAvoidance::None));
    r.EnumValue("Low", static_cast<int>(ObstacleAvoidance::Low));
    r.EndEnum();
}

}  // namespace engine::lua
