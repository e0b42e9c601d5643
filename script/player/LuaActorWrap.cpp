#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "script/ScriptWraps.h"
#include "script/player/LuaActor.h"

using namespace engine::lua;

namespace {
constexpr auto kActor = +[](LuaActor* proxy) { return proxy->actor; };
}  // namespace

void LuaActorWrap(Registrar& r) {
    r.BeginClass<LuaActor>("LuaActor");
    r.Function("New", Function<&Make<LuaActor, ActorData*>>);
    r.Variable("actor", Getter<kActor>, nullptr);
    r.EndClass();
}
