/*
 * Binds PrefabHelper to Lua and to the component registry. Scripts supply self and the item
 * function, while the registry covers the prefab reference and hasGrid.
 */
#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/helpers/PrefabHelper.h"

using namespace engine::lua;

namespace prefab_helper_wrap {

// Works on the Lua stack itself because the value may be of varying type. Nil or no argument
// passes an empty value, which clears self.
int SetSelf(lua_State* L) {
    return Guard(L, [&] {
        detail::Self<PrefabHelper>(L)->SetSelf(lua_isnoneornil(L, 2) ? shell::ScriptValue{}
                                                                     : ReadScriptValue(L, 2));
        return 0;
    });
}
// Supplies the default custom value of 0, which the member pointer in the overload list cannot
// carry; that one takes both arguments.
constexpr auto kCheck1 = +[](PrefabHelper& p, int32_t count) { p.CheckAndCreateObjs(count); };

void PrefabHelperWrap(Registrar& r) {
    r.BeginClass<PrefabHelper, engine::Component>("PrefabHelper");
    r.Function("SetSelf", SetSelf);
    r.Function("CheckAndCreateObjs", Overloads<kCheck1, &PrefabHelper::CheckAndCreateObjs>);
    r.Function("UpdateItem", Function<&PrefabHelper::UpdateItem>);
    r.Function("ResetObjPos", Function<&PrefabHelper::ResetObjPos>);
    ScriptFunctionVariable<PrefabHelper, &PrefabHelper::onInitializeItemLua>::Register(r,
                                                                                       "onInitializeItemLua");
    r.Variable("hasGrid", Getter<&PrefabHelper::hasGrid>, Setter<&PrefabHelper::hasGrid>);
    // No setter, so scripts can only read it; the first read looks the layout up.
    r.Variable("Grid", Getter<&PrefabHelper::Grid>, nullptr);
    r.EndClass();
}

void RegisterPrefabHelperComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // prefabObj is registered here but not bound for scripts, and onInitializeItemLua the other
    // way round.
    registry.Register<PrefabHelper>("PrefabHelper")
        .Ref("prefabObj", &PrefabHelper::prefabObj)
        .Field(Member("hasGrid", &PrefabHelper::hasGrid));
}

const shell::ClassOffer kPrefabHelperOffer{"ui", "PrefabHelper", PrefabHelperWrap,
                                           RegisterPrefabHelperComponents};

}  // namespace prefab_helper_wrap
