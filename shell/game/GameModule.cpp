/*
 * Keeps the table of module factories and the tick callback, both class-wide, and registers a
 * reset for each with StaticState.
 */
#include "shell/game/GameModule.h"

#include "engine/base/StaticState.h"

std::function<void(double, bool)>& ITickTimerModule::TimerCallBack() {
    // Built on first use, so code running during static initialization elsewhere can already reach
    // it.
    static std::function<void(double, bool)> callback;
    return callback;
}

std::map<std::string, GameModuleFactories::Factory>& GameModuleFactories::Table() {
    static std::map<std::string, Factory> table;
    return table;
}

void GameModuleFactories::Install(const std::string& name, Factory factory) {
    // A second install under the same name replaces the first.
    Table()[name] = std::move(factory);
}

std::shared_ptr<GameModule> GameModuleFactories::Make(const std::string& name) {
    auto it = Table().find(name);
    // An empty factory and a factory that returns null both end in the plain module, so the result
    // is never null.
    if (it != Table().end() && it->second)
        if (auto module = it->second()) return module;
    return std::make_shared<GameModule>();
}

bool GameModuleFactories::Has(const std::string& name) {
    // Tells only that an entry exists; an empty factory counts too.
    return Table().count(name) != 0;
}

void GameModuleFactories::Clear() {
    Table().clear();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kGameModuleFactoriesRegistered =
    engine::StaticState::Register("GameModuleFactories", [] { GameModuleFactories::Clear(); });
const bool kITickTimerModuleTimerCallBackRegistered = engine::StaticState::Register(
    "ITickTimerModule::TimerCallBack", [] { ITickTimerModule::TimerCallBack() = nullptr; });
}  // namespace
