/*
 * Registers Transform under its script name, tying each function and property to a C++ method at
 * compile time through template arguments. Most entries name the member directly; the small
 * adapters cover the places where its signature doesn't fit. Everything is registered between
 * BeginClass and EndClass, with Component given as the base.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/Transform.h"
#include "engine/world/WorldWraps.h"

namespace engine::lua {

namespace {
// A member pointer carries no default arguments, so the one-argument form has to spell out
// keepWorld as true. The unary plus turns the lambda into a plain function pointer, which can
// serve as a template argument.
constexpr auto kSetParent1 = +[](Transform& t, Transform* p) { t.SetParent(p, true); };
constexpr auto kSetParentVariable = +[](Transform* t, Transform* p) { t->SetParent(p, true); };
constexpr auto kFind = +[](Transform& t, std::string path) { return t.FindChildPath(path); };
// IsChildOf takes a reference, so a null argument is answered with false before it is
// dereferenced.
constexpr auto kIsChildOf = +[](Transform& t, Transform* a) { return a && t.IsChildOf(*a); };
}  // namespace

void TransformWrap(Registrar& r) {
    r.BeginClass<Transform, Component>("Transform");
    // Two forms share the name: with the parent alone world placement is kept, with a second
    // argument the caller decides.
    r.Function("SetParent", Overloads<kSetParent1, &Transform::SetParent>);
    r.Function("GetChild", Function<&Transform::Child>);
    r.Function("Find", Function<kFind>);
    r.Function("IsChildOf", Function<kIsChildOf>);
    r.Function("SetSiblingIndex", Function<&Transform::SetSiblingIndex>);
    r.Function("GetSiblingIndex", Function<&Transform::SiblingIndex>);
    r.Function("TransformPoint", Function<&Transform::TransformPoint>);
    r.Function("InverseTransformPoint", Function<&Transform::InverseTransformPoint>);
    r.Function("TransformDirection", Function<&Transform::TransformDirection>);
    r.Function("InverseTransformDirection", Function<&Transform::InverseTransformDirection>);
    r.Variable("parent", Getter<&Transform::Parent>, Setter<kSetParentVariable>);
    // The null setter goes with values that Transform only derives; childCount follows from the
    // child list.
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
    // Assigning forward turns the transform through SetForward; up and right have no such method
    // and get no setter.
    r.Variable("forward", Getter<&Transform::Forward>, Setter<&Transform::SetForward>);
    r.Variable("up", Getter<&Transform::Up>, nullptr);
    r.Variable("right", Getter<&Transform::Right>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
