/*
 * Offers LuaActor to the scripts with a New that takes an actor record and a read of that same
 * record.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "script/player/LuaActor.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace lua_actor_wrap {
constexpr auto kActor = +[](LuaActor* proxy) { return proxy->actor; };
}  // namespace lua_actor_wrap

static void LuaActorWrap(Registrar& r) {
    using namespace lua_actor_wrap;
    r.BeginClass<LuaActor>("LuaActor");
    r.Function("New", Function<&Make<LuaActor, ActorData*>>);
    // The proxy's field is a const pointer, so only a getter is given and the record cannot be
    // swapped.
    r.Variable("actor", Getter<kActor>, nullptr);
    r.EndClass();
}

namespace {

const shell::ClassOffer kLuaActorOffer{"script", "LuaActor", LuaActorWrap, nullptr};

}  // namespace
