/*
 * Publishes the controller twice under one string name, as a Lua class and as a registered
 * component, and bundles both functions in one ClassOffer for the shell.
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
#include "scenes/town/PlayerMoveController.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

static void PlayerMoveControllerWrap(Registrar& r) {
    r.BeginClass<PlayerMoveController, engine::Component>("PlayerMoveController");
    // The only method bound here. Scripts call it by the string, so a renamed C++ method needs a
    // new pointer but can keep its script name.
    r.Function("StopWalkAni", Function<&PlayerMoveController::StopWalkAni>);
    r.EndClass();
}

namespace {

void RegisterPlayerMoveControllerComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerMoveController>("PlayerMoveController");
}

const shell::ClassOffer kPlayerMoveControllerOffer{"scenes", "PlayerMoveController", PlayerMoveControllerWrap,
                                                   RegisterPlayerMoveControllerComponents};

}  // namespace
