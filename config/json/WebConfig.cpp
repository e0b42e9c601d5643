/*
 * Loads the web configuration into a shared instance and passes its settings on to the language
 * manager and the loading screen. _Parse fills a new object, not the one it is called on, and
 * publishes it once the fields are read; the hand-over follows. GetPayCallbackUrl searches the
 * channels of its object and caches the address there, so a newly loaded instance starts with an
 * empty cache.
 */
#include "config/json/WebConfig.h"

#include "config/localisation/LanguageMgr.h"
#include "engine/base/StaticState.h"

#include <stdexcept>

#include "config/ConfigPorts.h"
#include "config/json/Client.h"
#include "config/tables/JsonFields.h"
#include "engine/base/Log.h"
#include "shell/Port.h"

std::shared_ptr<WebConfig> WebConfig::Instance() {
    // A caller that comes before the first load gets the initial values, and the same object is
    // returned until a load or ClearInstance replaces it.
    if (!_instance) {
        engine::Log::Warning("[WebConfig]not initialize");
        _instance = std::make_shared<WebConfig>();
    }
    return _instance;
}

void WebConfig::_Parse(Kind kind, const ConfigJson* document) {
    if (kind != Kind::Object || !document) {
        // A document of the wrong kind also drops the current instance, so the next Instance()
        // call returns initial values instead of the earlier settings.
        _instance.reset();
        throw std::runtime_error("[WebConfig]the document is not a web configuration");
    }
    // Reading into a local object means that a field reader that throws leaves the earlier
    // instance in place.
    auto config = std::make_shared<WebConfig>();
    const ConfigJson& d = *document;
    JsonFields::Read(d, "battle_error_upload_ip", config->battle_error_upload_ip);
    JsonFields::Read(d, "battle_replay_ip", config->battle_replay_ip);
    JsonFields::Read(d, "config_type", config->config_type);
    // There are three cases: a missing key keeps the default settings, null removes them and makes
    // the load fail further down, and an object overwrites the members it contains. The
    // dereferences below rely on the field starting out with a value.
    if (const ConfigJson* value = JsonFields::Find(d, "res_update_config")) {
        if (value->is_null()) {
            config->res_update_config.reset();
        } else {
            const ConfigJson& r = JsonFields::AsObject(*value, "res_update_config");
            JsonFields::Read(r, "show_image_type", config->res_update_config->show_image_type);
            JsonFields::Read(r, "show_btn_type", config->res_update_config->show_btn_type);
            JsonFields::Read(r, "show_btn_url1", config->res_update_config->show_btn_url1);
            JsonFields::Read(r, "show_btn_url2", config->res_update_config->show_btn_url2);
        }
    }
    if (const ConfigJson* value = JsonFields::Find(d, "channels"); value && !value->is_null()) {
        // An empty array therefore gives a list with no channels, while a missing key or null
        // leaves channels without a value.
        config->channels.emplace();
        for (const ConfigJson& element : JsonFields::AsArray(*value, "channels")) {
            const ConfigJson& c = JsonFields::AsObject(element, "channels");
            Channel channel;
            JsonFields::Read(c, "sdk_id", channel.sdk_id);
            JsonFields::Read(c, "channel_id", channel.channel_id);
            JsonFields::Read(c, "pay_callback_url", channel.pay_callback_url);
            config->channels->push_back(std::move(channel));
        }
    }
    if (const ConfigJson* value = JsonFields::Find(d, "languages"); value && !value->is_null()) {
        config->languages = JsonFields::ToStrings(*value, "languages");
    }
    JsonFields::Read(d, "download_ab_v2", config->download_ab_v2);

    // Published before the calls below, so code they reach that asks for Instance() sees the new
    // settings.
    _instance = config;
    if (config->languages) LanguageMgr::Instance().SetSupport(*config->languages, false);
    // A res_update_config of null fails the load here, after the instance has been replaced.
    if (!config->res_update_config) throw std::runtime_error("[WebConfig]res_update_config is null");
    const ResUpdateConfig& screen = *config->res_update_config;
    // The screen is told only when the flag is set; a load with it unset makes no call and so does
    // not undo an earlier one.
    if (screen.show_image_type) {
        shell::Port<LoadingScreenPort>::Get().SetLoadingImageState(screen.show_btn_type, screen.show_btn_url1,
                                                                   screen.show_btn_url2, 4);
    }
}

std::optional<std::string> WebConfig::GetPayCallbackUrl() {
    // The test is for a value, not for a non-empty text, so a cached empty address also ends the
    // search here.
    if (cachedPayUrl) return cachedPayUrl;
    const int32_t candidates[] = {Client::BaseChannel(), Client::Channel()};
    const int32_t sdk = Client::sdkid();
    for (int i = 0; i < 2; ++i) {
        // When both channel numbers are equal, a second pass would only repeat the first.
        if (i == 1 && candidates[1] == candidates[0]) break;
        if (channels) {
            for (const Channel& channel : *channels) {
                if (channel.channel_id == candidates[i] && channel.sdk_id == sdk) {
                    // The first entry matching both numbers decides for this candidate, even if
                    // its address is empty or absent; later duplicates are not looked at.
                    cachedPayUrl = channel.pay_callback_url;
                    break;
                }
            }
        }
        // An empty or absent address lets the second candidate try. If the base channel gives ""
        // and the other channel has an entry with an address, that address replaces it; if the
        // other has no entry, "" remains and is cached.
        if (cachedPayUrl && !cachedPayUrl->empty()) break;
    }
    return cachedPayUrl;
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kWebConfigRegistered =
    engine::StaticState::Register("WebConfig", [] { WebConfig::ClearInstance(); });
}  // namespace
