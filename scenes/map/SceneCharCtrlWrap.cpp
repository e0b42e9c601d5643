/*
 * Exposes the character scene base to Lua and to the component registry, so that concrete
 * controllers can name it as their base in both. The script class offers the bubble and quick chat
 * calls, and the offer at the end bundles the two registration functions.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/map/SceneCharCtrl.h"
#include "scenes/town/BubbleInfo.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

static void SceneCharCtrlWrap(Registrar& r) {
    using C = SceneCharCtrl;
    r.BeginClass<C, SceneDollBase>("SceneCharCtrl");
    // Scripts get no bubble when the character has no doll, so they must check the result.
    r.Function("GetBubbleInfo", Function<&C::GetBubbleInfo>);
    r.Function("RemoveBubbleInfo", Function<&C::RemoveBubbleInfo>);
    r.Function("ShowPlayerQuickChat", Function<&C::ShowPlayerQuickChat>);
    r.Function("Clear", Function<&C::Clear>);
    // Assigning this affects bubbles made afterwards; GetBubbleInfo copies it only on creation.
    r.Variable("BubbleUIOffset", Getter<&C::BubbleUIOffset>, Setter<&C::BubbleUIOffset>);
    r.EndClass();
}

namespace {

void RegisterSceneCharCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<SceneCharCtrl>("SceneCharCtrl")
        .Base("SceneDollBase")
        .Field(engine::fields::Member("BubbleUIOffset", &SceneCharCtrl::BubbleUIOffset));
}

const shell::ClassOffer kSceneCharCtrlOffer{"scenes", "SceneCharCtrl", SceneCharCtrlWrap,
                                            RegisterSceneCharCtrlComponents};

}  // namespace
