#pragma once
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "shell/DebugLog.h"
#include "shell/Port.h"
#include "shell/ShellPorts.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/game/GameManager.h"
#include "shell/game/GameModule.h"

namespace testing_support {

// The class-wide state of every library (singletons, service slots, registries, caches) as at the
// start of a process: one registry knows them all.
inline void ResetShellState() {
    engine::StaticState::ResetAll();
}

}  // namespace testing_support
