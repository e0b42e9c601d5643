/*
 * Loads the global switches and decides whether a channel gets the review folder. _Parse keeps the
 * whole document in nodes and turns its review entry into a typed switch, which MatchReviewSwitch
 * then tests against a channel. A document without that entry leaves the earlier switch in force.
 */
#include "config/json/GlobalConfigMgr.h"

#include <algorithm>
#include <stdexcept>

#include "config/tables/ConfigTableLoader.h"
#include "config/tables/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/text/Format.h"
#include "shell/DebugLog.h"

namespace {

// A switch read field by field; a field that cannot be read is logged and ends the reading, and
// the fields read before it are kept.
GlobalConfigMgr::ReviewSwitch MakeReviewSwitch(const ConfigJson& value) {
    engine::Log::Error(engine::Format("待解析格式：{0}", {ConfigTableLoader::Serialize(value)}));
    // Stands outside the try block, so an exception from here reaches Load and fails the whole
    // load.
    const ConfigJson& object = JsonFields::AsObject(value, GlobalConfigMgr::ReviewKey);
    GlobalConfigMgr::ReviewSwitch review;
    try {
        // The order decides what survives a failure: if channels cannot be read, the mode is kept
        // while both lists and the folder stay empty.
        review.use_channel_mode = JsonFields::RequireInt(object, "use_channel_mode");
        review.channels = JsonFields::RequireInts(object, "channels");
        review.sub_channels = JsonFields::RequireInts(object, "sub_channels");
        review.switch_ = JsonFields::RequireString(object, "switch");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("解析出错:") + e.what());
    }
    return review;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

GlobalConfigMgr& GlobalConfigMgr::Instance() {
    static GlobalConfigMgr instance;
    return instance;
}

void GlobalConfigMgr::_Parse(Kind, const ConfigJson* document) {
    // Emptied before the document is checked, so a none document or a failed load does not leave
    // the old nodes behind.
    if (nodes && nodes->is_object()) nodes->clear();
    if (!document) {
        DebugLog::LogErrorFormat("GlobalConfigMgr Parse Error:base node is not dictionary");
        return;
    }
    if (!document->is_object()) throw std::runtime_error("[GlobalConfigMgr]the document is not an object");
    // A copy is needed because the document belongs to Load and is gone when it returns.
    nodes = *document;
    if (const ConfigJson* value = JsonFields::Find(*nodes, ReviewKey)) review = MakeReviewSwitch(*value);
}

std::pair<bool, std::string> GlobalConfigMgr::MatchReviewSwitch(int32_t channel) const {
    if (!review) return {false, std::string()};
    // The channel divided by 10000 in single precision, rounded toward zero.
    const int32_t base = static_cast<int32_t>(static_cast<float>(channel) / 10000.0f);
    // Channel 360012 has base 36: a list holding 36 matches in modes 0 and 2, one holding 360012
    // in modes 1 and 2.
    const bool baseMatch = Contains(review->channels, base);
    const bool fullMatch = Contains(review->channels, channel);
    bool match = false;
    switch (review->use_channel_mode) {
        case 0:
            match = baseMatch;
            break;
        case 1:
            match = fullMatch;
            break;
        case 2:
            match = baseMatch || fullMatch;
            break;
        default:
            break;
    }
    // The folder is returned even without a match, so callers must test the flag first.
    return {match, review->switch_};
}
