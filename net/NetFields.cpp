/*
 * Offers the Net component to the "net" library through a constant holding its registering
 * function.
 */
#include "engine/world/ComponentRegistry.h"
#include "net/Net.h"
#include "shell/ClassOffer.h"

namespace net_fields {

void RegisterNetObjectComponents(engine::ComponentRegistry& registry) {
    registry.Register<Net>("Net");
}

const shell::ClassOffer kNetOffer{"net", nullptr, RegisterNetObjectComponents};

}  // namespace net_fields
