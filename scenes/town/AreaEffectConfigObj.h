#pragma once
#include <vector>

#include "engine/world/Component.h"
#include "ui/hud/AreaEffectConfig.h"

// The animated effects that belong to an area of a walkable scene. Each configuration is named
// after the object and its index; every frame each one clears its stop flag once its animation is
// back in its idle state, so that the next stop can be signalled again.
class AreaEffectConfigObj : public engine::Component {
  public:
    std::vector<AreaEffectConfig> m_Configs;

    void OnCreate() override;
    void OnUpdate() override;
};
