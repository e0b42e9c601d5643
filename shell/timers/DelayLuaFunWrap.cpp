/*
 * Offers DelayLuaFun to Lua: the offer at the end carries the function that registers the class,
 * its three methods and New.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ClassOffer.h"
#include "shell/timers/DelayLuaFun.h"

using namespace engine::lua;

namespace delay_lua_fun_wrap {
// The unary plus turns the captureless lambda into a plain function pointer, which can serve as
// Function's template argument.
constexpr auto kNew = +[]() { return std::make_shared<DelayLuaFun>(); };

void DelayLuaFunWrap(Registrar& r) {
    using namespace delay_lua_fun_wrap;
    r.BeginClass<DelayLuaFun>("DelayLuaFun");
    r.Function("SetNow", Function<&DelayLuaFun::SetNow>);
    r.Function("ClearTime", Function<&DelayLuaFun::ClearTime>);
    r.Function("IsInCountDown", Function<&DelayLuaFun::IsInCountDown>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

const shell::ClassOffer kDelayLuaFunOffer{"shell", "DelayLuaFun", DelayLuaFunWrap, nullptr};

}  // namespace delay_lua_fun_wrap
