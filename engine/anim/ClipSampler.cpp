/*
 * Samples clips onto an object tree in passes: Begin clears the sums, Add gathers weighted curve
 * values, and End blends them and writes the results. Bind resolves a clip's curves on first use,
 * going from curve to target (an object or one of its component properties) to slot (one axis or
 * value of that target). Clips driving the same property share a slot, which is how they blend.
 * Bindings refer to slots, and slots to targets, by index, so the lists may grow but must be
 * cleared together.
 */
#include "engine/anim/ClipSampler.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

namespace engine {

namespace {
float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float& Axis(Quaternion& q, int axis) {
    return axis == 0 ? q.x : axis == 1 ? q.y : axis == 2 ? q.z : q.w;
}
}  // namespace

// Returns -1 when the root is dead or the path, component or property is not found. Bind stores
// that result, so an object added later under a missing path is not picked up until the bindings
// are rebuilt.
int ClipSampler::TargetFor(const ClipCurve& curve) {
    SceneObject* root = root_.Get();
    if (!root) return -1;
    Transform* transform =
        curve.path.empty() ? &root->GetTransform() : root->GetTransform().FindChildPath(curve.path);
    if (!transform) return -1;
    Target target;
    target.transform = transform;
    if (curve.property.channel == ClipProperty::Channel::Component) {
        Component* component = transform->Owner().Get(curve.property.component);
        if (!component) return -1;
        target.accessor = TweenProperties::Find<float>(*component, curve.property.name);
        if (!target.accessor) return -1;
        target.component = component;
    }
    // Reusing an equal target lets curves from different clips meet in one slot. Transform
    // channels leave component and accessor empty, so position, scale and rotation of one object
    // share a target.
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].transform == target.transform && targets_[i].component == target.component.Get() &&
            targets_[i].accessor == target.accessor)
            return static_cast<int>(i);
    targets_.push_back(std::move(target));
    return static_cast<int>(targets_.size() - 1);
}

int ClipSampler::SlotFor(int target, ClipProperty::Channel channel, int axis) {
    // Four numbers per channel leave room for the axes 0 to 3 of a quaternion: channel value 2
    // with axis 1 gives 9, which no other pair gives while the axis stays in that range.
    const std::pair<int, int> key{target, static_cast<int>(channel) * 4 + axis};
    auto it = slotIndex_.find(key);
    if (it != slotIndex_.end()) return it->second;
    slots_.push_back({target, channel, axis});
    const int index = static_cast<int>(slots_.size() - 1);
    slotIndex_[key] = index;
    return index;
}

const std::vector<ClipSampler::Bound>& ClipSampler::Bind(const AnimationClip& clip) {
    auto it = bound_.find(&clip);
    if (it != bound_.end()) {
        // The map is keyed by address, which a new clip can reuse, so the entry counts only while
        // the clip it was made for is alive.
        auto life = it->second.first.lock();
        if (life && life->object) return it->second.second;
        bound_.erase(it);  // another clip at the address of one that died
    }
    std::vector<Bound> bound;
    for (const ClipCurve& curve : clip.Curves()) {
        const int target = TargetFor(curve);
        bound.push_back(
            {&curve.curve, target < 0 ? -1 : SlotFor(target, curve.property.channel, curve.property.axis)});
    }
    auto& entry = bound_[&clip];
    entry.first = clip.Life();
    entry.second = std::move(bound);
    return entry.second;
}

void ClipSampler::Begin() {
    for (Slot& slot : slots_)
        slot.sum = slot.weight = 0;
}

// A weight of 0 or less adds nothing and does not bind the clip. Slots first created by this call
// start at zero, so binding between Begin and End is fine.
void ClipSampler::Add(const AnimationClip& clip, double time, float weight) {
    if (weight <= 0) return;
    const float t = static_cast<float>(time);
    for (const Bound& b : Bind(clip)) {
        if (b.slot < 0) continue;
        Slot& slot = slots_[b.slot];
        slot.sum += weight * b.curve->Evaluate(t);
        slot.weight += weight;
    }
}

