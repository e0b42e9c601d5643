/*
 * Names the configurations once at creation, giving Gate_0 and Gate_1 for an object called Gate,
 * then polls them every frame.
 */
#include "scenes/town/AreaEffectConfigObj.h"

#include <string>

#include "engine/world/SceneObject.h"

void AreaEffectConfigObj::OnCreate() {
    for (size_t i = 0; i < m_Configs.size(); ++i)
        m_Configs[i].m_Name = Owner().GetName() + "_" + std::to_string(i);
}

void AreaEffectConfigObj::OnUpdate() {
    for (AreaEffectConfig& config : m_Configs)
        config.UpdateState();
}
