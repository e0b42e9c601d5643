#pragma once
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/world/SceneObject.h"

namespace testing_support {

// The graph of an area effect as content makes it: at rest in "Default"; "Start" plays the effect,
// "Stop" runs its half-second ending, after which it is back in "Default".
inline engine::Animator* AreaEffectAnimator(engine::SceneObject& object) {
    auto graph = std::make_shared<engine::AnimatorController>("AreaEffect");
    graph->parameters = {{"Start", false}, {"Stop", false}};
    graph->states = {{"Default", 1, 1, true, nullptr},
                     {"Playing", 1, 1, true, nullptr},
                     {"Ending", 0.5f, 1, false, nullptr}};
    graph->defaultState = "Default";
    graph->transitions = {{"Default", "Playing", {{"Start", true}}, -1},
                          {"Playing", "Ending", {{"Stop", true}}, -1},
                          {"Ending", "Default", {}, 1}};
    auto* animator = object.Add<engine::Animator>();
    animator->SetController(graph);
    return animator;
}

}  // namespace testing_support
