#pragma once
#include "engine/world/Component.h"

namespace engine::lua {

class LuaState;

// Lets script threads (coroutines) wait across frames: seconds of game time, the next frame, the
// next fixed step, the end of the frame, or an engine asynchronous operation. The waiting runs as
// routines of the host component, so it follows the frame loop's phases and ends with the host.
// The script side is the base library's coroutine.start / wait / step / waitforfixedupdate /
// waitforendofframe / waitforasyncop / stop.
class LuaWaitBridge {
  public:
    static void Register(LuaState& state, Component& host);
};

}  // namespace engine::lua
