/*
 * Exposes the home scene control to Lua and to the component registry. Two separate registration
 * functions do this: one lists what scripts can call or read, the other names the scene
 * references. Most entries are bound straight to the class's methods; the arrival callback and the
 * click handler go through adapters that first turn script values into the C++ types the class
 * takes. The offer at the end joins both registrations under one class name.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/town/GameHomeSceneControl.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;
using Home = GameHomeSceneControl;

namespace game_home_scene_control_wrap {

// SetClickObjCallbackLuaFunc(self, onArriveObj): the function hears (self, target) while it lives.
int SetClickObjCallbackLuaFunc(lua_State* L) {
    return Guard(L, [&] {
        Home* home = Stack<Home*>::Check(L, 1);
        if (!home) ThrowArgError(L, 1, "GameHomeSceneControl");
        LuaTable self = lua_istable(L, 2) ? Stack<LuaTable>::Check(L, 2) : LuaTable();
        // Passing nil, or another value that is not a function, clears the callback instead of
        // raising an error.
        if (!lua_isfunction(L, 3)) {
            home->SetClickObjCallbackLuaFunc(nullptr);
            return 0;
        }
        // std::function needs a copyable callable, so the callback sits behind a shared_ptr and
        // copies of the lambda share it.
        auto cb = std::make_shared<LuaCallback>(Stack<LuaFunction>::Check(L, 3), std::move(self));
        home->SetClickObjCallbackLuaFunc([cb](engine::SceneObject* target) {
            if (cb->IsAlive()) cb->Invoke<void>(target);
        });
        return 0;
    });
}

// The hits as scripts hold them; a none entry is skipped.
constexpr auto kClick = +[](Home* self, std::vector<std::shared_ptr<engine::RaycastHit>> hits) {
    if (!self) throw ScriptError(NilIndexMessage("OnClickObjFunc"));
    std::vector<engine::RaycastHit> plain;
    for (const auto& hit : hits)
        if (hit) plain.push_back(*hit);
    self->OnClickObjFunc(plain);
};

}  // namespace game_home_scene_control_wrap

static void GameHomeSceneControlWrap(Registrar& r) {
    using namespace game_home_scene_control_wrap;
    r.BeginClass<Home, SceneDollBase>("GameHomeSceneControl");
    r.Function("GetInst", Function<&Home::GetInst>);
    r.Function("SetClickObjCallbackLuaFunc", SetClickObjCallbackLuaFunc);
    r.Function("CreateHomePlayer", Function<&Home::CreateHomePlayer>);
    r.Function("ResetModelShadowCaster", Function<&Home::ResetModelShadowCaster>);
    // The unary plus on kClick turns the lambda into a plain function pointer, which can serve as
    // a template argument here.
    r.Function("OnClickObjFunc", Function<kClick>);
    r.Function("ReleaseObj", Function<&Home::ReleaseObj>);
    r.Function("SetCanHideObjShowState", Function<&Home::SetCanHideObjShowState>);
    r.Function("AddExcludeOnUGUIModuleList", Function<&Home::AddExcludeOnUGUIModuleList>);
    r.Function("PlayerGoto", Function<&Home::PlayerGoto>);
    r.Function("SetStopDistance", Function<&Home::SetStopDistance>);
    ScriptFunctionVariable<Home, &Home::GetClickObjFun>::Register(r, "GetClickObjFun");
    r.Variable("ClickObjParam", Getter<&Home::ClickObjParam>, Setter<&Home::ClickObjParam>);
    r.EndClass();
}

namespace {

void RegisterGameHomeSceneControlComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameHomeSceneControl>("GameHomeSceneControl")
        .Base("SceneDollBase")
        .Ref("m_OwnHeroRoot", &GameHomeSceneControl::m_OwnHeroRoot)
        .Ref("m_SceneObjsRoot", &GameHomeSceneControl::m_SceneObjsRoot);
}

// Both registration functions have internal linkage, so this object is how they are reached from
// outside; dropping it would leave the class unregistered.
const shell::ClassOffer kGameHomeSceneControlOffer{"scenes", "GameHomeSceneControl", GameHomeSceneControlWrap,
                                                   RegisterGameHomeSceneControlComponents};

}  // namespace
