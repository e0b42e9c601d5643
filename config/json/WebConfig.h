#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/json/JsonConfigBase.h"

// The per-channel-group settings of "web_config.json": the configuration variant of the asset
// bundles, the offered languages, upload and replay addresses, pay callback addresses per SDK and
// channel, the options of the resource-update screen and the switch between the two bundle-file
// checks. A load replaces the shared instance as a whole.
class WebConfig : public JsonConfigBase {
  public:
    struct ResUpdateConfig {
        bool show_image_type = false;
        int32_t show_btn_type = 0;
        std::string show_btn_url1;
        std::string show_btn_url2;
    };
    struct Channel {
        int32_t sdk_id = 0;
        int32_t channel_id = 0;
        std::optional<std::string> pay_callback_url;
    };

    std::optional<std::string> battle_error_upload_ip;
    std::optional<std::string> battle_replay_ip;
    std::string config_type = "main";
    std::optional<ResUpdateConfig> res_update_config = ResUpdateConfig{};  // none when the file says null
    std::optional<std::vector<Channel>> channels;
    std::optional<std::vector<std::string>> languages;
    int32_t download_ab_v2 = 0;

    // A file-name slot for scripts; native code neither sets nor reads it.
    static inline std::optional<std::string> jsonFile;

    // Where a load hands its settings on: the language choice takes the offered languages (with
    // force off), and the resource-update screen (LoadingScreenPort) the button type, the two button
    // addresses and the number 4.

    // The shared instance; made with the initial values (warning "[WebConfig]not initialize") when
    // there is none.
    static std::shared_ptr<WebConfig> Instance();
    // Drops the shared instance, so the next Instance() makes a fresh one.
    static void ClearInstance() { _instance.reset(); }

    // The pay callback address for the client's SDK and channel (the base channel tried first), or
    // none. A found address, even an empty one, is remembered until the next load.
    std::optional<std::string> GetPayCallbackUrl();

  protected:
    void _Parse(Kind kind, const ConfigJson* document) override;

  private:
    std::optional<std::string> cachedPayUrl;
    static inline std::shared_ptr<WebConfig> _instance;
};
