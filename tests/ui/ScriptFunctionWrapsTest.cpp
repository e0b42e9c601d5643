#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaWrap.h"
#include "ui/ScriptFunctionWraps.h"

namespace {

// A class whose script function comes from a base, as the lists' callbacks do.
struct Callbacks {
    std::shared_ptr<shell::ScriptFunction> onDone;
};
struct Holder : Callbacks {
    std::shared_ptr<shell::ScriptFunction> own;
};

constexpr auto kNewHolder = +[]() { return std::make_shared<Holder>(); };

}  // namespace

// A script function variable binds a member of the class or of its base alike: scripts set it,
// read the same function back, and clear it with nil.
TEST(ScriptFunctionVariable, BindsAMemberOfTheClassOrOfItsBase) {
    engine::lua::LuaState state;
    state.OpenLibraries();
    lua_State* L = state.L();
    engine::lua::Registrar r(L);
    r.BeginModule(nullptr);
    r.BeginClass<Holder>("Holder");
    r.Function("New", engine::lua::Function<kNewHolder>);
    ScriptFunctionVariable<Holder, &Holder::own>::Register(r, "own");
    ScriptFunctionVariable<Holder, &Holder::onDone>::Register(r, "onDone");
    r.EndClass();
    r.EndModule();
    lua_settop(L, 0);
    state.DoString(
        "h = Holder.New() local f = function() end\n"
        "h.own = f h.onDone = f\n"
        "result = tostring(h.own == f) .. tostring(h.onDone == f)\n"
        "h.onDone = nil result = result .. tostring(h.onDone) .. tostring(h.own == f)");
    lua_getglobal(L, "result");
    EXPECT_STREQ(lua_tostring(L, -1), "truetrueniltrue");
}
