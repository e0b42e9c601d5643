/*
 * Registers the battle camera and the per-node framing CamCfg as components with their stored
 * settings. The two framings of BattleCamera are nested records, so their layout is described once
 * in offsets and used for both. Run-time state such as the target and the velocity is not
 * registered; CameraLook and the late update fill it.
 */
#include "camera/control/BattleCamera.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"

namespace battle_camera_fields {

// An order below the default, so that a pose written in a frame is applied in that same frame
// rather than one frame late.
constexpr int kBeforeTheGameManager = -100;

void RegisterBattleCameraComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // These defaults, such as 0.6 and 8, come from CamCfg itself, whereas the smoothing times in
    // offset_cfg start at 0.
    registry.Register<CamCfg>("CamCfg")
        .Field(Member("offset_config", &CamCfg::offset_config))
        .Field(Member("vectorSmooth", &CamCfg::vectorSmooth))
        .Field(Member("rotationSmooth", &CamCfg::rotationSmooth))
        .Field(Member("debugMode", &CamCfg::debugMode));
    // The two followers write their poses before the game manager's late update applies them.
    const auto offsets = engine::fields::Record<offset_cfg>()
                             .Field("vectorOffset", &offset_cfg::vectorOffset)
                             .Field("rotationOffset", &offset_cfg::rotationOffset)
                             .Field("vectorSmooth", &offset_cfg::vectorSmooth)
                             .Field("rotationSmooth", &offset_cfg::rotationSmooth);
    registry.Register<BattleCamera>("BattleCamera")
        .Order(kBeforeTheGameManager)
        .Field(Member("CritterDefaultOffset_", &BattleCamera::CritterDefaultOffset_, offsets))
        .Field(Member("CritterEvolutionOffset_", &BattleCamera::CritterEvolutionOffset_, offsets))
        .Field(Member("PlayerTargetOffset", &BattleCamera::PlayerTargetOffset))
        .Field(Member("m_Debug", &BattleCamera::m_Debug))
        .Field(Member("cam_path_array", &BattleCamera::cam_path_array));
}

// One offer covers both components, since the function it carries registers CamCfg and
// BattleCamera together.
const shell::ClassOffer kBattleCameraOffer{"camera", nullptr, RegisterBattleCameraComponents};

}  // namespace battle_camera_fields
