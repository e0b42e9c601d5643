#include "resources/ResourcesComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "resources/pools/PoolCtrl.h"

void RegisterResourcesComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameBase::PoolCtrl>("PoolCtrl");
}
