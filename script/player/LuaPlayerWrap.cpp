/*
 * Binds LuaPlayer to the scripts: functions for changes, lookups and messages, and variables for
 * the base fields. The proxy is also wrapped here as a script argument, which PlayerSession uses
 * for its login, logout and release calls.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "script/player/LuaGuild.h"
#include "script/player/LuaPlayer.h"
#include "script/player/PlayerSession.h"
#include "script/player/PlayerWraps.h"
#include "script/player/ScriptProxies.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace lua_player_wrap {
// The second argument of the older two-argument form is not used.
constexpr auto kCallServerScriptWithNumber =
    +[](LuaPlayer& player, std::string bytes, double) { player.CallServerScript(bytes); };
}  // namespace lua_player_wrap

// Holds the proxy by bare pointer, so the value must not outlive the player record that owns it.
shell::ScriptValue ProxyScriptValue(LuaPlayer& proxy) {
    using namespace lua_player_wrap;
    return PlainScriptValue(proxy);
}

static void LuaPlayerWrap(Registrar& r) {
    using namespace lua_player_wrap;
    r.BeginClass<LuaPlayer>("LuaPlayer");
    r.Function("SetRole", Function<&LuaPlayer::SetRole>);
    r.Function("SetNickName", Function<&LuaPlayer::SetNickName>);
    r.Function("SetGuildId", Function<&LuaPlayer::SetGuildId>);
    r.Function("SetAutoGraph", Function<&LuaPlayer::SetAutoGraph>);
    r.Function("GetVar", Function<&LuaPlayer::GetVar>);
    r.Function("GetValue", Function<&LuaPlayer::GetValue>);
    r.Function("GetMyGuild", Function<&LuaPlayer::GetMyGuild>);
    // One script name serves both forms: the bytes alone, or the bytes with a number that is
    // dropped. Both end in the same send.
    r.Function("CallServerScript", Overloads<&LuaPlayer::CallServerScript, kCallServerScriptWithNumber>);
    // A proxy made this way only points at the session it is given, but it shares the one guild
    // proxy with all others.
    r.Function("New", Function<&Make<LuaPlayer, PlayerSession*>>);
    // These variables have no setter. Scripts change Role, NickName, GuildId and AutoGraph through
    // the Set functions above; Id has none, since it comes from the server's message or from the
    // role controller.
    r.Variable("Id", Getter<&LuaPlayer::Id>, nullptr);
    r.Variable("Role", Getter<&LuaPlayer::Role>, nullptr);
    r.Variable("NickName", Getter<&LuaPlayer::NickName>, nullptr);
    r.Variable("GuildId", Getter<&LuaPlayer::GuildId>, nullptr);
    r.Variable("AutoGraph", Getter<&LuaPlayer::AutoGraph>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kLuaPlayerOffer{"script", "LuaPlayer", LuaPlayerWrap, nullptr};

}  // namespace
