/*
 * Exposes GestrixForLua to scripts under the name GestrelForLua, through thin functions that adapt
 * the arguments.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/widgets/input/GestrixForLua.h"

using namespace engine::lua;

namespace gestrix_for_lua_wrap {
// The unary plus turns the lambda into a plain function pointer, which can then serve as a
// template argument of Function.
constexpr auto kAddClick = +[](const std::string& name, LuaFunction fn) {
    GestrixForLua::AddClick(name, ui_wraps::ToScriptFunction(std::move(fn)));
};
constexpr auto kRemoveClick = +[](const std::string& name) { GestrixForLua::RemoveClick(name); };
constexpr auto kSetMainCamera = +[](engine::SceneObject* o) { GestrixForLua::SetMainCamera(o); };

void GestrixForLuaWrap(Registrar& r) {
    r.BeginClass<GestrixForLua>("GestrelForLua");
    r.Function("AddClick", Function<kAddClick>);
    r.Function("SetMainCamera", Function<kSetMainCamera>);
    r.Function("RemoveClick", Function<kRemoveClick>);
    // The shown class has only static members, so an instance carries no state of its own.
    r.Function("New", Function<&Make<GestrixForLua>>);
    r.EndClass();
}

const shell::ClassOffer kGestrixForLuaOffer{"ui", "GestrelForLua", GestrixForLuaWrap, nullptr};

}  // namespace gestrix_for_lua_wrap
