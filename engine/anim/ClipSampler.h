#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/base/Object.h"
#include "engine/tween/TweenProperties.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

// Binds clips to the objects below one animated object and writes their sampled values, blended
// by weight: each driven property gathers the weighted values of the clips sampled in a pass; a
// total weight of 1 or more gives their weighted mean, less mixes in the value the property had.
// Bindings are resolved once per clip and again when a bound object has died.
class ClipSampler {
  public:
    explicit ClipSampler(SceneObject& root) : root_(&root) {}

    void Begin();
    void Add(const AnimationClip& clip, double time, float weight);
    void End();

  private:
    struct Target {
        Handle<Transform> transform;
        Handle<Component> component;
        const TweenProperties::Accessor<float>* accessor = nullptr;
    };
    struct Slot {
        int target;
        ClipProperty::Channel channel;
        int axis;
        float sum = 0;
        float weight = 0;
    };
    struct Bound {
        const AnimationCurve* curve;
        int slot;  // -1: the curve drives nothing here
    };
    const std::vector<Bound>& Bind(const AnimationClip& clip);
    int TargetFor(const ClipCurve& curve);
    int SlotFor(int target, ClipProperty::Channel channel, int axis);

    Handle<SceneObject> root_;
    std::vector<Target> targets_;
    std::vector<Slot> slots_;
    std::map<std::pair<int, int>, int> slotIndex_;  // (target, channel * 4 + axis)
    std::map<const AnimationClip*, std::pair<std::weak_ptr<ObjectLife>, std::vector<Bound>>> bound_;
};

}  // namespace engine
