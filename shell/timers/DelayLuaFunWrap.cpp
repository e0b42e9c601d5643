#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "shell/ShellWraps.h"
#include "shell/timers/DelayLuaFun.h"

using namespace engine::lua;

namespace {
constexpr auto kNew = +[]() { return std::make_shared<DelayLuaFun>(); };
}  // namespace

void DelayLuaFunWrap(Registrar& r) {
    r.BeginClass<DelayLuaFun>("DelayLuaFun");
    r.Function("SetNow", Function<&DelayLuaFun::SetNow>);
    r.Function("ClearTime", Function<&DelayLuaFun::ClearTime>);
    r.Function("IsInCountDown", Function<&DelayLuaFun::IsInCountDown>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}
