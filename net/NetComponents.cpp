/*
 * Registers the component types offered under the library name "net".
 */
#include "net/NetComponents.h"

#include "shell/ClassOffer.h"

void RegisterNetComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("net", registry);
}
