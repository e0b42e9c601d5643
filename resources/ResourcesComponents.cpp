#include "resources/ResourcesComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/pools/PooledActorCtrl.h"
#include "resources/update/ResourceUpdateModule.h"
#include "shell/ClassOffer.h"

void RegisterResourcesComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("resources", registry);
    registry.Register<PooledActorCtrl>("PooledActorCtrl").Base("PoolCtrl");
    registry.Register<ResourceUpdateModule>("ResourceUpdateModule");
    registry.Register<AssetBundleModule>("AssetBundleModule");
    registry.Register<BundleLoadManager>("BundleLoadManager");
}
