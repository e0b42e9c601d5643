/*
 * Makes the screen commands known to the component registry with their serialized fields.
 * RegisterCutsceneComponents holds the same entries, so the two lists have to change together.
 */
#include "battle/cutscene/CmtScreenCommands.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace cmt_screen_commands_fields {

void RegisterCmtScreenCommandsComponents(engine::ComponentRegistry& registry) {
    using namespace engine::fields;
    registry.Register<CmtFadeCameraPlane>("CmtFadeCameraPlane")
        .Base("CmtBase")
        .Field(Member("FadeTime", &CmtFadeCameraPlane::FadeTime))
        .Field(Member("MinAlpha", &CmtFadeCameraPlane::MinAlpha));
    registry.Register<CmtHideScene>("CmtHideScene")
        .Base("CmtBase")
        .Field(Member("FadeTime", &CmtHideScene::FadeTime));
    // Skybox is a shared material, so it goes through AssetMember, where the plain numbers above
    // use Member.
    registry.Register<CmtSkybox>("CmtSkybox")
        .Base("CmtBase")
        .Field(engine::fields::AssetMember("Skybox", &CmtSkybox::Skybox));
}

const shell::ClassOffer kCmtScreenCommandsOffer{"battle", nullptr, RegisterCmtScreenCommandsComponents};

}  // namespace cmt_screen_commands_fields
