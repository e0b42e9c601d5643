/*
 * Registers the component types offered under the library name "resources" with the registry.
 */
#include "resources/ResourcesComponents.h"

#include "shell/ClassOffer.h"

void RegisterResourcesComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("resources", registry);
}
