/*
 * Reads the debug switches into one shared instance that is replaced whole. The object on which a
 * load is called is only the entry point: both hooks write to the shared instance, first _Parse
 * with the switches and then _Save2String with the text.
 */
#include "config/json/DebugConfig.h"

#include "config/tables/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"

std::shared_ptr<DebugConfig> DebugConfig::Instance() {
    if (!_instance) {
        engine::Log::Info("[DebugConfig]initialize step1");
        _instance = std::make_shared<DebugConfig>();
    }
    return _instance;
}

void DebugConfig::_Parse(Kind kind, const ConfigJson* document) {
    if (kind != Kind::Object || !document) {
        _instance.reset();
        return;
    }
    // Filled apart and published last, so an exception during the reads leaves the earlier shared
    // instance in place.
    auto config = std::make_shared<DebugConfig>();
    JsonFields::Read(*document, "log_view_flag", config->log_view_flag);
    JsonFields::Read(*document, "gm_view_flag", config->gm_view_flag);
    JsonFields::Read(*document, "pay_debug_flag", config->pay_debug_flag);
    JsonFields::Read(*document, "pay_debug_flag_value", config->pay_debug_flag_value);
    _instance = std::move(config);
}

void DebugConfig::_Save2String(std::string_view bytes) {
    // Must run after _Parse, which swaps the instance; after a none document, Instance() makes a
    // fresh one to hold the text.
    Instance()->config_str = std::string(bytes);
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kDebugConfigRegistered =
    engine::StaticState::Register("DebugConfig", [] { DebugConfig::ClearInstance(); });
}  // namespace
