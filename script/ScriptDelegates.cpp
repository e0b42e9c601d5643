/*
 * Registers the constructors that let scripts turn Lua functions into typed native callbacks. Each
 * entry pairs a script-visible name with a C++ signature, and DelegateCtor is instantiated for
 * that signature. Nothing checks one against the other, so a new entry needs both written to
 * agree.
 */
#include "script/ScriptDelegates.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/runtime/AsyncOp.h"

using namespace engine::lua;

// In the base library's order; callbacks over types that do not exist yet join in their places
// when their classes arrive (sprites, ray-cast hits, tweens, colliders, list entries).
void ScriptDelegatesWrap(Registrar& r) {
    // Action entries return nothing, and the rest of the name lists the parameters in order; a
    // bare "Action" takes none.
    r.Function("Action", DelegateCtor<void()>);
    // Predicate names list only the parameter; the bool result is implied.
    r.Function("Predicate_int", DelegateCtor<bool(int)>);
    r.Function("Action_int", DelegateCtor<void(int)>);
    // Comparison names the element type once, but the callback takes two of them and returns an
    // int.
    r.Function("Comparison_int", DelegateCtor<int(int, int)>);
    // In Func names the last type is the result: "Func_int_int" is int(int), while "Func_bool"
    // further down takes nothing and returns bool.
    r.Function("Func_int_int", DelegateCtor<int(int)>);
    r.Function("Action_ZarvoEngine_Transform", DelegateCtor<void(engine::Transform*)>);
    r.Function("Action_ZarvoEngine_Object_int", DelegateCtor<void(engine::Object*, int)>);
    r.Function("Action_bool", DelegateCtor<void(bool)>);
    r.Function("Func_bool", DelegateCtor<bool()>);
    r.Function("Action_ZarvoEngine_AsyncOperation", DelegateCtor<void(engine::AsyncOp*)>);
    r.Function("Action_double_bool", DelegateCtor<void(double, bool)>);
    r.Function("Action_ZarvoEngine_SceneObject", DelegateCtor<void(engine::SceneObject*)>);
    // "object" stands for a LuaRef, so the parameter is not tied to one native type; "LuaTable"
    // below asks for a table.
    r.Function("Action_object", DelegateCtor<void(LuaRef)>);
    r.Function("Action_string", DelegateCtor<void(std::string)>);
    r.Function("Action_ZarvoEngine_Vector2", DelegateCtor<void(engine::Vector2)>);
    r.Function("Action_int_int", DelegateCtor<void(int, int)>);
    r.Function("Action_LuaTable_ZarvoEngine_SceneObject_int",
               DelegateCtor<void(LuaTable, engine::SceneObject*, int)>);
    r.Function("Action_ZarvoEngine_SceneObject_bool_int",
               DelegateCtor<void(engine::SceneObject*, bool, int)>);
    r.Function("Action_object_object", DelegateCtor<void(LuaRef, LuaRef)>);
    r.Function("Action_ZarvoEngine_Vector3", DelegateCtor<void(engine::Vector3)>);
    r.Function("Action_object_int", DelegateCtor<void(LuaRef, int)>);
    r.Function("Action_float_float", DelegateCtor<void(float, float)>);
    r.Function("Predicate_string", DelegateCtor<bool(std::string)>);
    r.Function("Comparison_string", DelegateCtor<int(std::string, std::string)>);
    r.Function("Action_ZarvoEngine_SceneObject_int", DelegateCtor<void(engine::SceneObject*, int)>);
}
