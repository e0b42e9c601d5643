/*
 * Exposes the chat file helpers to Lua and makes the class known to the engine. The wrap function
 * binds the static methods under their script names, the registration function enters the class in
 * the component registry, and one offer object hands both to the shell.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "resources/files/FriendChatTools.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

static void FriendChatToolsWrap(Registrar& r) {
    r.BeginClass<FriendChatTools, engine::Component>("FriendChatTools");
    // The quoted names are what scripts call. A renamed C++ method keeps existing scripts working
    // as long as its string stays the same.
    r.Function("GetChatFileName", Function<&FriendChatTools::GetChatFileName>);
    r.Function("GetListFileName", Function<&FriendChatTools::GetListFileName>);
    r.Function("DeleteFolderByName", Function<&FriendChatTools::DeleteFolderByName>);
    r.Function("GetAllChatFolder", Function<&FriendChatTools::GetAllChatFolder>);
    r.Function("ReadChatHistory", Function<&FriendChatTools::ReadChatHistory>);
    r.Function("WriteChatHistory", Function<&FriendChatTools::WriteChatHistory>);
    r.Function("DeleteAllChilds", Function<&FriendChatTools::DeleteAllChilds>);
    r.Function("GetGmFilePath", Function<&FriendChatTools::GetGmFilePath>);
    // Bound as a variable, so scripts read it without a call; the null in the setter's place
    // leaves it read-only.
    r.Variable("IsEditor", Getter<&FriendChatTools::IsEditor>, nullptr);
    r.EndClass();
}

namespace {

void RegisterFriendChatToolsComponents(engine::ComponentRegistry& registry) {
    registry.Register<FriendChatTools>("FriendChatTools");
}

const shell::ClassOffer kFriendChatToolsOffer{"resources", "FriendChatTools", FriendChatToolsWrap,
                                              RegisterFriendChatToolsComponents};

}  // namespace
