/*
 * Binds LuaGuild's methods to script names and lets native code pass the guild proxy as a script
 * argument. ClearTables is left out, so scripts can empty the tables only by LuaPlayer's
 * SetGuildId with 0.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "script/player/GuildData.h"
#include "script/player/LuaGuild.h"
#include "script/player/PlayerWraps.h"
#include "script/player/ScriptProxies.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

// The value holds a bare pointer, so the proxy must outlive it; the single guild record owns the
// proxy.
shell::ScriptValue ProxyScriptValue(LuaGuild& proxy) {
    return PlainScriptValue(proxy);
}

static void LuaGuildWrap(Registrar& r) {
    r.BeginClass<LuaGuild>("LuaGuild");
    r.Function("SetName", Function<&LuaGuild::SetName>);
    r.Function("SetDeclaration", Function<&LuaGuild::SetDeclaration>);
    r.Function("SetJoinLvlLimit", Function<&LuaGuild::SetJoinLvlLimit>);
    r.Function("GetJionLvlLimit", Function<&LuaGuild::GetJionLvlLimit>);
    r.Function("GetVar", Function<&LuaGuild::GetVar>);
    r.Function("GetValue", Function<&LuaGuild::GetValue>);
    r.Function("New", Function<&Make<LuaGuild, GuildData*>>);
    r.Variable("Id", Getter<&LuaGuild::Id>, nullptr);
    r.Variable("Name", Getter<&LuaGuild::Name>, nullptr);
    // Registered as a variable despite its name: scripts read it as a field, while SetDeclaration
    // is a function to call.
    r.Variable("GetDeclaration", Getter<&LuaGuild::GetDeclaration>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kLuaGuildOffer{"script", "LuaGuild", LuaGuildWrap, nullptr};

}  // namespace
