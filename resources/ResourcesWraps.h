#pragma once
namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the resource classes.
void AddResourcesWraps(engine::lua::ScriptTypeTable& types);

// Each class's registration routine, defined in the file named beside it.
void ResourceManagerWrap(engine::lua::Registrar& r);   // resources/facade/ResourceManagerWrap.cpp
void FileCacheManagerWrap(engine::lua::Registrar& r);  // resources/files/FileCacheManagerWrap.cpp
void FriendChatToolsWrap(engine::lua::Registrar& r);   // resources/files/FriendChatToolsWrap.cpp
void GameObjectPoolWrap(engine::lua::Registrar& r);    // resources/pools/GameObjectPoolWrap.cpp
void PoolCtrlWrap(engine::lua::Registrar& r);          // resources/pools/PoolCtrlWrap.cpp
void PoolRootTypeWrap(engine::lua::Registrar& r);      // resources/pools/PoolRootTypeWrap.cpp
