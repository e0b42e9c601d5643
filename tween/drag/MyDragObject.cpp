/*
 * Moves a UI element while it is dragged and passes the stages of the drag to script callbacks
 * held in fields. OnBeginDrag records startPos, OnDrag moves the element and records currPos, and
 * OnEndDrag hands currPos to the drop callbacks before putting the element back at startPos.
 * OnEndDrag and OnPointerUp share isTrigger, so between two resets only one of DestroyFunc and
 * MouseUpFunc is called from here.
 */
#include "tween/drag/MyDragObject.h"

#include "engine/base/Error.h"
#include "engine/ui/EventData.h"
#include "shell/Port.h"
#include "tween/TweenPorts.h"

namespace Brenlow {

namespace {
std::shared_ptr<const shell::ScriptHeld> Vector(const engine::Vector3& v) {
    return std::make_shared<shell::ScriptVector3>(v);
}
// A callback still set: a callback may empty its own field while it runs.
void Call(const MyDragObject::Function& f, shell::ScriptValues args) {
    if (f) f->Call(args);
}
}  // namespace

engine::RectTransform& MyDragObject::Rect() {
    if (!rect_) rect_ = Owner().Get<engine::RectTransform>();
    if (!rect_) throw engine::Error("MyDragObject: the element has no rect transform");
    return *rect_;
}

void MyDragObject::OnBeginDrag(engine::PointerEventData&) {
    startPos = Placed().LocalPosition();
    // The local copy of the shared pointer keeps the function alive even if the script empties the
    // field during the call.
    if (auto f = StartDragFunc) Call(f, {StartFuncParam1});
}

void MyDragObject::OnDrag(engine::PointerEventData& data) {
    if (DragUpFunc) {
        engine::RectTransform& rect = Rect();
        auto& ui = shell::Port<TweenUiPort>::Get();
        // Screen pixels become UI units: a delta.x of 30 at a width scale of 1.5 moves the element
        // by 20.
        const engine::Vector3 step(data.delta.x / ui.ScreenWidthScale(),
                                   data.delta.y / ui.ScreenHeightScale(), 0);
        rect.SetLocalPosition(rect.LocalPosition() + step);
        // Read before the height is pinned below, so the reported y can differ from 60.
        currPos = rect.LocalPosition();
    }
    if (DistanceFunc) {
        engine::RectTransform& rect = Rect();
        rect.SetLocalPosition(rect.LocalPosition() + engine::Vector3(0, 1, 0));
        currPos = rect.LocalPosition();
    }
    // The height is pinned after every step.
    const engine::Vector3 p = Placed().LocalPosition();
    Placed().SetLocalPosition({p.x, 60, p.z});
}

void MyDragObject::OnEndDrag(engine::PointerEventData&) {
    if (DestroyFunc && !isTrigger) {
        Call(DestroyFunc, {DestroyFuncParam1, DestroyFuncParam2});
        isTrigger = true;
    }
    if (auto f = DragUpFunc) {
        Call(f, {Vector(currPos)});
        // The field is tested again because the callback may have emptied it; in that case the
        // element stays where it was dropped.
        if (DragUpFunc) Placed().SetLocalPosition(startPos);
    }
    if (auto f = DistanceFunc) {
        Call(f, {Vector(currPos), DistanceFuncParam1, DistanceFuncParam2});
        if (DistanceFunc) Placed().SetLocalPosition(startPos);
    }
}

void MyDragObject::OnPointerUp(engine::PointerEventData&) {
    if (MouseUpFunc && !isTrigger) {
        Call(MouseUpFunc, {MouseUpParam});
        isTrigger = true;
    }
}

}  // namespace Brenlow
