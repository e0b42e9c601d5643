/*
 * Implements the helpers shared by the recycling lists: guarded script calls, spawning of pooled
 * cells and the snapping of content at rest. SettleTracker works per frame on shared state: Poll
 * updates the press flags, Measure takes the movement, and Finish uses both, through Nearest and
 * LerpStep, before storing the position for the next frame.
 */
#include "ui/scroll/ListSupport.h"

#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"

namespace lists {

void CallScript(const ScriptFunctionPtr& fn, const shell::ScriptValue& self, shell::ScriptValues args) {
    if (!IsSet(fn)) return;
    // The table goes in front, so arguments (item, index) arrive as (self, item, index).
    if (IsSet(self)) args.insert(args.begin(), self);
    ScriptFunctionPtr keep = fn;
    keep->Call(args);
}

std::string TextOf(const engine::Object* o, const char* kind) {
    return o ? o->GetName() + " (" + kind + ")" : std::string();
}

void Release(ScriptFunctionPtr& fn) {
    if (IsSet(fn)) fn->Dispose();
    fn.reset();
}

GameBase::PoolCtrl* SpawnCell(const std::shared_ptr<GameBase::GameObjectPool>& pool,
                              const std::string* name) {
    if (!pool) return nullptr;
    engine::SceneObject* object = pool->Spawn(engine::Vector3::zero, engine::Quaternion::identity);
    if (!object) return nullptr;
    engine::Transform& t = object->GetTransform();
    t.SetLocalScale(engine::Vector3::one);
    t.SetLocalPosition(engine::Vector3::zero);
    if (name) object->SetName(*name);
    auto* ctrl = object->GetOrAdd<GameBase::PoolCtrl>();
    // The controller holds the pool weakly, so a cell does not keep its pool alive. Once the pool
    // is gone the release function returns false.
    std::weak_ptr<GameBase::GameObjectPool> weak = pool;
    ctrl->SetReleaseFunc([weak](engine::SceneObject* o) {
        auto alive = weak.lock();
        return alive && alive->UnSpawn(o);
    });
    ctrl->Initialize(false);
    return ctrl;
}

bool PressHeld() {
    const engine::InputSystem* input = engine::InputSystem::CurrentOrNull();
    return input && (input->GetMouseButton(0) || input->TouchCount() == 1);
}

// Layout is brought up to date first, since the anchor is read once here and a stale position
// would shift every later snap. Starting both positions equal keeps the first Measure from seeing
// a jump.
void SettleTracker::Start(const engine::RectTransform* content) {
    engine::Canvas::ForceUpdateCanvases();
    if (!content) return;
    const engine::Vector3 at = content->Position();
    lerpAnchor = {at.x, at.y, 0};
    curContentPos = lastContentPos = at;
}

bool SettleTracker::Poll() {
    if (!PressHeld()) {
        isPressing = false;
        return false;
    }
    hasDragged = true;
    // Must be read before isPressing is set. A press held for three frames gives true, false,
    // false.
    const bool began = !isPressing;
    isPressing = true;
    return began;
}

bool SettleTracker::Measure(const engine::RectTransform* content) {
    if (!content) return false;
    curContentPos = content->Position();
    // Relies on Finish having stored the previous frame's position; measuring twice without it
    // would count the same movement again.
    contentMove = curContentPos - lastContentPos;
    return true;
}

// Without children the offset is zero and currentLerpIndex stays -1, so a snap step has nowhere to
// go.
engine::Vector3 SettleTracker::Nearest(const engine::RectTransform& content) {
    // Only a strictly nearer child replaces the one kept.
    engine::Vector3 nearest = engine::Vector3::zero;
    float best = engine::Mathf::Infinity;
    currentLerpIndex = -1;
    const auto& children = content.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        const engine::Vector3 offset = lerpAnchor - children[i]->Position();
        const float d = offset.magnitude();
        if (d < best) {
            best = d;
            nearest = offset;
            currentLerpIndex = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

void SettleTracker::LerpStep(engine::RectTransform& content, engine::ScrollRect* scroll,
                             engine::Vector3 offset, SnapAxes axes) {
    // Dropping the offset on the other axis leaves the content where it is along that axis.
    if (axes == SnapAxes::Horizontal) offset.y = 0;
    if (axes == SnapAxes::Vertical) offset.x = 0;
    const engine::Vector3 from = content.Position();
    // Velocity starts from zero in each call, so no speed carries over between frames; the easing
    // comes from measuring the remaining offset anew.
    engine::Vector3 velocity = engine::Vector3::zero;
    const float dt = engine::Clock::Delta();
    content.SetPosition(
        engine::Vector3::SmoothDamp(from, from + offset, velocity, dt, engine::Mathf::Infinity, dt));
    // Inertia is off while the snap still moves the content, so the scroll rect's own glide does
    // not work against it, and returns once the speed falls below 0.01.
    if (scroll) scroll->inertia = velocity.magnitude() < 0.01f;
}

}  // namespace lists
