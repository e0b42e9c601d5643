/*
 * Settles a scroll view's content on the child nearest to an anchor object. The drag handlers only
 * flip isDragging and needSnap; OnLateUpdate measures how far the content moved since the last
 * frame and, once it is slow enough, calls SnapTowards until the glide ends and the refresh
 * function is called. LerpToIndex moves the content in one jump instead, and Reposition repeats
 * the last such jump after a short wait. Positions are compared in world space.
 */
#include "ui/widgets/scroll/ScrollViewLayout.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Error.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "ui/scroll/ListSupport.h"

namespace {
engine::Transform* ContentOf(const engine::ScrollRect* scroll) {
    return scroll && scroll->content ? scroll->content.Get() : nullptr;
}
}  // namespace

void ScrollViewLayout::OnStart() {
    // Both positions start equal, so the first frame sees no movement that did not happen.
    if (const engine::Transform* c = ContentOf(scroll.Get()))
        contentPosition = lastContentPosition = c->Position();
    isDragging = false;
    // The content also settles at the start, before any drag, provided CanLerp is on.
    needSnap = true;
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
}

void ScrollViewLayout::OnBeginDrag(engine::PointerEventData&) {
    isDragging = true;
    needSnap = false;
    lists::CallScript(startDragFunc, {}, {});
}

void ScrollViewLayout::OnEndDrag(engine::PointerEventData&) {
    isDragging = false;
    needSnap = true;
}

engine::Vector3 ScrollViewLayout::Nearest(int32_t& index) const {
    index = -1;
    const engine::Transform* c = ContentOf(scroll.Get());
    const engine::SceneObject* anchor = anchorObject.Get();
    if (!c || !anchor) return engine::Vector3::zero;
    const engine::Vector3 at = anchor->GetTransform().Position();
    engine::Vector3 best = engine::Vector3::zero;
    // Any finite distance beats infinity, so the first child is taken at first. The strict
    // comparison below keeps the lower index when two children are equally near.
    float bestLength = engine::Mathf::Infinity;
    for (size_t i = 0; i < c->Children().size(); ++i) {
        const engine::Vector3 offset = at - c->Children()[i]->Position();
        const float length = offset.magnitude();
        if (length < bestLength) {
            bestLength = length;
            best = offset;
            index = static_cast<int32_t>(i);
        }
    }
    return best;
}

int32_t ScrollViewLayout::getClosestIndex() const {
    int32_t index = -1;
    Nearest(index);
    return index;
}

void ScrollViewLayout::OnLateUpdate() {
    if (!CanLerp) return;
    engine::Transform* c = ContentOf(scroll.Get());
    if (!c) return;
    contentPosition = c->Position();
    frameDelta = contentPosition - lastContentPosition;
    if (!isDragging && needSnap) {
        // Runs before the speed test, so anchorIndex follows the nearest child even while the
        // content is still coasting.
        const engine::Vector3 offset = Nearest(anchorIndex);
        if (frameDelta.magnitude() < 0.5f) SnapTowards(offset);
    }
    // This is the position from before the snap step, so the step itself counts in the next
    // frame's delta. If a step moves the content 3 units, the next frame reads at least the 0.5
    // limit as exceeded and waits, unless something else moved it back.
    lastContentPosition = contentPosition;
}

void ScrollViewLayout::SnapTowards(engine::Vector3 offset) {
    // The axis that does not scroll is left alone: in Horizontal mode an offset of (30, 12, 0)
    // becomes (30, 0, 0).
    if (lerpType == LerpType::Horizontal) offset.y = 0;
    if (lerpType == LerpType::Vertical) offset.x = 0;
    engine::Transform* c = ContentOf(scroll.Get());
    engine::ScrollRect* s = scroll.Get();
    if (!c || !s) return;
    const float dt = engine::Clock::Delta();
    // The velocity starts at zero on each call and is not carried between frames; afterwards it
    // serves as the measure of whether the glide is done.
    engine::Vector3 velocity = engine::Vector3::zero;
    const engine::Vector3 from = c->Position();
    c->SetPosition(
        engine::Vector3::SmoothDamp(from, from + offset, velocity, 2 * dt, engine::Mathf::Infinity, dt));
    if (velocity.magnitude() < 0.5f) {
        s->inertia = true;
        needSnap = false;
        lists::CallScript(refreshFunc, {}, {});
    } else {
        // Inertia is off during the glide so that the scroll view's own coasting does not add to
        // it; it comes back on when the glide ends.
        s->inertia = false;
        needSnap = true;
    }
}

void ScrollViewLayout::LerpToIndex(int32_t index) {
    // Stored before the checks, so that Reposition can use the index later even if the content or
    // anchor is not set yet.
    lerpIndex = index;
    engine::Transform* c = ContentOf(scroll.Get());
    const engine::SceneObject* anchor = anchorObject.Get();
    if (!c || !anchor) return;
    if (index < 0 || index >= c->ChildCount())
        throw engine::Error("ScrollViewLayout: the content has no item " + std::to_string(index));
    engine::Vector3 offset = anchor->GetTransform().Position() - c->Child(index)->Position();
    if (lerpType == LerpType::Horizontal) offset.y = 0;
    engine::Vector3 at = c->Position() + offset;
    at.z = 0;
    c->SetPosition(at);
}

void ScrollViewLayout::Made(engine::SceneObject* item, bool first, const ScriptFunctionPtr& fn) {
    engine::Transform& t = item->GetTransform();
    t.SetParent(LayoutParent.Get(), true);
    if (first) {
        t.SetAsFirstSibling();
        t.SetLocalScale(engine::Vector3::one);
    } else {
        t.SetLocalScale(engine::Vector3::one);
        t.SetAsLastSibling();
    }
    // Set after the parenting, since local values are relative to the parent.
    t.SetLocalPosition(engine::Vector3::zero);
    if (!lists::IsSet(fn)) throw engine::Error("ScrollViewLayout: no function to hand the new item to");
    // fn is a reference to the caller's pointer; this copy keeps the function alive if the script
    // replaces that pointer during the call.
    ScriptFunctionPtr keep = fn;
    keep->Call({lists::Arg(item)});
}

void ScrollViewLayout::Create(const ScriptFunctionPtr& fn) {
    engine::SceneObject* prefab = itemPrefab.Get();
    if (!prefab) throw engine::Error("ScrollViewLayout: no item template");
    Made(engine::Instantiate(*prefab, engine::Vector3::zero, engine::Quaternion::identity), false, fn);
}

void ScrollViewLayout::CreateWithGameobject(engine::SceneObject* prefab, const ScriptFunctionPtr& fn) {
    if (!prefab) throw engine::Error("ScrollViewLayout: no item template");
    // The new item becomes the first sibling, which moves the others up by one: what was child 0
    // is now child 1.
    Made(engine::Instantiate(*prefab, engine::Vector3::zero, engine::Quaternion::identity), true, fn);
    StartRoutine(Reposition());
}

engine::Routine ScrollViewLayout::Reposition() {
    engine::WaitSeconds wait(0.05f);
    co_await wait;
    // The handle is read again after the wait, as the scroll view may have gone in the meantime.
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
    LerpToIndex(lerpIndex);
}
