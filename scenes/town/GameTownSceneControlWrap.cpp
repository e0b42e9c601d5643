/*
 * Makes the town controller usable from Lua and describes its fields to the component system. Most
 * methods go through the generic Function template, which works from a member pointer alone.
 * Hand-written wrappers cover what that template is not used for here: callbacks that carry the
 * script's own table, getters that return a flag and a value, and walk commands with their own nil
 * check. The Lua table and the component field list are built by two separate functions, and a
 * single offer object at the end hands both to the shell. A member that should be visible to both
 * sides has to be added in both lists.
 */
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/town/BubbleInfo.h"
#include "scenes/town/GameTownSceneControl.h"
#include "scenes/town/TownWraps.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;
using Town = GameTownSceneControl;

namespace game_town_scene_control_wrap {

// A script function with the scripts' table as its first argument; called only while it lives.
template <class... A>
std::function<void(A...)> Bound(lua_State* L, int fnIndex, const LuaTable& self) {
    // Nil, a missing argument or any other non-function gives an empty std::function. The town can
    // then tell that there is no callback by testing the function itself.
    if (!lua_isfunction(L, fnIndex)) return {};
    // The callback sits behind a shared pointer because std::function copies what it holds. Copies
    // of the result then share one Lua callback instead of each needing its own.
    auto cb = std::make_shared<LuaCallback>(Stack<LuaFunction>::Check(L, fnIndex), self);
    // The town calls the result without knowing about the table. For the click callback, a call
    // with (5, pos, obj, 2) reaches the script as (self, 5, pos, obj, 2).
    return [cb](A... a) {
        // Liveness is tested at each call, not when the function is bound, because the town can
        // keep the function longer than the script side lives. A dead callback is skipped
        // silently, and whatever the script returns is dropped.
        if (cb->IsAlive()) cb->template Invoke<void>(a...);
    };
}

int SetClickObjCallbackLuaFunc(lua_State* L) {
    // The argument checks can throw, and a C++ exception must not run out through the
    // interpreter's C frames. That is why all the work, including the first check, sits inside the
    // function given to Guard.
    return Guard(L, [&] {
        Town* town = Stack<Town*>::Check(L, 1);
        // The type check can still yield a null pointer, so the receiver is tested again before it
        // is used. The error names argument 1, the object before the colon in a script call.
        if (!town) ThrowArgError(L, 1, "GameTownSceneControl");
        // The table is optional: anything else in second place becomes a default-constructed
        // LuaTable, and the callbacks after it keep their positions.
        LuaTable self = lua_istable(L, 2) ? Stack<LuaTable>::Check(L, 2) : LuaTable();
        // Stack positions 3 to 10 match the method's eight parameters in order, and each type list
        // has to agree with the parameter it fills. The positions count from the bottom of the
        // stack, so C++ being free to evaluate the arguments in any order does not mix them up.
        town->SetClickObjCallbackLuaFunc(
            Bound<int32_t, engine::Vector3, engine::SceneObject*, int32_t>(L, 3, self), Bound<>(L, 4, self),
            Bound<engine::SceneObject*>(L, 5, self), Bound<engine::Vector3>(L, 6, self),
            Bound<int32_t, engine::SceneObject*, int32_t>(L, 7, self), Bound<engine::Collider*>(L, 8, self),
            Bound<engine::Collider*>(L, 9, self), Bound<engine::Collider*>(L, 10, self));
        // The number of values handed back to Lua, here none.
        return 0;
    });
}

// The getters with an out value give two results: the flag, then the value.
template <class V, auto Get>
int Out(lua_State* L) {
    // One template serves every getter that takes an id. V is the type of the out value, and Get
    // is an adapter with a fixed shape, so a new getter needs only another adapter and a line in
    // the registration.
    return Guard(L, [&] {
        Town* town = Stack<Town*>::Check(L, 1);
        if (!town) ThrowArgError(L, 1, "GameTownSceneControl");
        // The braces value-initialise, so a pointer starts as null. If the lookup fails without
        // writing to it, the script gets that null and not an indeterminate pointer.
        V value{};
        // Lua hands the id over as a double, and the cast drops any fraction, so 12.7 looks up id
        // 12.
        const bool found = Get(*town, static_cast<int32_t>(Stack<double>::Check(L, 2)), value);
        // The order of the pushes is the order of the results in the script, as in "local found,
        // pos = town:GetSceneObjPos(7)". Both are pushed even on a miss, so the count below is the
        // same in either case.
        Push(L, found);
        Push(L, value);
        return 2;
    });
}
// The unary plus turns the lambda into a plain function pointer, which can be a template argument
// for Out. The adapters also hide the differences between the getters, so that Out can call each
// as Get(town, id, value).
constexpr auto kSceneObj = +[](Town& t, int32_t id, engine::SceneObject*& o) { return t.GetSceneObj(id, o); };
constexpr auto kSceneObjPos =
    +[](Town& t, int32_t id, engine::Vector3& p) { return t.GetSceneObjPos(id, p); };
constexpr auto kSceneBubble =
    +[](Town& t, int32_t id, BubbleInfo*& b) { return t.GetSceneBubbleInfo(id, b); };
constexpr auto kPlayerPos = +[](Town& t, int32_t id, engine::Vector3& p) { return t.GetOnePlayerPos(id, p); };
constexpr auto kPetPos = +[](Town& t, int32_t id, engine::Vector3& p) { return t.GetPetPos(id, p); };

template <auto Get>
int OwnOut(lua_State* L) {
    // The variant for getters without an id argument. Get is a member pointer here, since no
    // adapter is needed when the out value is the only parameter.
    return Guard(L, [&] {
        Town* town = Stack<Town*>::Check(L, 1);
        if (!town) ThrowArgError(L, 1, "GameTownSceneControl");
        engine::Vector3 value;
        // This push has to come first for two reasons: the flag is the first result, and the call
        // inside it is what fills the value pushed next.
        Push(L, (town->*Get)(value));
        Push(L, value);
        return 2;
    });
}

constexpr auto kOwnGoto = +[](Town* t, engine::Vector3 p) {
    // A nil receiver raises an error that names the method, worded as a nil index and not as a bad
    // argument like in the wrappers above.
    if (!t) throw ScriptError(NilIndexMessage("OwnPlayerGoto"));
    return t->OwnPlayerGoto(p);
};
// The position is taken by value and passed on to a const reference parameter. The returned bool
// goes back to the script.
constexpr auto kOneGoto = +[](Town* t, int32_t id, engine::Vector3 p) {
    if (!t) throw ScriptError(NilIndexMessage("OnePlayerGoto"));
    return t->OnePlayerGoto(id, p);
};

}  // namespace game_town_scene_control_wrap

