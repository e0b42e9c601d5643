/*
 * Describes Component to the Lua registrar as a class under Object, with a component lookup by
 * type name and variables for its object, transform and enabled state.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"
#include "engine/world/WorldWraps.h"

namespace engine::lua {

namespace {
// The lookup is put to the owning object, so a script can start from whichever component it holds.
constexpr auto kGetComponent = +[](Component& c, std::string type) { return c.Owner().Get(type); };
constexpr auto kGetSceneObject = +[](Component* c) { return &c->Owner(); };
constexpr auto kGetTransform = +[](Component* c) { return &c->GetTransform(); };
}  // namespace

void ComponentWrap(Registrar& r) {
    r.BeginClass<Component, Object>("Component");
    r.Function("GetComponent", Function<kGetComponent>);
    r.Variable("sceneObject", Getter<kGetSceneObject>, nullptr);
    r.Variable("transform", Getter<kGetTransform>, nullptr);
    // The only variable here that is given a setter.
    r.Variable("enabled", Getter<&Component::Enabled>, Setter<&Component::SetEnabled>);
    r.Variable("isActiveAndEnabled", Getter<&Component::IsActiveAndEnabled>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
