/*
 * Finds and runs the handlers of an event kind on scene objects. Dispatch maps the kind to its
 * interface and Try does the cast; with null data the same path only answers whether a component
 * has the handler, so the query and the delivery cannot disagree about the interface. Deliver
 * works on one object, while Receiver walks up the parents and DeliverUp joins the two.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/ui/EventData.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

// The names label the guarded call in Deliver, so each should match the method that Dispatch runs
// for that kind.
const char* KindName(EventKind kind) {
    switch (kind) {
        case EventKind::PointerEnter:
            return "OnPointerEnter";
        case EventKind::PointerExit:
            return "OnPointerExit";
        case EventKind::PointerDown:
            return "OnPointerDown";
        case EventKind::PointerUp:
            return "OnPointerUp";
        case EventKind::PointerClick:
            return "OnPointerClick";
        case EventKind::InitializePotentialDrag:
            return "OnInitializePotentialDrag";
        case EventKind::BeginDrag:
            return "OnBeginDrag";
        case EventKind::Drag:
            return "OnDrag";
        case EventKind::EndDrag:
            return "OnEndDrag";
        case EventKind::Drop:
            return "OnDrop";
        case EventKind::Scroll:
            return "OnScroll";
        case EventKind::UpdateSelected:
            return "OnUpdateSelected";
        case EventKind::Select:
            return "OnSelect";
        case EventKind::Deselect:
            return "OnDeselect";
        case EventKind::Submit:
            return "OnSubmit";
        case EventKind::Cancel:
            return "OnCancel";
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn about a kind that was not added.
    return "event";
}

// Runs (when data is given) or finds the handler of a kind on one component.
template <class H, class D>
bool Try(Component& c, BaseEventData* data, void (H::*fn)(D&)) {
    // A cross cast: Component and the handler interface are unrelated types, joined only in the
    // component's own class.
    auto* h = dynamic_cast<H*>(&c);
    if (!h) return false;
    if (data) {
        // The data must be of the type the handler takes. Plain event data sent for a pointer kind
        // ends here without a call.
        D* typed = dynamic_cast<D*>(data);
        if (!typed) return false;
        (h->*fn)(*typed);
    }
    return true;
}

// The method pointer fixes both template arguments of Try: OnDrag gives DragHandler and
// PointerEventData, OnSubmit gives SubmitHandler and BaseEventData.
bool Dispatch(Component& c, BaseEventData* d, EventKind kind) {
    switch (kind) {
        case EventKind::PointerEnter:
            return Try(c, d, &PointerEnterHandler::OnPointerEnter);
        case EventKind::PointerExit:
            return Try(c, d, &PointerExitHandler::OnPointerExit);
        case EventKind::PointerDown:
            return Try(c, d, &PointerDownHandler::OnPointerDown);
        case EventKind::PointerUp:
            return Try(c, d, &PointerUpHandler::OnPointerUp);
        case EventKind::PointerClick:
            return Try(c, d, &PointerClickHandler::OnPointerClick);
        case EventKind::InitializePotentialDrag:
            return Try(c, d, &InitializePotentialDragHandler::OnInitializePotentialDrag);
        case EventKind::BeginDrag:
            return Try(c, d, &BeginDragHandler::OnBeginDrag);
        case EventKind::Drag:
            return Try(c, d, &DragHandler::OnDrag);
        case EventKind::EndDrag:
            return Try(c, d, &EndDragHandler::OnEndDrag);
        case EventKind::Drop:
            return Try(c, d, &DropHandler::OnDrop);
        case EventKind::Scroll:
            return Try(c, d, &ScrollHandler::OnScroll);
        case EventKind::UpdateSelected:
            return Try(c, d, &UpdateSelectedHandler::OnUpdateSelected);
        case EventKind::Select:
            return Try(c, d, &SelectHandler::OnSelect);
        case EventKind::Deselect:
            return Try(c, d, &DeselectHandler::OnDeselect);
        case EventKind::Submit:
            return Try(c, d, &SubmitHandler::OnSubmit);
        case EventKind::Cancel:
            return Try(c, d, &CancelHandler::OnCancel);
    }
    return false;
}

}  // namespace

bool ExecuteEvents::HasHandler(const SceneObject& target, EventKind kind) {
    // Null data makes this a pure query, so no handler runs.
    for (auto& c : target.Components())
        if (c->IsActiveAndEnabled() && Dispatch(*c, nullptr, kind)) return true;
    return false;
}

bool ExecuteEvents::Deliver(SceneObject* target, BaseEventData& data, EventKind kind) {
    if (!target) return false;
    // The handlers of this moment: a handler that adds or removes components changes the next
    // delivery, not this one.
    std::vector<Handle<Component>> handlers;
    for (auto& c : target->Components())
        if (c->IsActiveAndEnabled() && Dispatch(*c, nullptr, kind)) handlers.emplace_back(c.get());
    bool ran = false;
    for (auto& h : handlers) {
        Component* c = h.Get();
        // Checked again because an earlier handler of this delivery may have destroyed or disabled
        // the component since the list was made.
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a handler that throws still counts as having run.
        ran = true;
        Runtime::Guard(*c, KindName(kind), [c, &data, kind] { Dispatch(*c, &data, kind); });
    }
    return ran;
}

SceneObject* ExecuteEvents::Receiver(SceneObject* target, EventKind kind) {
    // The target itself is tried first. With a label inside a button, a click on the label reaches
    // the button if the label has no click handler.
    for (SceneObject* at = target; at; at = at->ParentObject())
        if (at->ActiveInHierarchy() && HasHandler(*at, kind)) return at;
    return nullptr;
}

SceneObject* ExecuteEvents::DeliverUp(SceneObject* target, BaseEventData& data, EventKind kind) {
    // One object takes the event. The walk does not go on to its parents, whether or not the
    // handler marked the event used.
    SceneObject* receiver = Receiver(target, kind);
    if (receiver) Deliver(receiver, data, kind);
    return receiver;
}

}  // namespace engine