static void GameTownSceneControlWrap(Registrar& r) {
    using namespace game_town_scene_control_wrap;
    // The second template argument has to be the real C++ base, and it matches the Base entry in
    // the component registration below. The calls up to EndClass belong to this class.
    r.BeginClass<Town, SceneDollBase>("GameTownSceneControl");
    // A static method, so scripts call it with a dot and no object. It is how a script gets hold
    // of the town before it uses the methods below.
    r.Function("GetInst", Function<&Town::GetInst>);
    r.Function("SetCanHideObjShowState", Function<&Town::SetCanHideObjShowState>);
    // Registered through Out because the C++ method returns its position by reference; the script
    // receives it as a second result instead.
    r.Function("GetSceneObjPos", Out<engine::Vector3, kSceneObjPos>);
    r.Function("GetSceneObj", Out<engine::SceneObject*, kSceneObj>);
    r.Function("GetSceneBubbleInfo", Out<BubbleInfo*, kSceneBubble>);
    r.Function("SetClickObjCallbackLuaFunc", SetClickObjCallbackLuaFunc);
    r.Function("CreateGroundEffect", Function<&Town::CreateGroundEffect>);
    r.Function("DeleteGroundEffect", Function<&Town::DeleteGroundEffect>);
    r.Function("ResetModelShadowCaster", Function<&Town::ResetModelShadowCaster>);
    r.Function("CreateOwnPlayer", Function<&Town::CreateOwnPlayer>);
    r.Function("SetCanUseJoyStick", Function<&Town::SetCanUseJoyStick>);
    r.Function("ReCreateOwnPlayer", Function<&Town::ReCreateOwnPlayer>);
    r.Function("ReCreatePet", Function<&Town::ReCreatePet>);
    r.Function("ResetCameraTarget", Function<&Town::ResetCameraTarget>);
    r.Function("CreatePet", Function<&Town::CreatePet>);
    r.Function("SetOwnHeadWord", Function<&Town::SetOwnHeadWord>);
    r.Function("CreateOtherPlayer", Function<&Town::CreateOtherPlayer>);
    r.Function("SetOnePlayerHeadWord", Function<&Town::SetOnePlayerHeadWord>);
    r.Function("GetOnePlayerPos", Out<engine::Vector3, kPlayerPos>);
    r.Function("GetPetPos", Out<engine::Vector3, kPetPos>);
    r.Function("GetPetObj", Function<&Town::GetPetObj>);
    r.Function("GetOwnPlayerPos", OwnOut<&Town::GetOwnPlayerPos>);
    r.Function("GetOwnPetPos", OwnOut<&Town::GetOwnPetPos>);
    r.Function("CreateNPC", Function<&Town::CreateNPC>);
    r.Function("SetOneNPCHeadWord", Function<&Town::SetOneNPCHeadWord>);
    r.Function("RemoveOneNpc", Function<&Town::RemoveOneNpc>);
    r.Function("RemoveAllNpc", Function<&Town::RemoveAllNpc>);
    r.Function("LetNPCPlayAni", Function<&Town::LetNPCPlayAni>);
    // Uses the adapter and not the member pointer, to get its nil check. OnePlayerGoto below does
    // the same.
    r.Function("OwnPlayerGoto", Function<kOwnGoto>);
    r.Function("OwnPlayerGotoObj", Function<&Town::OwnPlayerGotoObj>);
    r.Function("SetOwnPlayerTargetObj", Function<&Town::SetOwnPlayerTargetObj>);
    r.Function("OnePlayerGoto", Function<kOneGoto>);
    r.Function("RemoveOnePlayer", Function<&Town::RemoveOnePlayer>);
    r.Function("RemoveOnePet", Function<&Town::RemoveOnePet>);
    r.Function("RemoveAllPlayer", Function<&Town::RemoveAllPlayer>);
    // RandomPoint has two overloads, so its plain address would be ambiguous as a template
    // argument. A dedicated wrapper is used instead.
    r.Function("RandomPoint", RandomPointFunction<Town>);
    r.Function("WorldToScreenPoint", Function<&Town::WorldToScreenPoint>);
    r.Function("SyncOwnPlayerPos", Function<&Town::SyncOwnPlayerPos>);
    r.Function("Release", Function<&Town::Release>);
    // This callback takes no arguments and the method has no table parameter, so a script that
    // needs its own table here has to capture it in a closure.
    r.Function("EnterTownWithLeaveHomeAni", Function<&Town::EnterTownWithLeaveHomeAni>);
    r.Function("EnterTownWithFirstEnterTownAni", Function<&Town::EnterTownWithFirstEnterTownAni>);
    r.Function("EnterTownWithNoAni", Function<&Town::EnterTownWithNoAni>);
    r.Function("CameraAniState", Function<&Town::CameraAniState>);
    r.Function("SetAllDollShowState", Function<&Town::SetAllDollShowState>);
    r.Function("SetNpcShowState", Function<&Town::SetNpcShowState>);
    r.Function("ModifyPlayerNickName", Function<&Town::ModifyPlayerNickName>);
    r.Function("StopOwnPlayerWalk", Function<&Town::StopOwnPlayerWalk>);
    r.Function("SetHomeDoorObstacleState", Function<&Town::SetHomeDoorObstacleState>);
    r.Function("TryPlayLeaveHome", Function<&Town::TryPlayLeaveHome>);
    r.Function("TryPlayGoHome", Function<&Town::TryPlayGoHome>);
    r.Function("SetOwnPlayerCanClick", Function<&Town::SetOwnPlayerCanClick>);
    r.Function("GetOwnPlayerObj", Function<&Town::GetOwnPlayerObj>);
    r.Function("SetOwnPlayerCanRunState", Function<&Town::SetOwnPlayerCanRunState>);
    r.Function("GetHeadLookCameraYawAngle", Function<&Town::GetHeadLookCameraYawAngle>);
    r.Function("AddExcludeOnUGUIModuleList", Function<&Town::AddExcludeOnUGUIModuleList>);
    r.Function("SetPanCheckMoveValue", Function<&Town::SetPanCheckMoveValue>);
    r.Function("SetJoyStickUIPenetrateArea", Function<&Town::SetJoyStickUIPenetrateArea>);
    r.Function("SetCanChangeCameraDistance", Function<&Town::SetCanChangeCameraDistance>);
    r.Function("SetPanLeftCallbackFunc", Function<&Town::SetPanLeftCallbackFunc>);
    r.Function("AddHologramMaterial", Function<&Town::AddHologramMaterial>);
    r.Function("RemoveHologramMaterial", Function<&Town::RemoveHologramMaterial>);
    r.Function("SetLoadModelOkFunc", Function<&Town::SetLoadModelOkFunc>);
    // Variables read and write the member itself, with no method in between. Nothing checks a
    // range, and nothing is told about the change.
    r.Variable("PlayerMoveSpeed", Getter<&Town::PlayerMoveSpeed>, Setter<&Town::PlayerMoveSpeed>);
    r.Variable("MoveIsUseTimeDelta", Getter<&Town::MoveIsUseTimeDelta>, Setter<&Town::MoveIsUseTimeDelta>);
    r.Variable("MoveDisPerFrame", Getter<&Town::MoveDisPerFrame>, Setter<&Town::MoveDisPerFrame>);
    r.Variable("PlayerMoveAcceleration", Getter<&Town::PlayerMoveAcceleration>,
               Setter<&Town::PlayerMoveAcceleration>);
    r.Variable("PlayerMoveAniSpeed", Getter<&Town::PlayerMoveAniSpeed>, Setter<&Town::PlayerMoveAniSpeed>);
    r.Variable("m_fSyncPosTime", Getter<&Town::m_fSyncPosTime>, Setter<&Town::m_fSyncPosTime>);
    r.Variable("IsCanJoyStickUntilAutoGoto", Getter<&Town::IsCanJoyStickUntilAutoGoto>,
               Setter<&Town::IsCanJoyStickUntilAutoGoto>);
    r.Variable("CheckCameraCanViewLength", Getter<&Town::CheckCameraCanViewLength>,
               Setter<&Town::CheckCameraCanViewLength>);
    r.Variable("CheckCameraCanViewBound", Getter<&Town::CheckCameraCanViewBound>,
               Setter<&Town::CheckCameraCanViewBound>);
    r.Variable("Now_ClickId", Getter<&Town::Now_ClickId>, Setter<&Town::Now_ClickId>);
    r.Variable("OwnPlayerLeaveHomeDoorOpenTime", Getter<&Town::OwnPlayerLeaveHomeDoorOpenTime>,
               Setter<&Town::OwnPlayerLeaveHomeDoorOpenTime>);
    r.Variable("OwnPlayerLeaveHomeAniTime", Getter<&Town::OwnPlayerLeaveHomeAniTime>,
               Setter<&Town::OwnPlayerLeaveHomeAniTime>);
    // This and PanLeftCallback hold a script function in a shared pointer, so they use a helper of
    // their own instead of Getter and Setter.
    ScriptFunctionVariable<Town, &Town::ClickObjFunc>::Register(r, "ClickObjFunc");
    ScriptFunctionVariable<Town, &Town::PanLeftCallback>::Register(r, "PanLeftCallback");
    r.Variable("CanClick", Getter<&Town::CanClick>, Setter<&Town::CanClick>);
    // Read-only, as the setter is null. The getter is a method, so each read asks the town again
    // and a script should not expect an old result to follow a re-created player.
    r.Variable("OwnPlayerObj", Getter<&Town::OwnPlayerObj>, nullptr);
    r.Variable("OwnPetObj", Getter<&Town::OwnPetObj>, nullptr);
    r.EndClass();
}

