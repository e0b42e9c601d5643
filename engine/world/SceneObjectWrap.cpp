/*
 * Registers SceneObject as a Lua class derived from Object, binding its methods and properties
 * through small adapters where a member cannot be bound directly.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "engine/world/WorldWraps.h"

namespace engine::lua {

namespace {
// The unary plus turns each captureless lambda into a plain function pointer, which can serve as a
// template argument below.
constexpr auto kCompareTag = +[](SceneObject& o, std::string tag) { return o.CompareTag(tag); };
constexpr auto kAddComponent = +[](SceneObject& o, std::string type) { return o.Add(type); };
constexpr auto kGetComponent = +[](SceneObject& o, std::string type) { return o.Get(type); };
// A default argument is not part of a function's type, so creation without a name needs an adapter
// of its own.
constexpr auto kNew1 = +[]() { return SceneObject::Create(); };
constexpr auto kNew2 = +[](std::string name) { return SceneObject::Create(std::move(name)); };
constexpr auto kGetTransform = +[](SceneObject* o) { return &o->GetTransform(); };
}  // namespace

void SceneObjectWrap(Registrar& r) {
    r.BeginClass<SceneObject, Object>("SceneObject");
    r.Function("SetActive", Function<&SceneObject::SetActive>);
    r.Function("CompareTag", Function<kCompareTag>);
    r.Function("AddComponent", Function<kAddComponent>);
    r.Function("GetComponent", Function<kGetComponent>);
    r.Function("New", Overloads<kNew1, kNew2>);
    r.Variable("transform", Getter<kGetTransform>, nullptr);
    r.Variable("activeSelf", Getter<&SceneObject::ActiveSelf>, nullptr);
    r.Variable("activeInHierarchy", Getter<&SceneObject::ActiveInHierarchy>, nullptr);
    r.Variable("tag", Getter<&SceneObject::Tag>, Setter<&SceneObject::SetTag>);
    // SetLayer keeps the low five bits, so a script that assigns 33 reads back 1.
    r.Variable("layer", Getter<&SceneObject::Layer>, Setter<&SceneObject::SetLayer>);
    r.EndClass();
}

}  // namespace engine::lua
