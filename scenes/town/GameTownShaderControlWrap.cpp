/*
 * Publishes the hologram material component under one name to two places: to Lua as a class with
 * three functions, and to the component registry with its one stored asset. Both functions travel
 * in a single static offer object; nothing here calls them directly.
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
#include "scenes/town/GameTownShaderControl.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

static void GameTownShaderControlWrap(Registrar& r) {
    r.BeginClass<GameTownShaderControl, engine::Component>("GameTownShaderControl");
    // GetInst is static, so unlike the next two functions it needs no object from the script.
    r.Function("GetInst", Function<&GameTownShaderControl::GetInst>);
    r.Function("AddHologramMaterial", Function<&GameTownShaderControl::AddHologramMaterial>);
    r.Function("RemoveHologramMaterial", Function<&GameTownShaderControl::RemoveHologramMaterial>);
    r.EndClass();
}

namespace {

void RegisterGameTownShaderControlComponents(engine::ComponentRegistry& registry) {
    using engine::fields::AssetMember;
    registry.Register<GameTownShaderControl>("GameTownShaderControl")
        .Field(AssetMember("hologramMat", &GameTownShaderControl::hologramMat));
}

const shell::ClassOffer kGameTownShaderControlOffer{
    "scenes", "GameTownShaderControl", GameTownShaderControlWrap, RegisterGameTownShaderControlComponents};

}  // namespace
