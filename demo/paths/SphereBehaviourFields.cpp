/*
 * Offers SphereBehaviour under "demo" with a callback that registers it by name and exposes no
 * fields.
 */
#include "demo/paths/SphereBehaviour.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace sphere_behaviour_fields {

void RegisterSphereBehaviourComponents(engine::ComponentRegistry& registry) {
    registry.Register<SphereBehaviour>("SphereBehaviour");
}

const shell::ClassOffer kSphereBehaviourOffer{"demo", nullptr, RegisterSphereBehaviourComponents};

}  // namespace sphere_behaviour_fields
