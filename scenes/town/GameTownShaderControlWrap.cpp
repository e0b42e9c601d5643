#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/SceneObject.h"
#include "scenes/ScenesWraps.h"
#include "scenes/town/GameTownShaderControl.h"

using namespace engine::lua;

void GameTownShaderControlWrap(Registrar& r) {
    r.BeginClass<GameTownShaderControl, engine::Component>("GameTownShaderControl");
    r.Function("GetInst", Function<&GameTownShaderControl::GetInst>);
    r.Function("AddHologramMaterial", Function<&GameTownShaderControl::AddHologramMaterial>);
    r.Function("RemoveHologramMaterial", Function<&GameTownShaderControl::RemoveHologramMaterial>);
    r.EndClass();
}
