#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/json/JsonConfigBase.h"

// The channel groups ("group.json"): for each group the highest client version it serves, its
// folder on the file server and its channels with their addresses. Loaded as a list of values
// into a new instance for one start-up lookup.
class ChannelConfig : public JsonConfigBase {
  public:
    struct ChannelUrls {
        int32_t id = 0;
        std::vector<std::string> urls;
    };
    struct ChannelGroup {
        int32_t id = 0;
        std::optional<std::string> name;
        std::optional<std::string> version;  // only the first two fields count
        std::optional<std::string> group;    // the folder; the review switch may replace it
        std::map<int32_t, ChannelUrls> channels;

        bool HasChannel(int32_t channel) const { return channels.count(channel) != 0; }
    };

    std::vector<ChannelGroup> groups;

    // The first group, in file order, whose version the client's version does not exceed
    // (comparing two fields) and that has the channel; none when no group qualifies. A group
    // without a version is passed over; a version that does not compare is logged and fails the
    // lookup.
    const ChannelGroup* FindGroup(const std::string& version, int32_t channel) const;

  protected:
    void _Parse(Kind kind, const ConfigJson* document) override;
};
