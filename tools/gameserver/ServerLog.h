#pragma once
#include <string>

#include "engine/base/Log.h"

// The game server's own log lines, on standard error.
inline void Say(const std::string& line) {
    engine::Log::Info("[gameserver] " + line);
}
