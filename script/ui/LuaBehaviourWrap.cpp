#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "script/ui/LuaBehaviour.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;
using ClientFramework::LuaBehaviour;

namespace {

// AfterTrigger reads back what a script assigned (nil once cleared).
int GetAfterTrigger(lua_State* L) {
    return Guard(L, [&] {
        LuaBehaviour* self = detail::Self<LuaBehaviour>(L);
        if (self->AfterTrigger)
            PushScriptValue(L, self->afterTriggerValue);
        else
            lua_pushnil(L);
        return 1;
    });
}
int SetAfterTrigger(lua_State* L) {
    return Guard(L, [&] {
        LuaBehaviour* self = detail::Self<LuaBehaviour>(L);
        self->AfterTrigger = ToDelegate<void(engine::SceneObject*)>(L, 2);
        self->afterTriggerValue = self->AfterTrigger ? ReadScriptValue(L, 2) : shell::ScriptValue{};
        return 0;
    });
}

}  // namespace

void LuaBehaviourWrap(Registrar& r) {
    r.BeginClass<LuaBehaviour, View>("LuaBehaviour");
    r.Variable("AfterTrigger", GetAfterTrigger, SetAfterTrigger);
    r.EndClass();
}
