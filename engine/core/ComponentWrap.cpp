/*
 * Exposes Component to scripts as a subclass of Object, partly by forwarding to the scene object
 * that owns it.
 */
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
// The lookup covers the whole owner, so the result may be this component itself or a sibling, and
// null when nothing matches.
constexpr auto kComponent0 = +[](Component* c, std::string type) { return c->Owner().Get(type); };
constexpr auto kComponent1 = +[](Component* c) { return &c->Owner(); };
constexpr auto kComponent2 = +[](Component* c) { return &c->GetTransform(); };
}  // namespace

void ComponentWrap(Registrar& r) {
    r.BeginClass<Component, Object>("Component");
    r.Function("GetComponent", Function<kComponent0>);
    r.Variable("sceneObject", Getter<kComponent1>, nullptr);
    r.Variable("transform", Getter<kComponent2>, nullptr);
    r.Variable("enabled", Getter<&Component::Enabled>, Setter<&Component::SetEnabled>);
    r.Variable("isActiveAndEnabled", Getter<&Component::IsActiveAndEnabled>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
