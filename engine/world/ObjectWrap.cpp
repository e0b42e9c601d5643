/*
 * Registers Object with Lua as a class with an instance ID, a read-write name and two destroy
 * calls that go through the current Runtime, one queued and one immediate.
 */
#include "engine/base/Object.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/Runtime.h"
#include "engine/world/WorldWraps.h"

namespace engine::lua {

namespace {
constexpr auto kDestroy = +[](Object* o) {
    if (o) Runtime::Current().Destroy(o);
};
constexpr auto kDestroyImmediate = +[](Object* o) {
    if (o) Runtime::Current().DestroyNow(o);
};
// A reference without a Lua state counts as null; otherwise the pushed value is popped again after
// the test.
constexpr auto kIsNull = +[](LuaRef v) -> bool {
    lua_State* L = v.State();
    if (!L) return true;
    v.Push(L);
    bool alive = IsAliveValue(L, -1);
    lua_pop(L, 1);
    return !alive;
};
}  // namespace

void ObjectWrap(Registrar& r) {
    r.BeginClass<Object>("Object");
    r.Function("GetInstanceID", Function<&Object::GetInstanceID>);
    r.Function("Destroy", Function<kDestroy>);
    r.Function("DestroyImmediate", Function<kDestroyImmediate>);
    r.Function("IsNull", Function<kIsNull>);
    r.Variable("name", Getter<&Object::GetName>, Setter<&Object::SetName>);
    r.EndClass();
}

}  // namespace engine::lua
