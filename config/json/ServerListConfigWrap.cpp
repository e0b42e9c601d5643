#include "config/json/ServerListConfig.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

using namespace engine::lua;

namespace {
using Game = ServerListConfig::Game;

// Scripts get copies of the zones: a reload replaces the list, so references into it would dangle.
constexpr auto kGetServerList = +[](ServerListConfig& c) {
    std::vector<std::shared_ptr<Game>> out;
    for (const auto& g : c.GetServerList())
        out.push_back(std::make_shared<Game>(g));
    return out;
};
constexpr auto kGetServerConfig = +[](ServerListConfig& c, int32_t id) {
    const Game* g = c.GetServerConfig(id);
    return g ? std::make_shared<Game>(*g) : nullptr;
};
constexpr auto kInstance = +[]() { return &ServerListConfig::Instance(); };
}  // namespace

void ServerListConfigWrap(Registrar& r) {
    r.BeginClass<ServerListConfig, JsonConfigBase>("ServerListConfig");
    r.Function("GetServerList", Function<kGetServerList>);
    r.Function("GetServerConfig", Function<kGetServerConfig>);
    r.Function("GetLoginUrls", Function<&ServerListConfig::GetLoginUrls>);
    r.Function("New", Function<&Make<ServerListConfig>>);
    r.Variable("IsOriginLoginMode", Getter<&ServerListConfig::IsOriginLoginMode>,
               Setter<&ServerListConfig::IsOriginLoginMode>);
    r.Variable("Instance", Getter<kInstance>, nullptr);
    r.EndClass();
}
