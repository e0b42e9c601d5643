/*
 * Exposes the base Object to scripts: its id, its name, two ways of destroying it and a null test.
 * Destruction goes through the current Runtime, since scripts don't own objects.
 */
#include "engine/core/Object.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/runtime/Runtime.h"

namespace engine::lua {

namespace {
constexpr auto kObject0 = +[](Object* o) {
    if (o) Runtime::Current().Destroy(o);
};
constexpr auto kObject1 = +[](Object* o) {
    if (o) Runtime::Current().DestroyNow(o);
};
// A reference whose state is gone counts as null. Otherwise the value is pushed only for the test
// and popped again, leaving the stack as it was.
constexpr auto kObject2 = +[](LuaRef v) -> bool {
    lua_State* L = v.State();
    if (!L) return true;
    v.Push(L);
    bool alive = IsAliveValue(L, -1);
    lua_pop(L, 1);
    return !alive;
};
constexpr auto kObject3 = +[](Object* o) -> std::string { return o->GetName(); };
constexpr auto kObject4 = +[](Object* o, std::string n) { o->SetName(std::move(n)); };
}  // namespace

void ObjectWrap(Registrar& r) {
    r.BeginClass<Object>("Object");
    r.Function("GetInstanceID", Function<&Object::GetInstanceID>);
    r.Function("Destroy", Function<kObject0>);
    r.Function("DestroyImmediate", Function<kObject1>);
    r.Function("IsNull", Function<kObject2>);
    r.Variable("name", Getter<kObject3>, Setter<kObject4>);
    r.EndClass();
}

}  // namespace engine::lua
