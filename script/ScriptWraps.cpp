#include "script/ScriptWraps.h"

#include "engine/lua/LuaClasses.h"
#include "engine/lua/ScriptTypes.h"
#include "script/LuaManager.h"
#include "script/player/GuildData.h"
#include "script/player/LuaActor.h"
#include "script/player/LuaGuild.h"
#include "script/player/LuaPlayer.h"
#include "script/player/PlayerSession.h"
#include "script/player/RoleController.h"
#include "script/ui/LuaBehaviour.h"
#include "script/ui/PanelManager.h"
#include "shell/LuaHelperWraps.h"

namespace script_wraps {

int PushMe(lua_State* L) {
    engine::lua::PushObject(L, &PlayerSession::Instance().Proxy());
    return 1;
}

// The guild proxy whether or not the player has a guild.
int PushMyGuild(lua_State* L) {
    engine::lua::PushObject(L, &GuildData::Instance().Proxy());
    return 1;
}

}  // namespace script_wraps

void AddScriptWraps(engine::lua::ScriptTypeTable& types) {
    using namespace script_wraps;
    types.Add("ClientFramework.LuaManager", LuaManagerWrap);
    types.Add("ClientFramework.LuaBehaviour", LuaBehaviourWrap);
    types.Add("ClientFramework.PanelManager", PanelManagerWrap);
    types.Add("LuaPlayer", LuaPlayerWrap);
    types.Add("LuaGuild", LuaGuildWrap);
    types.Add("LuaActor", LuaActorWrap);
    types.Add("RoleController", RoleControllerWrap);
    LuaHelperScriptAccessors::GetMe = PushMe;
    LuaHelperScriptAccessors::GetMyGuild = PushMyGuild;
}
