#pragma once
#include <memory>

#include "engine/world/ComponentList.h"

namespace engine {

class Animation;
class Animator;
class ComponentRegistry;
class Runtime;

// The enabled animations and animators of one runtime (made on first use), advanced on the scaled
// frame time in the time-driven phase after the tweens and before the audio, under
// engine::ComponentList's rules.
class AnimSystem {
  public:
    static constexpr int kPhaseOrder = 100;

    explicit AnimSystem(Runtime& runtime);
    void Install(Runtime& runtime, const std::shared_ptr<AnimSystem>& self);
    static AnimSystem& Current();
    static AnimSystem* Find();

    void Add(Animation& animation);
    void Remove(Animation& animation);
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Advance(float dt);

  private:
    ComponentList<Animation> animations_;
    ComponentList<Animator> animators_;
};

// "Animation" (clips inline, by name: {"name": ..., and the clip document}), "Animator" (its
// controller document inline) for templates, and the asset kinds curve, anim, controller and model.
void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterAnimationAssetKinds();

}  // namespace engine
