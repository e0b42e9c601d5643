/*
 * Exposes LuaManager to the scripts it runs. Most methods are bound directly, CallFunction has its
 * own wrapper for variable arguments and results, and InitStart and Close go through Deferred
 * because they would destroy the calling state. A constant ClassOffer hands the Lua routine and
 * the component registration to the shell under "script".
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "script/LuaManager.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace lua_manager_wrap {
// CallFunction(self, name, ...) -> the function's results, or nothing.
int CallFunction(lua_State* L) {
    return Guard(L, [&] {
        if (lua_gettop(L) < 2) ThrowNoOverload(L);
        LuaManager* self = detail::Self<LuaManager>(L);
        std::string name = Stack<std::string>::Check(L, 2);
        std::vector<LuaValue> args;
        // Arguments start at slot 3, after self and the name: with four values on the stack, slots
        // 3 and 4 are passed on.
        for (int i = 3; i <= lua_gettop(L); ++i)
            args.push_back(ReadValue(L, i));
        auto results = self->CallFunction(name, args);
        // A failed call returns no values, so a script cannot tell it from a function that
        // returned nothing.
        if (!results) return 0;
        for (const auto& v : *results)
            PushValue(L, v);
        // Lua takes this many values from the top of the stack, so it must equal the number just
        // pushed.
        return static_cast<int>(results->size());
    });
}
// Close and InitStart replace the state a script is running in: called from a script they run once
// the script has returned, at the next frame's delayed calls, instead of freeing the running state.
template <void (LuaManager::*Operation)()>
int Deferred(lua_State* L) {
    return Guard(L, [&] {
        if (lua_gettop(L) != 1) ThrowNoOverload(L);
        LuaManager* self = detail::Self<LuaManager>(L);
        // The manager may be gone by the time the delayed call runs. The lambda therefore keeps a
        // handle and tests it rather than capturing self.
        engine::Handle<LuaManager> h(self);
        self->CallLater(
            CurrentMemberName(L),
            [h] {
                if (h) (h.Get()->*Operation)();
            },
            0.0f);
        // The script gets control back before the operation has happened, so it cannot rely on its
        // effect on the next line.
        return 0;
    });
}
}  // namespace lua_manager_wrap

static void LuaManagerWrap(Registrar& r) {
    using namespace lua_manager_wrap;
    r.BeginClass<LuaManager, Manager>("LuaManager");
    r.Function("InitStart", Deferred<&LuaManager::InitStart>);
    r.Function("DoFile", Function<&LuaManager::DoFile>);
    r.Function("Require", Function<&LuaManager::Require>);
    r.Function("CallFunction", CallFunction);
    r.Function("DoString", Function<&LuaManager::DoString>);
    r.Function("LuaGC", Function<&LuaManager::LuaGC>);
    r.Function("Close", Deferred<&LuaManager::Close>);
    r.Function("AttachProfiler", Function<&LuaManager::AttachProfiler>);
    r.Function("DetachProfiler", Function<&LuaManager::DetachProfiler>);
    r.EndClass();
}

namespace {

void RegisterLuaManagerComponents(engine::ComponentRegistry& registry) {
    // The base is named as a string here, apart from the Lua base class given to BeginClass above.
    registry.Register<LuaManager>("LuaManager").Base("Manager");
}

const shell::ClassOffer kLuaManagerOffer{"script", "ClientFramework.LuaManager", LuaManagerWrap,
                                         RegisterLuaManagerComponents};

}  // namespace
