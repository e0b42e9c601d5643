/*
 * Makes the isle scene controller available to Lua scripts and to the component registry. One
 * function builds the script class on top of SceneCharCtrl, another describes the component's
 * fields by name, and the offer at the end bundles both under the class name. Most entries bind
 * the C++ methods directly; small adapters stand in where a default argument or a static pointer
 * has to be exposed.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/map/RuvuDeRadirevaSceneControl.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"
#include "ui/ScriptFunctionWraps.h"

using namespace engine::lua;

namespace ruvu_de_radireva_scene_control_wrap {
using C = RuvuDeRadirevaSceneControl;
// A pointer to a member function carries no default arguments, so the call without revive needs a
// function of its own.
constexpr auto kPlay = +[](C& c, int64_t id, int32_t anim) { c.PlayPlayerAnime(id, anim, false); };
constexpr auto kGetInstance = +[]() { return C::Instance(); };
// A class variable holding an object: the value comes second, after the class table.
int SetInstance(lua_State* L) {
    return Guard(L, [&] {
        C::SetInstance(Stack<C*>::Check(L, 2));
        // The count of Lua results: an assignment gives none back.
        return 0;
    });
}
}  // namespace ruvu_de_radireva_scene_control_wrap

static void RuvuDeRadirevaSceneControlWrap(Registrar& r) {
    using namespace ruvu_de_radireva_scene_control_wrap;
    r.BeginClass<C, SceneCharCtrl>("RuvuDeRadirevaSceneControl");
    r.Function("CreatePlayer", Function<&C::CreatePlayer>);
    r.Function("MovePlayer", Function<&C::MovePlayer>);
    r.Function("StopMove", Function<&C::StopMove>);
    // Scripts may leave out the last argument: (7, 2) goes through kPlay and runs as
    // PlayPlayerAnime(7, 2, false), while (7, 2, true) reaches the method itself.
    r.Function("PlayPlayerAnime", Overloads<kPlay, &C::PlayPlayerAnime>);
    r.Function("IsInFrustum", Function<&C::IsInFrustum>);
    r.Function("SetPointerRot", Function<&C::SetPointerRot>);
    r.Function("Lua_InitSceneBound", Function<&C::Lua_InitSceneBound>);
    r.Function("Lua_GetRandomHeight", Function<&C::Lua_GetRandomHeight>);
    r.Function("Lua_CameraFollowTarget", Function<&C::Lua_CameraFollowTarget>);
    r.Function("Lua_RegisterGestureEventHandlers", Function<&C::Lua_RegisterGestureEventHandlers>);
    r.Function("Lua_ClearGestureEventHandlers", Function<&C::Lua_ClearGestureEventHandlers>);
    // Clear is virtual, so the call through this pointer still runs the override of the object's
    // real class.
    r.Function("Clear", Function<&C::Clear>);
    // Readable and writable, so a script can replace the published controller.
    r.Variable("Instance", Getter<kGetInstance>, SetInstance);
    ScriptFunctionVariable<C, &C::UpdateFun>::Register(r, "UpdateFun");
    // A method in C++, but scripts read it as a variable; with no setter given they cannot assign
    // it.
    r.Variable("UiCamera", Getter<&C::UiCamera>, nullptr);
    r.EndClass();
}

namespace {

void RegisterRuvuDeRadirevaSceneControlComponents(engine::ComponentRegistry& registry) {
    // The base is named by text, so it must match the name under which SceneCharCtrl registers
    // itself.
    registry.Register<RuvuDeRadirevaSceneControl>("RuvuDeRadirevaSceneControl")
        .Base("SceneCharCtrl")
        .Ref("m_dollRoot", &RuvuDeRadirevaSceneControl::m_dollRoot)
        .Field("WalkSpeed", &RuvuDeRadirevaSceneControl::WalkSpeed)
        .Field("DragSpeed", &RuvuDeRadirevaSceneControl::DragSpeed)
        .Field("RandomHeightList", &RuvuDeRadirevaSceneControl::RandomHeightList)
        .Field(engine::fields::Member("BubbleUIOffset", &RuvuDeRadirevaSceneControl::BubbleUIOffset));
}

const shell::ClassOffer kRuvuDeRadirevaSceneControlOffer{"scenes", "RuvuDeRadirevaSceneControl",
                                                         RuvuDeRadirevaSceneControlWrap,
                                                         RegisterRuvuDeRadirevaSceneControlComponents};

}  // namespace
