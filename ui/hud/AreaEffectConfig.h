#pragma once
#include <string>

#include "engine/base/Object.h"

namespace engine {
class Animator;
}

// One area effect of the town scene: an animator whose "Start" and "Stop" flags the area's
// trigger flips, with the stop flag cleared once the graph is back in its "Default" state.
class AreaEffectConfig {
  public:
    std::string m_Name;
    engine::Handle<engine::Animator> m_EffectAnimator;
    float m_StartDelayTime = 0;
    std::string m_StartParam = "Start";
    float m_StopDelayTime = 0;
    std::string m_StopParam = "Stop";

    void StartEffect();
    void StopEffect();
    void UpdateState();
};
