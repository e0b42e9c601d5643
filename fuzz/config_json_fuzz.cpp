// fuzz-libs: config engine
// fuzz-options: -max_len=16384
// fuzz-fixtures: globalvars-deep.json notice-deep.json
// The JSON configurations read from the file server and the package: every configuration class
// given the bytes as every document kind, then asked what its callers ask; and the general reader.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "config/json/ChannelConfig.h"
#include "config/json/DebugConfig.h"
#include "config/json/GlobalConfigMgr.h"
#include "config/json/GoodsConfig.h"
#include "config/json/PackageConfig.h"
#include "config/json/ServerListConfig.h"
#include "config/json/ServerUrlConfig.h"
#include "config/json/WebConfig.h"
#include "config/tables/ConfigTableLoader.h"
#include "engine/base/Log.h"

namespace {

using Kind = JsonConfigBase::Kind;
// Try goes through all five kinds for each of the eight classes below, so one input makes 40 Parse
// calls.
constexpr Kind kKinds[] = {Kind::Object, Kind::TextMap, Kind::ValueMap, Kind::ValueList, Kind::ArrayNode};

// Config must be default-constructible; Ask receives the parsed object and runs at most once per
// kind, so up to five times per input.
template <class Config, class Ask>
void Try(std::string_view bytes, Ask ask) {
    for (Kind kind : kKinds) {
        // Built anew for each kind, so members filled by one parse, even a refused one, can't leak
        // into the next.
        Config config;
        // The queries run only on a document that Parse accepted, under whichever kind that was,
        // so they can't count on one particular shape.
        if (config.Parse(kind, bytes)) ask(config);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleEnabled(false);
    // Borrows the fuzzer's buffer, which has no terminating zero and is valid only during this
    // call.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Try<ServerListConfig>(bytes, [](const ServerListConfig& c) {
        (void)c.GetServerList();
        // Three numeric parts, two parts, no digits at all, and empty.
        for (const char* version : {"1.0.0", "2.5", "x.y.z", ""}) {
            (void)c.IsAboveMaxVersion(version);
            (void)c.IsAtLeastMaxVersion(version);
            (void)c.IsVersionInRange(version);
        }
        (void)c.GetPatchUrl();
    });
    Try<ChannelConfig>(bytes, [](const ChannelConfig& c) {
        for (const char* version : {"1.0.0", "1.5", "bad"})
            (void)c.FindGroup(version, 360001);
    });
    Try<PackageConfig>(bytes, [](const PackageConfig& c) { (void)c.FindPackage("com.example.game"); });
    Try<ServerUrlConfig>(bytes, [](const ServerUrlConfig& c) { (void)c.FindServerUrl(); });
    Try<GoodsConfig>(bytes, [](const GoodsConfig& c) { (void)c.GetProductId("1"); });
    Try<GlobalConfigMgr>(bytes, [](const GlobalConfigMgr& c) { (void)c.MatchReviewSwitch(360001); });
    // Nothing is asked here, so only Parse is exercised.
    Try<DebugConfig>(bytes, [](const DebugConfig&) {});
    Try<WebConfig>(bytes, [](const WebConfig&) {});
    (void)ConfigTableLoader::Deserialize<std::map<std::string, std::string>>(bytes);
    // Only a document that was read is written back; the text is dropped, not compared with the
    // input.
    if (auto document = ConfigTableLoader::Deserialize<ConfigJson>(bytes))
        (void)ConfigTableLoader::Serialize(*document);
    return 0;
}
