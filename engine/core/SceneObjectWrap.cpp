/*
 * Exposes SceneObject to Lua as a class derived from Object. Small captureless lambdas adapt the
 * calls that need a null check, a choice of constructor or a reference turned into a pointer;
 * SceneObjectWrap then registers them beside plain member functions, all between BeginClass and
 * EndClass.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
// A null object compares as false here instead of being dereferenced.
constexpr auto kSceneObject0 = +[](SceneObject* o, std::string tag) { return o && o->CompareTag(tag); };
constexpr auto kSceneObject1 = +[](SceneObject* o, std::string type) { return o->Add(type); };
constexpr auto kSceneObject2 = +[](SceneObject* o, std::string type) { return o->Get(type); };
constexpr auto kSceneObject3 = +[]() { return SceneObject::Create(); };
constexpr auto kSceneObject4 = +[](std::string name) { return SceneObject::Create(std::move(name)); };
// GetTransform yields a reference, so its address is taken to give the binding a pointer.
constexpr auto kSceneObject5 = +[](SceneObject* o) { return &o->GetTransform(); };
}  // namespace

void SceneObjectWrap(Registrar& r) {
    r.BeginClass<SceneObject, Object>("SceneObject");
    r.Function("SetActive", Function<&SceneObject::SetActive>);
    r.Function("CompareTag", Function<kSceneObject0>);
    r.Function("AddComponent", Function<kSceneObject1>);
    r.Function("GetComponent", Function<kSceneObject2>);
    // New() and New(name) share one script name, so both factories go into a single overload set.
    r.Function("New", Overloads<kSceneObject3, kSceneObject4>);
    // The nullptr stands where a setter would go: scripts can read this variable but have no
    // setter for it.
    r.Variable("transform", Getter<kSceneObject5>, nullptr);
    r.Variable("activeSelf", Getter<&SceneObject::ActiveSelf>, nullptr);
    r.Variable("activeInHierarchy", Getter<&SceneObject::ActiveInHierarchy>, nullptr);
    r.Variable("tag", Getter<&SceneObject::Tag>, Setter<&SceneObject::SetTag>);
    r.Variable("layer", Getter<&SceneObject::Layer>, Setter<&SceneObject::SetLayer>);
    r.EndClass();
}

}  // namespace engine::lua
