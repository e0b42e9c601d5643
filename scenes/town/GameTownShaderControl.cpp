/*
 * Adds a material to the body renderers of a scene object and takes it off again by name. The
 * latest created controller is kept in one static handle, which GetInst reads and a registered
 * static-state hook empties.
 */
#include "scenes/town/GameTownShaderControl.h"

#include <string>

#include "engine/assets/Material.h"
#include "engine/base/StaticState.h"
#include "engine/render/Renderer.h"
#include "engine/world/SceneObject.h"

namespace game_town_shader_control {

// A function-local static is built on first use, so it is ready whatever order the files are
// initialised in.
engine::Handle<GameTownShaderControl>& Current() {
    static engine::Handle<GameTownShaderControl> instance;
    return instance;
}

const bool kShaderControlRegistered =
    engine::StaticState::Register("GameTownShaderControl", [] { Current().Reset(); });

}  // namespace game_town_shader_control

GameTownShaderControl* GameTownShaderControl::GetInst() {
    return game_town_shader_control::Current().Get();
}

void GameTownShaderControl::OnCreate() {
    game_town_shader_control::Current().Reset(this);
}

std::vector<engine::Renderer*> GameTownShaderControl::GetBodyRenderers(engine::SceneObject& object) {
    std::vector<engine::Renderer*> out;
    // Any name containing "Body" counts, with case: "UpperBody" matches, "body" does not.
    for (engine::Renderer* r : object.FindAllInChildren<engine::Renderer>())
        if (r->Owner().GetName().find("Body") != std::string::npos) out.push_back(r);
    return out;
}

void GameTownShaderControl::AppendMaterial(engine::SceneObject* object,
                                           const std::shared_ptr<engine::Material>& material) {
    if (!object) return;
    for (engine::Renderer* r : GetBodyRenderers(*object)) {
        // The edited list takes effect only once it is set back on the renderer.
        auto list = r->SharedMaterials();
        list.push_back(material);
        r->SetSharedMaterials(std::move(list));
    }
}

void GameTownShaderControl::RemoveMaterialNamed(engine::SceneObject* object, const std::string& name) {
    if (!object) return;
    for (engine::Renderer* r : GetBodyRenderers(*object)) {
        auto list = r->SharedMaterials();
        // Searches from the end and stops after one match, so with materials [A, H, H] only the
        // last H goes and one added layer is undone per call.
        for (size_t i = list.size(); i-- > 0;)
            if (list[i] && list[i]->GetName() == name) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        r->SetSharedMaterials(std::move(list));
    }
}

void GameTownShaderControl::AddHologramMaterial(engine::SceneObject* object) {
    AppendMaterial(object, hologramMat);
}

void GameTownShaderControl::RemoveHologramMaterial(engine::SceneObject* object) {
    RemoveMaterialNamed(object, hologramMat ? hologramMat->GetName() : std::string());
}
