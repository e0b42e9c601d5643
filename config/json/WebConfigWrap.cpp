/*
 * Exposes the web configuration record to Lua as the class WebConfig. Plain members are bound
 * directly, while the optional nested record and the optional channel list go through four small
 * adapters that translate between std::optional values in C++ and shared pointers or an optional
 * list on the script side. Both directions copy, so a change to a fetched record takes effect only
 * once the script assigns it back through the property.
 */
#include "config/json/WebConfig.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace web_config_wrap {
using ResUpdateConfig = WebConfig::ResUpdateConfig;
using Channels = std::vector<std::shared_ptr<WebConfig::Channel>>;

// The nested records have no script members; scripts hold copies of them and may hand them back.
constexpr auto kGetResUpdateConfig = +[](WebConfig* c) {
    return c->res_update_config ? std::make_shared<ResUpdateConfig>(*c->res_update_config) : nullptr;
};
// The unary plus turns the captureless lambda into a plain function pointer, which can serve as
// the template argument of Setter further down.
constexpr auto kSetResUpdateConfig = +[](WebConfig* c, std::shared_ptr<ResUpdateConfig> v) {
    c->res_update_config = v ? std::optional<ResUpdateConfig>(*v) : std::nullopt;
};
constexpr auto kGetChannels = +[](WebConfig* c) {
    std::optional<Channels> out;
    if (!c->channels) return out;
    // Zero channels give an engaged but empty list, which stays distinct from channels that are
    // unset.
    out.emplace();
    for (const auto& ch : *c->channels)
        out->push_back(std::make_shared<WebConfig::Channel>(ch));
    return out;
};
constexpr auto kSetChannels = +[](WebConfig* c, std::optional<Channels> v) {
    if (!v) {
        c->channels.reset();
        return;
    }
    // Null entries are dropped, so {a, null, b} stores two channels, and a list of nulls alone
    // stores an empty list instead of unsetting the member.
    std::vector<WebConfig::Channel> channels;
    for (const auto& ch : *v)
        if (ch) channels.push_back(*ch);
    c->channels = std::move(channels);
};
}  // namespace web_config_wrap

static void WebConfigWrap(Registrar& r) {
    using namespace web_config_wrap;
    r.BeginClass<WebConfig, JsonConfigBase>("WebConfig");
    r.Function("GetPayCallbackUrl", Function<&WebConfig::GetPayCallbackUrl>);
    r.Function("New", Function<&Make<WebConfig>>);
    r.Variable("battle_error_upload_ip", Getter<&WebConfig::battle_error_upload_ip>,
               Setter<&WebConfig::battle_error_upload_ip>);
    r.Variable("battle_replay_ip", Getter<&WebConfig::battle_replay_ip>,
               Setter<&WebConfig::battle_replay_ip>);
    r.Variable("config_type", Getter<&WebConfig::config_type>, Setter<&WebConfig::config_type>);
    r.Variable("res_update_config", Getter<kGetResUpdateConfig>, Setter<kSetResUpdateConfig>);
    r.Variable("channels", Getter<kGetChannels>, Setter<kSetChannels>);
    r.Variable("languages", Getter<&WebConfig::languages>, Setter<&WebConfig::languages>);
    r.Variable("download_ab_v2", Getter<&WebConfig::download_ab_v2>, Setter<&WebConfig::download_ab_v2>);
    r.Variable("jsonFile", Getter<&WebConfig::jsonFile>, Setter<&WebConfig::jsonFile>);
    r.Variable("Instance", Getter<&WebConfig::Instance>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kWebConfigOffer{"config", "WebConfig", WebConfigWrap, nullptr};

}  // namespace
