#include "boot/ScriptBinder.h"

#include "boot/ClientLibraries.h"
#include "boot/ScriptModuleTree.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/text/Format.h"
#include "engine/world/Clock.h"

// Every library's registrations; the tree alone decides the order.
const engine::lua::ScriptTypeTable& ScriptBinder::Types() {
    static const engine::lua::ScriptTypeTable types = [] {
        engine::lua::ScriptTypeTable t;
        for (const ClientLibrary* library : boot::ClientLibraries())
            if (library->addWraps) library->addWraps(t);
        return t;
    }();
    return types;
}

void ScriptBinder::Bind(lua_State* L) {
    const float start = static_cast<float>(engine::Clock::RealSinceStartup());
    engine::lua::Registrar r(L);
    engine::lua::RegisterModuleTree(r, ScriptModuleTree(), Types());
    const float elapsed = static_cast<float>(engine::Clock::RealSinceStartup()) - start;
    engine::Log::Info(engine::Format("Register lua type cost time: {0}", {elapsed}));
}
