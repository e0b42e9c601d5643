/*
 * Registers every component type offered under the name "scenes" in the given registry.
 */
#include "scenes/ScenesComponents.h"

#include "shell/ClassOffer.h"

void RegisterScenesComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("scenes", registry);
}
