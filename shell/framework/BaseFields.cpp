/*
 * Registers Base, Manager and View through one offer, Base first because the other two name it as
 * their base.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/framework/Base.h"

namespace base_fields {

void RegisterBaseComponents(engine::ComponentRegistry& registry) {
    registry.Register<Base>("Base");
    registry.Register<Manager>("Manager").Base("Base");
    registry.Register<View>("View").Base("Base");
}

const shell::ClassOffer kBaseOffer{"shell", nullptr, RegisterBaseComponents};

}  // namespace base_fields
