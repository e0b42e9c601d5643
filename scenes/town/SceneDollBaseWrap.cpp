/*
 * Makes SceneDollBase available to Lua scripts and to the component registry. One routine
 * describes the Lua class, with engine::Component as its base and four methods; the other
 * registers the component type. Neither is called here: a constant ClassOffer carries both under
 * the library name "scenes".
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/town/SceneDollBase.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

static void SceneDollBaseWrap(Registrar& r) {
    r.BeginClass<SceneDollBase, engine::Component>("SceneDollBase");
    // The strings are the names scripts call, so renaming one breaks scripts although the C++
    // still compiles.
    r.Function("ReleaseAll", Function<&SceneDollBase::ReleaseAll>);
    r.Function("SetDelayTimeCallback", Function<&SceneDollBase::SetDelayTimeCallback>);
    r.Function("SetCDTimeCallback", Function<&SceneDollBase::SetCDTimeCallback>);
    r.Function("SetCDTimeCallbackWithDelay", Function<&SceneDollBase::SetCDTimeCallbackWithDelay>);
    r.EndClass();
}

namespace {

void RegisterSceneDollBaseComponents(engine::ComponentRegistry& registry) {
    registry.Register<SceneDollBase>("SceneDollBase");
}

const shell::ClassOffer kSceneDollBaseOffer{"scenes", "SceneDollBase", SceneDollBaseWrap,
                                            RegisterSceneDollBaseComponents};

}  // namespace
