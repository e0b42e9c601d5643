#include "boot/ScriptDelegates.h"

#include "config/json/ServerListConfig.h"
#include "engine/assets/Sprite.h"
#include "engine/base/BaseWraps.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaList.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/world/AsyncOp.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "login/LoginRecord.h"
#include "scenes/town/PlayerMoveController.h"
#include "ui/preview/DollControl.h"

using namespace engine::lua;

namespace {
template <lua_CFunction Ctor>
void Offer(ScriptTypeTable& types, const char* name) {
    types.Add(std::string("System.") + name, [name](Registrar& r) { r.Function(name, Ctor); });
}
}  // namespace

using Game = std::shared_ptr<ServerListConfig::Game>;
using Record = std::shared_ptr<LoginRecord::Data>;

// The base library's module: its date-time type, the lists of numbers and texts, and the delegate
// constructors; callbacks over types that do not exist yet (scene figures) join when their classes
// arrive.
void AddScriptDelegates(ScriptTypeTable& types) {
    types.Add("System.DateTime", DateTimeWrap);
    types.Add("System.Collections.Generic.List_int", [](Registrar& r) { ListWrap<int32_t>(r, "List_int"); });
    types.Add("System.Collections.Generic.List_string",
              [](Registrar& r) { ListWrap<std::string>(r, "List_string"); });
    Offer<DelegateCtor<void()>>(types, "Action");
    Offer<DelegateCtor<bool(int)>>(types, "Predicate_int");
    Offer<DelegateCtor<void(int)>>(types, "Action_int");
    Offer<DelegateCtor<int(int, int)>>(types, "Comparison_int");
    Offer<DelegateCtor<int(int)>>(types, "Func_int_int");
    Offer<DelegateCtor<void(engine::Transform*)>>(types, "Action_ZarvoEngine_Transform");
    Offer<DelegateCtor<void(engine::Object*, int)>>(types, "Action_ZarvoEngine_Object_int");
    Offer<DelegateCtor<void(bool)>>(types, "Action_bool");
    Offer<DelegateCtor<bool()>>(types, "Func_bool");
    Offer<DelegateCtor<void(engine::AsyncOp*)>>(types, "Action_ZarvoEngine_AsyncOperation");
    Offer<DelegateCtor<void(double, bool)>>(types, "Action_double_bool");
    Offer<DelegateCtor<void(engine::SceneObject*)>>(types, "Action_ZarvoEngine_SceneObject");
    Offer<DelegateCtor<void(LuaRef)>>(types, "Action_object");
    Offer<DelegateCtor<void(std::string)>>(types, "Action_string");
    Offer<DelegateCtor<void(engine::Sprite*)>>(types, "Action_ZarvoEngine_Sprite");
    Offer<DelegateCtor<void(engine::Vector2)>>(types, "Action_ZarvoEngine_Vector2");
    Offer<DelegateCtor<void(int, int)>>(types, "Action_int_int");
    Offer<DelegateCtor<void(LuaTable, engine::SceneObject*, int)>>(
        types, "Action_LuaTable_ZarvoEngine_SceneObject_int");
    Offer<DelegateCtor<void(engine::SceneObject*, bool, int)>>(types,
                                                               "Action_ZarvoEngine_SceneObject_bool_int");
    Offer<DelegateCtor<void(LuaRef, LuaRef)>>(types, "Action_object_object");
    Offer<DelegateCtor<void(engine::Vector3, LuaRef, LuaRef)>>(types,
                                                               "Action_ZarvoEngine_Vector3_object_object");
    Offer<DelegateCtor<void(engine::Vector3)>>(types, "Action_ZarvoEngine_Vector3");
    Offer<DelegateCtor<void(LuaRef, LuaRef, engine::SceneObject*)>>(
        types, "Action_object_object_ZarvoEngine_SceneObject");
    Offer<DelegateCtor<void(LuaRef, int)>>(types, "Action_object_int");
    // The tweening package's callbacks: a tween and its value, a chain, a delayed task.
    using engine::Tween;
    Offer<DelegateCtor<void(Tween*, int)>>(types, "Action_Motion_Tweening_Tween_int");
    Offer<DelegateCtor<void(Tween*, float)>>(types, "Action_Motion_Tweening_Tween_float");
    Offer<DelegateCtor<void(Tween*, engine::Vector2)>>(types,
                                                       "Action_Motion_Tweening_Tween_ZarvoEngine_Vector2");
    Offer<DelegateCtor<void(Tween*, engine::Vector3)>>(types,
                                                       "Action_Motion_Tweening_Tween_ZarvoEngine_Vector3");
    Offer<DelegateCtor<void(Tween*, engine::Vector4)>>(types,
                                                       "Action_Motion_Tweening_Tween_ZarvoEngine_Vector4");
    Offer<DelegateCtor<void(Tween*, engine::Quaternion)>>(
        types, "Action_Motion_Tweening_Tween_ZarvoEngine_Quaternion");
    Offer<DelegateCtor<void(Tween*, engine::Color)>>(types, "Action_Motion_Tweening_Tween_ZarvoEngine_Color");
    Offer<DelegateCtor<void(Tween*, engine::Color32)>>(types,
                                                       "Action_Motion_Tweening_Tween_ZarvoEngine_Color32");
    Offer<DelegateCtor<void(Tween*, engine::Rect)>>(types, "Action_Motion_Tweening_Tween_ZarvoEngine_Rect");
    Offer<DelegateCtor<void(engine::Sequence*)>>(types, "Action_Motion_Tweening_Sequence");
    Offer<DelegateCtor<void(engine::CallbackTween*)>>(types, "Action_Motion_Tweening_CallbackTween");
    Offer<DelegateCtor<void(float, float)>>(types, "Action_float_float");
    Offer<DelegateCtor<void(engine::Collider*)>>(types, "Action_ZarvoEngine_Collider");
    Offer<DelegateCtor<void(engine::Collider*, bool)>>(types, "Action_ZarvoEngine_Collider_bool");
    Offer<DelegateCtor<bool(Game)>>(types, "Predicate_ServerListConfig_ServerList_Game");
    Offer<DelegateCtor<void(Game)>>(types, "Action_ServerListConfig_ServerList_Game");
    Offer<DelegateCtor<int(Game, Game)>>(types, "Comparison_ServerListConfig_ServerList_Game");
    Offer<DelegateCtor<bool(Record)>>(types, "Predicate_LoginRecord_Data");
    Offer<DelegateCtor<void(Record)>>(types, "Action_LoginRecord_Data");
    Offer<DelegateCtor<int(Record, Record)>>(types, "Comparison_LoginRecord_Data");
    Offer<DelegateCtor<bool(std::string)>>(types, "Predicate_string");
    Offer<DelegateCtor<int(std::string, std::string)>>(types, "Comparison_string");
    Offer<DelegateCtor<void(engine::SceneObject*, int)>>(types, "Action_ZarvoEngine_SceneObject_int");
    Offer<DelegateCtor<void(DollControl*)>>(types, "Action_DollControl");
    Offer<DelegateCtor<void(PlayerMoveController*, engine::Vector3, engine::SceneObject*)>>(
        types, "Action_PlayerMoveController_ZarvoEngine_Vector3_ZarvoEngine_SceneObject");
}
