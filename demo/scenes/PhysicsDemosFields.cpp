/*
 * Registers the physics demo components by name and offers them together under "demo". Body, World
 * and Rotate have no fields; Body finds its rigid body itself at start.
 */
#include "demo/scenes/PhysicsDemos.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"

namespace physics_demos_fields {

void RegisterPhysicsDemosComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<Body>("Body");
    // A handle to another object goes through Ref, plain values through Field; CameraRotate does
    // the same for its target.
    registry.Register<Spawner>("Spawner")
        .Ref("obj", &Spawner::obj)
        .Field(Member("spawnRate", &Spawner::spawnRate))
        .Field(Member("forceMultiplier", &Spawner::forceMultiplier));
    registry.Register<StartForce>("StartForce").Field(Member("force", &StartForce::force));
    registry.Register<World>("World");
    registry.Register<Rotate>("Rotate");
    registry.Register<CameraRotate>("CameraRotate")
        .Ref("target", &CameraRotate::target)
        .Field(Member("speedMod", &CameraRotate::speedMod));
}

const shell::ClassOffer kPhysicsDemosOffer{"demo", nullptr, RegisterPhysicsDemosComponents};

}  // namespace physics_demos_fields