void ClipSampler::End() {
    // Values are gathered per object so each transform is written once.
    struct Pending {
        Transform* transform = nullptr;
        bool looked = false;
        Vector3 position, scale, euler;
        Quaternion rotation;
        bool hasPosition = false, hasScale = false, hasEuler = false, hasRotation = false;
    };
    // Kept between calls to reuse its storage; assign resets each entry, so nothing carries over
    // from another pass or sampler.
    thread_local std::vector<Pending> pending;
    pending.assign(targets_.size(), Pending{});
    bool dead = false;
    for (const Slot& slot : slots_) {
        // A property that got no weight in this pass is left alone and does not return to an
        // earlier value.
        if (slot.weight <= 0) continue;
        Target& target = targets_[slot.target];
        Pending& p = pending[slot.target];
        if (!p.looked) p.transform = target.transform.Get(), p.looked = true;
        Transform* transform = p.transform;
        if (!transform) {
            dead = true;
            continue;
        }
        // Values 4 and 8 at weight 1 each give 12 / 2 = 6. A single value 8 at weight 0.25 over a
        // current 4 gives 2 + 0.75 * 4 = 5.
        auto blend = [&](float current) {
            return slot.weight >= 1 ? slot.sum / slot.weight : slot.sum + (1 - slot.weight) * current;
        };
        switch (slot.channel) {
            case ClipProperty::Channel::LocalPosition:
                // The whole vector is read once, so axes without a curve are written back with the
                // value they had.
                if (!p.hasPosition) p.position = transform->LocalPosition(), p.hasPosition = true;
                Axis(p.position, slot.axis) = blend(Axis(p.position, slot.axis));
                break;
            case ClipProperty::Channel::LocalScale:
                if (!p.hasScale) p.scale = transform->LocalScale(), p.hasScale = true;
                Axis(p.scale, slot.axis) = blend(Axis(p.scale, slot.axis));
                break;
            case ClipProperty::Channel::LocalEulerAngles:
                if (!p.hasEuler) p.euler = transform->LocalEulerAngles(), p.hasEuler = true;
                Axis(p.euler, slot.axis) = blend(Axis(p.euler, slot.axis));
                break;
            case ClipProperty::Channel::LocalRotation:
                if (!p.hasRotation) p.rotation = transform->LocalRotation(), p.hasRotation = true;
                Axis(p.rotation, slot.axis) = blend(Axis(p.rotation, slot.axis));
                break;
            case ClipProperty::Channel::Component: {
                Component* component = target.component.Get();
                if (!component) {
                    dead = true;
                    break;
                }
                // Component properties are written straight away, while transform channels wait
                // for the loop below.
                target.accessor->Set(*component, blend(target.accessor->Get(*component)));
                break;
            }
        }
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        const Pending& p = pending[i];
        // A flag is set only after the transform was found alive, so skipping entries without
        // flags also skips the null pointers.
        if (!p.hasPosition && !p.hasScale && !p.hasEuler && !p.hasRotation) continue;
        Transform* transform = p.transform;
        if (p.hasPosition) transform->SetLocalPosition(p.position);
        if (p.hasScale) transform->SetLocalScale(p.scale);
        if (p.hasEuler) transform->SetLocalEulerAngles(p.euler);
        if (p.hasRotation) {
            // Components blended one by one leave the quaternion off unit length; none at all
            // (every component 0) keeps the rotation it had.
            const float norm = Quaternion::Dot(p.rotation, p.rotation);
            // The finite check is for infinity, which would pass the first comparison; NaN already
            // fails it.
            if (norm > 1e-12f && std::isfinite(norm)) transform->SetLocalRotation(p.rotation.normalized());
        }
    }
    if (dead) {
        // A bound object died: bind afresh at the next pass.
        bound_.clear();
        targets_.clear();
        slots_.clear();
        slotIndex_.clear();
    }
}

}  // namespace engine
