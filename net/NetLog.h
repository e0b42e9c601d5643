#pragma once
#include <string_view>

#include "engine/base/Log.h"
#include "shell/FileLogDebug.h"

// The network client's log lines: lines of the log like any other, on the log's channel of the
// network log file, so that they are in NetLog.log as well as in SysLog.log.
namespace netlog {

inline void Write(engine::LogLevel level, std::string_view text) {
    engine::Log::Write(FLTEnumName(FLTEnum::NetLog), level, text);
}
inline void Info(std::string_view text) {
    Write(engine::LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(engine::LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(engine::LogLevel::Error, text);
}

}  // namespace netlog
