#include "resources/ResourcesComponents.h"

#include "engine/world/ComponentRegistry.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/bundles/BundleLoadManager.h"
#include "resources/facade/ResourceManager.h"
#include "resources/files/FriendChatTools.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PooledActorCtrl.h"
#include "resources/update/ResourceUpdateModule.h"

void RegisterResourcesComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameBase::PoolCtrl>("PoolCtrl");
    registry.Register<PooledActorCtrl>("PooledActorCtrl").Base("PoolCtrl");
    registry.Register<ClientFramework::ResourceManager>("ResourceManager");
    registry.Register<ResourceUpdateModule>("ResourceUpdateModule");
    registry.Register<AssetBundleModule>("AssetBundleModule");
    registry.Register<BundleLoadManager>("BundleLoadManager");
    registry.Register<FriendChatTools>("FriendChatTools");
}
