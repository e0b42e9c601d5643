#include "resources/ResourcesWraps.h"

#include "engine/lua/DelegateOffer.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/SceneObject.h"
#include "resources/facade/ResourceManager.h"
#include "resources/files/FileCacheManager.h"
#include "resources/files/FriendChatTools.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PoolRootType.h"

using namespace engine::lua;

void AddResourcesWraps(ScriptTypeTable& types) {
    // The local file caches (resources/files).
    types.Add("FriendChatTools", FriendChatToolsWrap);
    types.Add("FileCacheManager", FileCacheManagerWrap);
    types.Add("PoolRootType", PoolRootTypeWrap);
    // The resource facade (resources/facade).
    types.Add("ClientFramework.ResourceManager", ResourceManagerWrap);
    // The object pools (resources/pools); their delegate constructors are also reached through the
    // modules of the classes' names.
    types.Add("GameBase.PoolCtrl", PoolCtrlWrap);
    types.Add("GameBase.GameObjectPool", GameObjectPoolWrap);
    OfferDelegateCtor<bool(engine::SceneObject*)>(types, "GameBase.PoolCtrl", "ReleaseFunc");
    OfferDelegateCtor<void(engine::SceneObject*)>(types, "GameBase.GameObjectPool", "Excute");
}
