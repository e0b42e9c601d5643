/*
 * Exposes one zone of the server list to Lua, with its fields readable and writable and a function
 * to create a new one. Scripts work on the shared Game objects, so the setter for urls replaces
 * nil with an empty list to keep that pointer non-null.
 */
#include "config/json/ServerListConfig.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using Game = ServerListConfig::Game;

namespace server_list_config_game_wrap {
// A zone always has a list of game addresses: nil gives it an empty one.
constexpr auto kSetUrls = +[](Game* g, std::shared_ptr<ServerListConfig::Texts> urls) {
    g->urls = urls ? std::move(urls) : std::make_shared<ServerListConfig::Texts>();
};
}  // namespace server_list_config_game_wrap

// Registered inside the modules ServerListConfig > ServerList: ServerListConfig.ServerList.Game.
static void ServerListConfigGameWrap(Registrar& r) {
    using namespace server_list_config_game_wrap;
    // No base class is named, as Game is a plain struct.
    r.BeginClass<Game>("Game");
    r.Function("New", Function<&Make<Game>>);
    r.Variable("id", Getter<&Game::id>, Setter<&Game::id>);
    r.Variable("name", Getter<&Game::name>, Setter<&Game::name>);
    r.Variable("state", Getter<&Game::state>, Setter<&Game::state>);
    // The plain setter fits here because a null logins list is a valid state: zones have none when
    // the logins are shared.
    r.Variable("logins", Getter<&Game::logins>, Setter<&Game::logins>);
    r.Variable("urls", Getter<&Game::urls>, Setter<kSetUrls>);
    r.EndClass();
}

namespace {

// The dotted name places the class inside its enclosing modules, while BeginClass gives only the
// last part, "Game".
const shell::ClassOffer kServerListConfigGameOffer{"config", "ServerListConfig.ServerList.Game",
                                                   ServerListConfigGameWrap, nullptr};

}  // namespace
