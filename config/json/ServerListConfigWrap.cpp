/*
 * Exposes the server list configuration to Lua, along with the list type that holds its zones.
 * Scripts reach the native object through Instance and get the zones and login addresses as shared
 * pointers. Two offers are made, one for each wrap function.
 */
#include "config/json/ServerListConfig.h"
#include "engine/lua/LuaList.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace server_list_config_wrap {
// The zones and lists themselves, shared with the configuration: a script's changes reach it, and
// a reload leaves what a script still holds intact.
constexpr auto kInstance = +[]() { return &ServerListConfig::Instance(); };
}  // namespace server_list_config_wrap

static void ServerListConfigWrap(Registrar& r) {
    using namespace server_list_config_wrap;
    r.BeginClass<ServerListConfig, JsonConfigBase>("ServerListConfig");
    // The getter returns the shared pointer held by the configuration, so after a reload a script
    // must call it again to see the new zones.
    r.Function("GetServerList", Function<&ServerListConfig::GetServerList>);
    r.Function("GetServerConfig", Function<&ServerListConfig::GetServerConfig>);
    r.Function("GetLoginUrls", Function<&ServerListConfig::GetLoginUrls>);
    // Makes a separate object with an empty list; filling it does not affect the one behind
    // Instance.
    r.Function("New", Function<&Make<ServerListConfig>>);
    r.Variable("IsOriginLoginMode", Getter<&ServerListConfig::IsOriginLoginMode>,
               Setter<&ServerListConfig::IsOriginLoginMode>);
    // No setter is given, since the instance is a static object that cannot be exchanged. Its
    // address stays valid until the program ends.
    r.Variable("Instance", Getter<kInstance>, nullptr);
    r.EndClass();
}

// System.Collections.Generic.List_ServerListConfig_ServerList_Game.
static void ServerListConfigGameListWrap(Registrar& r) {
    using namespace server_list_config_wrap;
    // The elements are shared pointers, so an item taken from the list is the zone itself and not
    // a copy.
    ListWrap<std::shared_ptr<ServerListConfig::Game>>(r, "List_ServerListConfig_ServerList_Game");
}

namespace {

const shell::ClassOffer kServerListConfigOffer{"config", "ServerListConfig", ServerListConfigWrap, nullptr};
const shell::ClassOffer kServerListConfigGameListOffer{
    "config", "System.Collections.Generic.List_ServerListConfig_ServerList_Game",
    ServerListConfigGameListWrap, nullptr};

}  // namespace
