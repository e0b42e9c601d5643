#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/json/JsonConfigBase.h"

// The global switches ("globalvars.json"), of which the client reads the review switch: channels
// that get another folder on the file server, and which folder. Loaded as a map from text to value
// into the one instance.
class GlobalConfigMgr : public JsonConfigBase {
  public:
    struct ReviewSwitch {
        int32_t use_channel_mode = 0;  // 0 base channel, 1 full channel, 2 either
        std::vector<int32_t> channels;
        std::vector<int32_t> sub_channels;  // kept with the switch; no match reads it
        std::string switch_;                // the folder that replaces the group's folder
    };

    static constexpr const char* ReviewKey = "review";

    static GlobalConfigMgr& Instance();

    std::optional<ReviewSwitch> review;  // kept from an earlier load when a file has none
    std::optional<ConfigJson> nodes;     // the whole top level of the last file loaded

    // Whether the channel matches the review switch, and the switch's folder. Mode 0 looks up the
    // channel divided by 10000 (in single precision, rounded toward zero), mode 1 the channel
    // itself, mode 2 either; other modes, and no switch at all, match nothing.
    std::pair<bool, std::string> MatchReviewSwitch(int32_t channel) const;

  protected:
    void _Parse(Kind kind, const ConfigJson* document) override;
};
