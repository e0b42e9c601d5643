/*
 * Exposes GameManager to Lua and registers it as a component. Most members go through the generic
 * Function, Getter and Setter templates; GetGameModule is written by hand because its result must
 * appear in Lua as the module's actual class. The ClassOffer at the end carries both registering
 * functions.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/framework/Base.h"
#include "shell/game/GameManager.h"

using namespace engine::lua;
using ClientFramework::GameManager;

namespace game_manager_wrap {

// The module as its own registered class (a derived module answers its own members), shared with
// the game manager.
void PushModule(lua_State* L, const std::shared_ptr<GameModule>& module) {
    // The module must not be null: typeid on the dereferenced object reads its dynamic class.
    const GameModule& kind = *module;
    const void* tag = TagOfType(std::type_index(typeid(kind)));
    // The address must belong to the class the tag names. A registered derived class gets the
    // start of the complete object, which can differ from the GameModule part under multiple
    // inheritance; otherwise pointer and tag both fall back to GameModule.
    void* ptr = tag ? dynamic_cast<void*>(module.get()) : static_cast<void*>(module.get());
    if (!tag) tag = ClassTag<GameModule>();
    PushPlainObject(L, ptr, tag, std::static_pointer_cast<void>(module));
}

int GetGameModule(lua_State* L) {
    return Guard(L, [&] {
        // Two stack entries are expected: the manager itself and the name.
        if (lua_gettop(L) != 2) ThrowNoOverload(L);
        GameManager* self = detail::Self<GameManager>(L);
        std::string name = Stack<std::string>::Check(L, 2);
        // Called only for its exception, which keeps a null pointer from reaching PushModule.
        self->GetGameModule(name);  // a name that is not registered fails here
        PushModule(L, self->FindGameModule(name));
        return 1;
    });
}

void GameManagerWrap(Registrar& r) {
    using namespace game_manager_wrap;
    r.BeginClass<GameManager, Manager>("GameManager");
    r.Function("Init", Function<&GameManager::Init>);
    r.Function("GetGameModule", GetGameModule);
    r.Function("GetLogicFrame", Function<&GameManager::GetLogicFrame>);
    r.Function("GetBattleLogicFrame", Function<&GameManager::GetBattleLogicFrame>);
    r.Function("SetTimeScale", Function<&GameManager::SetTimeScale>);
    r.Function("GetTimeScale", Function<&GameManager::GetTimeScale>);
    r.Variable("LoicFrameTime", Getter<&GameManager::LoicFrameTime>, Setter<&GameManager::LoicFrameTime>);
    r.Variable("ExecuteFrameTime", Getter<&GameManager::ExecuteFrameTime>,
               Setter<&GameManager::ExecuteFrameTime>);
    r.EndClass();
}

void RegisterGameManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager").Base("Manager");
}

const shell::ClassOffer kGameManagerOffer{"shell", "ClientFramework.GameManager", GameManagerWrap,
                                          RegisterGameManagerComponents};

}  // namespace game_manager_wrap
