/*
 * Installs a process-wide protobuf log handler that adds the source position to each message and
 * forwards it to Log at a matching level.
 */
#include "engine/base/ProtobufLog.h"

#include <google/protobuf/stubs/logging.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {
void ToLogger(google::protobuf::LogLevel level, const char* file, int line, const std::string& message) {
    std::string text =
        "[protobuf] " + message + " (" + (file ? file : "?") + ":" + std::to_string(line) + ")";
    switch (level) {
        case google::protobuf::LOGLEVEL_INFO:
            Log::Info(text);
            break;
        case google::protobuf::LOGLEVEL_WARNING:
            Log::Warning(text);
            break;
        // LOGLEVEL_ERROR and LOGLEVEL_FATAL both end up as errors.
        default:
            Log::Error(text);
            break;
    }
}
}  // namespace

void RouteProtobufLogs() {
    // The static's initialiser runs once, even with concurrent callers, so later calls do nothing.
    static const bool done = [] {
        google::protobuf::SetLogHandler(&ToLogger);
        return true;
    }();
    (void)done;
}

}  // namespace engine
