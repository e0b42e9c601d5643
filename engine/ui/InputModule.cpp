#include "engine/ui/InputModule.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

PointerButton ButtonOf(int pointerId) {
    if (pointerId == InputSystem::kMouseRight) return PointerButton::Right;
    if (pointerId == InputSystem::kMouseMiddle) return PointerButton::Middle;
    return PointerButton::Left;
}

bool ShouldStartDrag(Vector2 press, Vector2 now, float threshold, bool useThreshold) {
    return !useThreshold || (press - now).sqrMagnitude() >= threshold * threshold;
}

// The nearest object that is the other or an ancestor of it, from a's side.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->ParentObject())
        for (SceneObject* y = b; y; y = y->ParentObject())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

PointerEventData& InputModule::Data(EventSystem& system, int pointerId, bool& created) {
    auto& slot = pointers_[pointerId];
    created = !slot;
    if (created) {
        slot = std::make_unique<PointerEventData>(&system);
        slot->pointerId = pointerId;
        slot->button = ButtonOf(pointerId);
    }
    return *slot;
}

PointerEventData* InputModule::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

bool InputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter.Get();
}

void InputModule::OnDisable() {
    ClearAll();
}

// A module that stops sends exits and ends the presses and drags it began.
void InputModule::ClearAll() {
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, data] : pointers) {
        if (data->pointerDrag && data->dragging)
            ExecuteEvents::Deliver(data->pointerDrag.Get(), *data, EventKind::EndDrag);
        if (data->pointerPress) ExecuteEvents::Deliver(data->pointerPress.Get(), *data, EventKind::PointerUp);
        HandleEnterExit(*data, nullptr);
    }
}

void InputModule::Process(EventSystem& system) {
    const InputSystem* input = InputSystem::CurrentOrNull();
    if (!input) return;
    bool mouseListed = false;
    for (const PointerState& p : input->Pointers()) {
        const bool touch = p.id >= 0;
        mouseListed = mouseListed || !touch;
        ProcessPointer(system, p, touch);
    }
    // A mouse that moves (or scrolls) with no button held still hovers.
    if (!mouseListed && input->TouchCount() == 0 &&
        (pointers_.contains(InputSystem::kMouseLeft) || input->MouseDelta().sqrMagnitude() > 0.0f ||
         input->MouseScrollDelta().sqrMagnitude() > 0.0f)) {
        PointerState idle;
        idle.id = InputSystem::kMouseLeft;
        idle.position = input->MousePosition();
        idle.delta = input->MouseDelta();
        ProcessPointer(system, idle, false);
    }
    ProcessKeys(system);
}

void InputModule::ProcessPointer(EventSystem& system, const PointerState& p, bool touch) {
    bool created = false;
    PointerEventData& data = Data(system, p.id, created);
    data.Reset();
    data.position = p.position;
    data.delta = created ? Vector2::zero : p.delta;
    const InputSystem* input = InputSystem::CurrentOrNull();
    data.scrollDelta =
        (!touch && p.id == InputSystem::kMouseLeft && input) ? input->MouseScrollDelta() : Vector2::zero;

    std::vector<RaycastResult> results;
    system.RaycastAll(data, results);
    auto first =
        std::find_if(results.begin(), results.end(), [](const RaycastResult& r) { return r.IsValid(); });
    data.pointerCurrentRaycast = first == results.end() ? RaycastResult{} : *first;

    // A touch enters what it presses before the press.
    if (touch && p.pressed) HandleEnterExit(data, data.pointerCurrentRaycast.Object());
    ProcessPress(data, p.pressed, p.released);
    if (touch && p.released) {
        // The finger is gone: it leaves everything it was over. Its data stays for the click count
        // of the next press of that finger.
        HandleEnterExit(data, nullptr);
        return;
    }
    // Enter and exit follow the mouse whichever button it is; the left button's data carries them.
    if (touch || p.id == InputSystem::kMouseLeft) ProcessMove(data);
    if (!p.released) ProcessDrag(system, data);
    if (data.IsScrolling())
        ExecuteEvents::DeliverUp(data.pointerCurrentRaycast.Object(), data, EventKind::Scroll);
    // A right or middle button that is let go forgets its data (its hover is the left button's).
    if (!touch && p.released && p.id != InputSystem::kMouseLeft) pointers_.erase(p.id);
}

void InputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* current = data.pointerCurrentRaycast.Object();
    EventSystem* system = data.GetEventSystem();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;

        // A press on something that cannot be selected clears the selection.
        if (system &&
            ExecuteEvents::Receiver(current, EventKind::Select) != system->CurrentSelectedGameObject())
            system->SetSelectedGameObject(nullptr, &data);

        SceneObject* newPress = ExecuteEvents::DeliverUp(current, data, EventKind::PointerDown);
        SceneObject* newClick = ExecuteEvents::Receiver(current, EventKind::PointerClick);
        if (!newPress) newPress = newClick;

        const float now = static_cast<float>(Clock::UnscaledNow());
        if (newPress && newPress == data.lastPress.Get()) {
            if (now - data.clickTime < multiClickTime)
                ++data.clickCount;
            else
                data.clickCount = 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress.Reset(newPress);
        data.rawPointerPress.Reset(current);
        data.pointerClick.Reset(newClick);
        data.pointerDrag.Reset(ExecuteEvents::Receiver(current, EventKind::Drag));
        if (data.pointerDrag)
            ExecuteEvents::Deliver(data.pointerDrag.Get(), data, EventKind::InitializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Deliver(data.pointerPress.Get(), data, EventKind::PointerUp);
        SceneObject* clickReceiver = ExecuteEvents::Receiver(current, EventKind::PointerClick);
        if (data.eligibleForClick && data.pointerClick && data.pointerClick.Get() == clickReceiver)
            ExecuteEvents::Deliver(clickReceiver, data, EventKind::PointerClick);
        if (data.pointerDrag && data.dragging) ExecuteEvents::DeliverUp(current, data, EventKind::Drop);
        data.eligibleForClick = false;
        if (data.pointerPress) data.lastPress = data.pointerPress;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.pointerClick.Reset();
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Deliver(data.pointerDrag.Get(), data, EventKind::EndDrag);
        data.dragging = false;
        data.pointerDrag.Reset();
    }
}

void InputModule::ProcessMove(PointerEventData& data) {
    HandleEnterExit(data, data.pointerCurrentRaycast.Object());
}

void InputModule::ProcessDrag(EventSystem& system, PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(system.pixelDragThreshold),
                        data.useDragThreshold)) {
        ExecuteEvents::Deliver(data.pointerDrag.Get(), data, EventKind::BeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag taken by another object than the press ends the press without a click.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        ExecuteEvents::Deliver(data.pointerPress.Get(), data, EventKind::PointerUp);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Deliver(data.pointerDrag.Get(), data, EventKind::Drag);
}

void InputModule::HandleEnterExit(PointerEventData& data, SceneObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Deepest first: up the chain from the object entered, then any hovered object that has
        // moved out of that chain since.
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (SceneObject* t = data.pointerEnter.Get(); t; t = t->ParentObject()) {
            auto it = std::find_if(hovered.begin(), hovered.end(),
                                   [t](const Handle<SceneObject>& h) { return h.Get() == t; });
            if (it == hovered.end()) continue;
            hovered.erase(it);
            ExecuteEvents::Deliver(t, data, EventKind::PointerExit);
        }
        for (auto& h : hovered)
            ExecuteEvents::Deliver(h.Get(), data, EventKind::PointerExit);
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    SceneObject* common = CommonRoot(data.pointerEnter.Get(), newEnter);
    for (SceneObject* t = data.pointerEnter.Get(); t && t != common; t = t->ParentObject()) {
        ExecuteEvents::Deliver(t, data, EventKind::PointerExit);
        std::erase_if(data.hovered, [t](const Handle<SceneObject>& h) { return !h || h.Get() == t; });
    }
    data.pointerEnter.Reset(newEnter);
    for (SceneObject* t = newEnter; t && t != common; t = t->ParentObject()) {
        ExecuteEvents::Deliver(t, data, EventKind::PointerEnter);
        data.hovered.emplace_back(t);
    }
}

void InputModule::ProcessKeys(EventSystem& system) {
    const InputSystem* input = InputSystem::CurrentOrNull();
    SceneObject* selected = system.CurrentSelectedGameObject();
    if (!input || !selected || !system.sendNavigationEvents) return;
    BaseEventData data(&system);
    if (input->GetKeyDown(submitKey)) ExecuteEvents::Deliver(selected, data, EventKind::Submit);
    if (input->GetKeyDown(cancelKey))
        ExecuteEvents::Deliver(system.CurrentSelectedGameObject(), data, EventKind::Cancel);
}

}  // namespace engine
