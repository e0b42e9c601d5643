/*
 * Adds the script library's offered class wraps to the type table and supplies the shell's Lua
 * helpers with accessors for the player and guild proxies.
 */
#include "script/ScriptWraps.h"

#include "engine/lua/LuaClasses.h"
#include "script/player/GuildData.h"
#include "script/player/LuaGuild.h"
#include "script/player/LuaPlayer.h"
#include "script/player/PlayerSession.h"
#include "shell/ClassOffer.h"
#include "shell/LuaHelperWraps.h"

namespace script_wraps {

// The proxy is looked up on each call; the returned 1 tells Lua that one value was pushed.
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
    shell::AddOfferedWraps("script", types);
    // These are static function pointers shared by the process, so a later assignment replaces the
    // accessor for every Lua state.
    LuaHelperScriptAccessors::GetMe = PushMe;
    LuaHelperScriptAccessors::GetMyGuild = PushMyGuild;
}
