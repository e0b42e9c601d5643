/*
 * Exposes GameModule to Lua with its six virtual operations and a constructor function; calls made
 * through these bindings reach a derived module's overrides.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ClassOffer.h"
#include "shell/game/GameModule.h"

using namespace engine::lua;

namespace game_module_wrap {
// The unary plus turns the lambda into a plain function pointer, which Function takes as its
// template argument; the new module is held by shared_ptr.
constexpr auto kNew = +[]() { return std::make_shared<GameModule>(); };

void GameModuleWrap(Registrar& r) {
    using namespace game_module_wrap;
    r.BeginClass<GameModule>("GameModule");
    r.Function("OnStart", Function<&GameModule::OnStart>);
    r.Function("OnUpdate", Function<&GameModule::OnUpdate>);
    r.Function("OnScaledFixedUpdate", Function<&GameModule::OnScaledFixedUpdate>);
    r.Function("OnUnscaledFixedUpdate", Function<&GameModule::OnUnscaledFixedUpdate>);
    r.Function("OnLateUpdate", Function<&GameModule::OnLateUpdate>);
    r.Function("Close", Function<&GameModule::Close>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

const shell::ClassOffer kGameModuleOffer{"shell", "GameModule", GameModuleWrap, nullptr};

}  // namespace game_module_wrap