namespace {

// Pairs each field's string name with a member pointer. The string is the lookup key, so renaming
// a C++ member should leave its string alone, or data stored under the old name no longer finds
// it.
void RegisterGameTownSceneControlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::AssetMember;
    using engine::fields::Member;
    using engine::fields::RefList;
    // The entry kind follows the member's type: Ref for a single handle, RefList for a vector of
    // handles, AssetMember for a shared asset, and Field with a plain value for numbers and flags.
    // Now_ClickId, CanClick and the script function slots are not listed, so they begin with their
    // C++ defaults.
    registry.Register<GameTownSceneControl>("GameTownSceneControl")
        .Base("SceneDollBase")
        .Ref("m_OwnHeroRoot", &GameTownSceneControl::m_OwnHeroRoot)
        .Ref("m_OtherHeroRoot", &GameTownSceneControl::m_OtherHeroRoot)
        .Ref("m_SceneObjsRoot", &GameTownSceneControl::m_SceneObjsRoot)
        .Field("CheckCameraCanViewLength", &GameTownSceneControl::CheckCameraCanViewLength)
        .Field("m_JoyStickAreaWidthRate", &GameTownSceneControl::m_JoyStickAreaWidthRate)
        .Field("m_JoyStickAreaHeightRate", &GameTownSceneControl::m_JoyStickAreaHeightRate)
        .Ref("m_CameraMoveAnimator", &GameTownSceneControl::m_CameraMoveAnimator)
        .Field(RefList("m_CabHideSceneRoot", &GameTownSceneControl::m_CabHideSceneRoot))
        .Field(AssetMember("m_RuntimeAnimatorController", &GameTownSceneControl::m_RuntimeAnimatorController))
        .Field(AssetMember("hologramMat", &GameTownSceneControl::hologramMat))
        .Field(Member("PlayerMoveSpeed", &GameTownSceneControl::PlayerMoveSpeed))
        .Field(Member("MoveIsUseTimeDelta", &GameTownSceneControl::MoveIsUseTimeDelta))
        .Field(Member("MoveDisPerFrame", &GameTownSceneControl::MoveDisPerFrame))
        .Field(Member("PlayerMoveAcceleration", &GameTownSceneControl::PlayerMoveAcceleration))
        .Field(Member("PlayerMoveAniSpeed", &GameTownSceneControl::PlayerMoveAniSpeed))
        .Field(Member("OffsetOfDesAndMaster", &GameTownSceneControl::OffsetOfDesAndMaster))
        .Field(Member("OffsetOfPetAndMaster", &GameTownSceneControl::OffsetOfPetAndMaster))
        .Field(Member("m_fSyncPosTime", &GameTownSceneControl::m_fSyncPosTime))
        .Field(Member("IsCanJoyStickUntilAutoGoto", &GameTownSceneControl::IsCanJoyStickUntilAutoGoto))
        .Field(Member("CheckCameraCanViewBound", &GameTownSceneControl::CheckCameraCanViewBound))
        .Field(
            Member("OwnPlayerLeaveHomeDoorOpenTime", &GameTownSceneControl::OwnPlayerLeaveHomeDoorOpenTime))
        .Field(Member("OwnPlayerLeaveHomeAniTime", &GameTownSceneControl::OwnPlayerLeaveHomeAniTime))
        .Field(Member("m_TapMaxDuration", &GameTownSceneControl::m_TapMaxDuration))
        .Field(Member("m_TapMaxMove", &GameTownSceneControl::m_TapMaxMove))
        .Field(Member("m_DragCheckValue", &GameTownSceneControl::m_DragCheckValue));
}

// The only place that refers to the two registration functions, both of which are local to this
// file. Without this object the town would be missing from Lua and from the component registry
// alike.
const shell::ClassOffer kGameTownSceneControlOffer{"scenes", "GameTownSceneControl", GameTownSceneControlWrap,
                                                   RegisterGameTownSceneControlComponents};

}  // namespace
