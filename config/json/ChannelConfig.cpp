/*
 * Reads channel groups from a JSON array and finds the group that serves a version and channel.
 * Groups keep the order of the document and the lookup takes the first that fits, so that order
 * decides when several do. The pointer it returns refers into groups and is valid only until the
 * next _Parse, which clears them.
 */
#include "config/json/ChannelConfig.h"

#include <stdexcept>

#include "config/json/VersionCompare.h"
#include "config/tables/JsonFields.h"
#include "engine/base/Log.h"

const ChannelConfig::ChannelGroup* ChannelConfig::FindGroup(const std::string& version,
                                                            int32_t channel) const {
    for (const ChannelGroup& group : groups) {
        if (!group.version) continue;
        std::string error;
        std::optional<int> c = VersionCompare::Compare(version, *group.version, 2, &error);
        // A failed comparison ends the whole search, even if a later group would fit.
        if (!c) {
            engine::Log::Error("[ChannelConfig.FindGroup]" + error);
            return nullptr;
        }
        if (*c <= 0 && group.HasChannel(channel)) return &group;
    }
    return nullptr;
}

void ChannelConfig::_Parse(Kind, const ConfigJson* document) {
    groups.clear();
    if (!document || !document->is_array())
        throw std::runtime_error("[ChannelConfig]the document is not an array");
    for (const ConfigJson& element : *document) {
        const ConfigJson& object = JsonFields::AsObject(element, "group");
        ChannelGroup group;
        group.id = JsonFields::RequireInt(object, "id");
        group.name = JsonFields::OptionalString(object, "name");
        group.version = JsonFields::OptionalString(object, "version");
        group.group = JsonFields::OptionalString(object, "group");
        for (const ConfigJson& item :
             JsonFields::AsArray(JsonFields::Require(object, "channels"), "channels")) {
            const ConfigJson& c = JsonFields::AsObject(item, "channels");
            ChannelUrls urls;
            urls.id = JsonFields::RequireInt(c, "id");
            urls.urls = JsonFields::RequireStrings(c, "urls");
            // A repeated channel id replaces the earlier entry of the same group.
            group.channels[urls.id] = std::move(urls);
        }
        // Added only once its channels are read, so a throw midway leaves no half-filled group.
        groups.push_back(std::move(group));
    }
}
