#include "shell/game/GameModule.h"

std::function<void(double, bool)>& ITickTimerModule::TimerCallBack() {
    static std::function<void(double, bool)> callback;
    return callback;
}

std::map<std::string, GameModuleFactories::Factory>& GameModuleFactories::Table() {
    static std::map<std::string, Factory> table;
    return table;
}

void GameModuleFactories::Install(const std::string& name, Factory factory) {
    Table()[name] = std::move(factory);
}

std::shared_ptr<GameModule> GameModuleFactories::Make(const std::string& name) {
    auto it = Table().find(name);
    if (it != Table().end() && it->second)
        if (auto module = it->second()) return module;
    return std::make_shared<GameModule>();
}

void GameModuleFactories::Clear() {
    Table().clear();
}
