#include "resources/ResourcesWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "resources/files/FileCacheManager.h"
#include "resources/files/FriendChatTools.h"

void AddResourcesWraps(engine::lua::ScriptTypeTable& types) {
    // The local file caches (resources/files).
    types.Add("FriendChatTools", FriendChatToolsWrap);
    types.Add("FileCacheManager", FileCacheManagerWrap);
}
