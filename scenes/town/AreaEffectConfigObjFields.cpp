/*
 * Describes AreaEffectConfigObj to the component registry, so that its list of configurations can
 * be handled by field name. A nested record describes one element of the list, and each key is
 * spelled like the member it is bound to.
 */
#include "engine/anim/Animator.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "scenes/town/AreaEffectConfigObj.h"
#include "shell/ClassOffer.h"

namespace area_effect_config_obj_fields {

void RegisterAreaEffectConfigObjComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<AreaEffectConfigObj>("AreaEffectConfigObj")
        .Field(Member("m_Configs", &AreaEffectConfigObj::m_Configs,
                      engine::fields::Record<AreaEffectConfig>()
                          .Field("m_Name", &AreaEffectConfig::m_Name)
                          .Field("m_EffectAnimator", &AreaEffectConfig::m_EffectAnimator)
                          .Field("m_StartDelayTime", &AreaEffectConfig::m_StartDelayTime)
                          .Field("m_StartParam", &AreaEffectConfig::m_StartParam)
                          .Field("m_StopDelayTime", &AreaEffectConfig::m_StopDelayTime)
                          .Field("m_StopParam", &AreaEffectConfig::m_StopParam)));
}

// Carries only the component registration, with no class name or wrap function for scripts.
const shell::ClassOffer kAreaEffectConfigObjOffer{"scenes", nullptr, RegisterAreaEffectConfigObjComponents};

}  // namespace area_effect_config_obj_fields
