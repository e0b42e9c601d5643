/*
 * Binds the guild hall control to Lua and describes it to the component registry. Most entries are
 * generated from member pointers; adapters written by hand cover a method with an output argument,
 * a nil object and a list of hits that may hold gaps. The ClassOffer at the end carries both
 * functions, which nothing else here calls.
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
#include "engine/world/Transform.h"
#include "scenes/town/GameGuildSceneControl.h"
#include "scenes/town/TownWraps.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;
using Guild = GameGuildSceneControl;

namespace game_guild_scene_control_wrap {

// The C++ method returns a flag and fills a reference, so Lua gets two results instead: the flag
// first, then the position, which is zero when the flag is false.
int GetSceneObjPos(lua_State* L) {
    return Guard(L, [&] {
        Guild* guild = Stack<Guild*>::Check(L, 1);
        if (!guild) ThrowArgError(L, 1, "GameGuildSceneControl");
        engine::Vector3 pos;
        // The call finishes before its flag is pushed, so pos is filled by the time the next line
        // reads it. The id arrives as a Lua number and loses any fraction: 3.7 becomes 3.
        Push(L, guild->GetSceneObjPos(static_cast<int32_t>(Stack<double>::Check(L, 2)), pos));
        Push(L, pos);
        return 2;
    });
}

// Tests the object itself, so a nil receiver ends in a script error that names the method instead
// of a null dereference.
constexpr auto kGoto = +[](Guild* g, int32_t id, engine::Vector3 p) {
    if (!g) throw ScriptError(NilIndexMessage("OnePlayerGoto"));
    return g->OnePlayerGoto(id, p);
};
// The hits as scripts hold them; a none entry is skipped.
constexpr auto kClick = +[](Guild* self, std::vector<std::shared_ptr<engine::RaycastHit>> hits) {
    if (!self) throw ScriptError(NilIndexMessage("OnClickObjFunc"));
    // Order is kept, because OnClickObjFunc lets the last hit with a collider win: a, none, b
    // becomes a, b and b is reported.
    std::vector<engine::RaycastHit> plain;
    for (const auto& hit : hits)
        if (hit) plain.push_back(*hit);
    self->OnClickObjFunc(plain);
};

}  // namespace game_guild_scene_control_wrap

static void GameGuildSceneControlWrap(Registrar& r) {
    using namespace game_guild_scene_control_wrap;
    // Members of SceneDollBase are not repeated here; the base is named instead. OnePlayerGotoObj
    // and the gesture handlers have no entry, so this table gives scripts no name for them.
    r.BeginClass<Guild, SceneDollBase>("GameGuildSceneControl");
    r.Function("GetInst", Function<&Guild::GetInst>);
    r.Function("AddExcludeOnUGUIModuleList", Function<&Guild::AddExcludeOnUGUIModuleList>);
    r.Function("OnClickObjFunc", Function<kClick>);
    r.Function("CreateOtherPlayer", Function<&Guild::CreateOtherPlayer>);
    r.Function("OnePlayerGoto", Function<kGoto>);
    r.Function("RemoveOnePlayer", Function<&Guild::RemoveOnePlayer>);
    r.Function("SetSceneObjPos", Function<&Guild::SetSceneObjPos>);
    // Already a raw Lua function that reads its own arguments, so it goes in without the Function
    // wrapper.
    r.Function("GetSceneObjPos", GetSceneObjPos);
    r.Function("RandomPoint", RandomPointFunction<Guild>);
    r.Function("RemoveAllPlayer", Function<&Guild::RemoveAllPlayer>);
    r.Function("ModifyPlayerNickName", Function<&Guild::ModifyPlayerNickName>);
    r.Function("SetOnePlayerHeadWord", Function<&Guild::SetOnePlayerHeadWord>);
    r.Function("Release", Function<&Guild::Release>);
    r.Function("SetPanLeftCallbackFunc", Function<&Guild::SetPanLeftCallbackFunc>);
    r.Function("SetJoyStickUIPenetrateArea", Function<&Guild::SetJoyStickUIPenetrateArea>);
    // This field holds a script function rather than a plain value, so a helper registers it
    // instead of the Getter and Setter pair used below.
    ScriptFunctionVariable<Guild, &Guild::GetClickObjFun>::Register(r, "GetClickObjFun");
    r.Variable("ClickObjParam", Getter<&Guild::ClickObjParam>, Setter<&Guild::ClickObjParam>);
    r.Variable("PlayerMoveSpeed", Getter<&Guild::PlayerMoveSpeed>, Setter<&Guild::PlayerMoveSpeed>);
    r.Variable("PlayerMoveAcceleration", Getter<&Guild::PlayerMoveAcceleration>,
               Setter<&Guild::PlayerMoveAcceleration>);
    r.Variable("PlayerMoveAniSpeed", Getter<&Guild::PlayerMoveAniSpeed>, Setter<&Guild::PlayerMoveAniSpeed>);
    r.Variable("IsCanJoyStickUntilAutoGoto", Getter<&Guild::IsCanJoyStickUntilAutoGoto>,
               Setter<&Guild::IsCanJoyStickUntilAutoGoto>);
    r.EndClass();
}

namespace {

// The hero root is the one field of this class the registry knows; speeds and tap limits start
// from the header's initialisers.
void RegisterGameGuildSceneControlComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameGuildSceneControl>("GameGuildSceneControl")
        .Base("SceneDollBase")
        .Ref("m_OtherHeroRoot", &GameGuildSceneControl::m_OtherHeroRoot);
}

// Must stay at namespace scope, as its construction at start-up is what offers the class.
const shell::ClassOffer kGameGuildSceneControlOffer{
    "scenes", "GameGuildSceneControl", GameGuildSceneControlWrap, RegisterGameGuildSceneControlComponents};

}  // namespace
