/*
 * Describes the navigation components to the ComponentRegistry, so that their settings can be read
 * from JSON and written back by name. Values held directly by a component go through Member, while
 * the numbers inside a surface's NavBuildSettings go through Setting, which supplies the reader
 * and writer itself.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSource.h"
#include "engine/world/ComponentFields.h"

namespace engine {

namespace {
// A build setting of the surface, read and written as a plain number.
ComponentField Setting(std::string name, float NavBuildSettings::*member) {
    // A member pointer of NavMeshSurface cannot name a float inside its nested settings, so the
    // lambdas keep a copy of a pointer into NavBuildSettings and apply it there. The static_cast
    // is unchecked, so the result may be registered for NavMeshSurface only.
    return {std::move(name),
            [member](Component& c, const nlohmann::json& j) {
                fields::Read(j, static_cast<NavMeshSurface&>(c).settings.*member);
            },
            [member](const Component& c) {
                return fields::Write(static_cast<const NavMeshSurface&>(c).settings.*member);
            },
            {},
            {}};
}
}  // namespace

void RegisterNavComponents(ComponentRegistry& registry) {
    using fields::Member;
    registry.Register<NavAgent>("NavAgent")
        .Field(Member("speed", &NavAgent::speed))
        .Field(Member("acceleration", &NavAgent::acceleration))
        .Field(Member("stoppingDistance", &NavAgent::stoppingDistance))
        .Field(Member("angularSpeed", &NavAgent::angularSpeed))
        .Field(Member("height", &NavAgent::height))
        .Field(Member("radius", &NavAgent::radius))
        .Field(Member("obstacleAvoidanceType", &NavAgent::obstacleAvoidance))
        .Field(Member("updateRotation", &NavAgent::updateRotation))
        .Field(Member("areaMask", &NavAgent::areaMask));
    // Loading a surface reads navMesh but none of the build settings, so changing those leaves a
    // loaded mesh as it is.
    registry.Register<NavMeshSurface>("NavMeshSurface")
        .Field(Member("navMesh", &NavMeshSurface::navMesh))
        .Field(Setting("agentRadius", &NavBuildSettings::agentRadius))
        .Field(Setting("agentHeight", &NavBuildSettings::agentHeight))
        .Field(Setting("maxClimb", &NavBuildSettings::maxClimb))
        .Field(Setting("maxSlope", &NavBuildSettings::maxSlope))
        .Field(Setting("cellSize", &NavBuildSettings::cellSize))
        .Field(Setting("cellHeight", &NavBuildSettings::cellHeight));
    registry.Register<NavSource>("NavSource")
        .Field(Member("center", &NavSource::center))
        .Field(Member("size", &NavSource::size))
        .Field(Member("area", &NavSource::area));
}

}  // namespace engine
