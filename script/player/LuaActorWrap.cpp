#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "script/ScriptWraps.h"
#include "script/player/LuaActor.h"

using namespace engine::lua;

namespace lua_actor_wrap {
constexpr auto kActor = +[](LuaActor* proxy) { return proxy->actor; };
}  // namespace lua_actor_wrap

void LuaActorWrap(Registrar& r) {
    using namespace lua_actor_wrap;
    r.BeginClass<LuaActor>("LuaActor");
    r.Function("New", Function<&Make<LuaActor, ActorData*>>);
    r.Variable("actor", Getter<kActor>, nullptr);
    r.EndClass();
}
