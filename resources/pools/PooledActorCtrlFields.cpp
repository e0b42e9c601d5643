/*
 * Registers the pooled actor controller as a component based on PoolCtrl, through a class offer
 * that passes null in its second place.
 */
#include "engine/world/ComponentRegistry.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/ClassOffer.h"

namespace pooled_actor_ctrl_fields {

void RegisterPooledActorCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<PooledActorCtrl>("PooledActorCtrl").Base("PoolCtrl");
}

const shell::ClassOffer kPooledActorCtrlOffer{"resources", nullptr, RegisterPooledActorCtrlComponents};

}  // namespace pooled_actor_ctrl_fields
