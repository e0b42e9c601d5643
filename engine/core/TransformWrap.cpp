/*
 * Exposes Transform to Lua as a class derived from Component. Most entries bind a member function
 * directly; the lambdas cover calls that need a fixed argument, a null check or a string passed on
 * as a path. TransformWrap registers functions first and variables after, and a variable with
 * nullptr in the setter's place has no setter for scripts.
 */
#include "engine/core/Transform.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
// The short form SetParent(p) fixes the second argument at true, the same as calling the longer
// form with keepWorld set.
constexpr auto kTransform0 = +[](Transform* t, Transform* p) { t->SetParent(p, true); };
constexpr auto kTransform1 = +[](Transform* t, Transform* p, bool keepWorld) { t->SetParent(p, keepWorld); };
constexpr auto kTransform2 = +[](Transform* t, std::string path) { return t->FindChildPath(path); };
// IsChildOf takes a reference, so a null argument has to be answered before it is dereferenced:
// nothing is a child of null, and the result is false.
constexpr auto kTransform3 = +[](Transform* t, Transform* a) { return a && t->IsChildOf(*a); };
// Backs the assignment `parent = p`. A setter receives just the one value, so the flag is fixed at
// true, and assigning behaves like the short form of SetParent; change the two together.
constexpr auto kTransform4 = +[](Transform* t, Transform* p) { t->SetParent(p, true); };
}  // namespace

void TransformWrap(Registrar& r) {
    r.BeginClass<Transform, Component>("Transform");
    // The overloads differ in argument count: one argument reaches kTransform0, two reach
    // kTransform1.
    r.Function("SetParent", Overloads<kTransform0, kTransform1>);
    r.Function("GetChild", Function<&Transform::Child>);
    r.Function("Find", Function<kTransform2>);
    r.Function("IsChildOf", Function<kTransform3>);
    r.Function("SetSiblingIndex", Function<&Transform::SetSiblingIndex>);
    r.Function("GetSiblingIndex", Function<&Transform::SiblingIndex>);
    r.Function("TransformPoint", Function<&Transform::TransformPoint>);
    r.Function("InverseTransformPoint", Function<&Transform::InverseTransformPoint>);
    r.Function("TransformDirection", Function<&Transform::TransformDirection>);
    r.Function("InverseTransformDirection", Function<&Transform::InverseTransformDirection>);
    r.Variable("parent", Getter<&Transform::Parent>, Setter<kTransform4>);
    r.Variable("childCount", Getter<&Transform::ChildCount>, nullptr);
    r.Variable("position", Getter<&Transform::Position>, Setter<&Transform::SetPosition>);
    r.Variable("localPosition", Getter<&Transform::LocalPosition>, Setter<&Transform::SetLocalPosition>);
    r.Variable("rotation", Getter<&Transform::Rotation>, Setter<&Transform::SetRotation>);
    r.Variable("localRotation", Getter<&Transform::LocalRotation>, Setter<&Transform::SetLocalRotation>);
    r.Variable("eulerAngles", Getter<&Transform::EulerAngles>, Setter<&Transform::SetEulerAngles>);
    r.Variable("localEulerAngles", Getter<&Transform::LocalEulerAngles>,
               Setter<&Transform::SetLocalEulerAngles>);
    r.Variable("localScale", Getter<&Transform::LocalScale>, Setter<&Transform::SetLocalScale>);
    r.Variable("lossyScale", Getter<&Transform::LossyScale>, nullptr);
    r.Variable("forward", Getter<&Transform::Forward>, Setter<&Transform::SetForward>);
    // Unlike forward, up and right are given no setter, so a script turns the object through
    // forward, rotation or the Euler angles.
    r.Variable("up", Getter<&Transform::Up>, nullptr);
    r.Variable("right", Getter<&Transform::Right>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
