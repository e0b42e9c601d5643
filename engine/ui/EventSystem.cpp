/*
 * Keeps an ordered, process-wide list of event systems and runs the front one in the input phase:
 * first update-selected to the selected object, then the active input module on the system's own
 * object. Enabling a system also sets up the frame hook and the hit test that gestures use.
 * RaycastAll gathers the hits of the UI system's raycasters and sorts them front first. Selection
 * changes go through SetSelectedGameObject, which delivers deselect and select around the switch.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/GestureKit.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"
#include "engine/world/SceneObject.h"

namespace engine {
namespace {

// The enabled event systems, the current one first.
std::vector<Handle<EventSystem>>& Systems() {
    static std::vector<Handle<EventSystem>> systems;
    // Empty handles are dropped on every access, so the front entry that Current returns is a live
    // system.
    std::erase_if(systems, [](const Handle<EventSystem>& h) { return !h; });
    return systems;
}

// Runs the current event system in the input phase of the runtime it lives in.
class EventSystemPass {
  public:
    explicit EventSystemPass(Runtime&) {}
    void Install(Runtime& runtime, const std::shared_ptr<EventSystemPass>& self) {
        // The hook's copy of self keeps the pass alive for as long as the hook exists.
        runtime.AddPhaseHook(
            FramePhase::Input,
            [self] {
                // Looked up each frame rather than captured, so a change of the current system
                // takes effect at the next pass.
                if (EventSystem* es = EventSystem::Current()) es->Process();
            },
            EventSystem::kProcessOrder);
    }
};

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = Systems();
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::SetCurrent(EventSystem* system) {
    auto& systems = Systems();
    // Removing first moves a listed system instead of listing it twice: with A, B in the list,
    // making B current gives B, A. Null leaves the order as it is.
    std::erase_if(systems, [system](const Handle<EventSystem>& h) { return h.Get() == system; });
    if (system) systems.insert(systems.begin(), Handle<EventSystem>(system));
}

void EventSystem::OnEnable() {
    auto& systems = Systems();
    // A system that SetCurrent listed before it was enabled keeps its place.
    if (std::none_of(systems.begin(), systems.end(), [this](auto& h) { return h.Get() == this; }))
        systems.emplace_back(this);
    RuntimeService<EventSystemPass>::Current();
    // Gestures ask the current event system what UI lies under a finger that goes down.
    GestureKit::SetUiHitTest([](Vector2 position) -> SceneObject* {
        // The lambda captures no system, so it stays valid after the one that installed it is
        // gone.
        EventSystem* es = EventSystem::Current();
        if (!es) return nullptr;
        PointerEventData data(es);
        data.position = position;
        std::vector<RaycastResult> hits;
        es->RaycastAll(data, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    });
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Handle<EventSystem>& h) { return h.Get() == this; });
}

void EventSystem::OnStart() {
    // A selection made before the start wins over the configured first one.
    if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* data) {
    if (selecting_) {
        Log::Error("Attempting to select " + (selected ? selected->GetName() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    if (selected == selected_.Get()) return;
    selecting_ = true;
    BaseEventData own(this);
    // Both deliveries share one data object, so a Use() by a deselect handler is still set when
    // the select handlers run.
    BaseEventData& d = data ? *data : own;
    ExecuteEvents::Deliver(selected_.Get(), d, EventKind::Deselect);
    selected_.Reset(selected);
    ExecuteEvents::Deliver(selected, d, EventKind::Select);
    selecting_ = false;
}

BaseInputModule* EventSystem::CurrentInputModule() const {
    for (BaseInputModule* m : Owner().GetAll<BaseInputModule>())
        if (m->IsActive()) return m;
    return nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    for (BaseRaycaster* r : ui->Raycasters())
        r->Raycast(data, results);
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        const BaseRaycaster* ma = a.module.Get();
        const BaseRaycaster* mb = b.module.Get();
        // Raycasters are compared only for hits of different ones. Camera depth counts only if
        // both have a camera: depth 2 goes before depth 1.
        if (ma != mb && ma && mb) {
            const Camera* ca = ma->EventCamera();
            const Camera* cb = mb->EventCamera();
            if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
            if (ma->SortOrderPriority() != mb->SortOrderPriority())
                return ma->SortOrderPriority() > mb->SortOrderPriority();
            if (ma->RenderOrderPriority() != mb->RenderOrderPriority())
                return ma->RenderOrderPriority() > mb->RenderOrderPriority();
        }
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Graphic depth is a place within one canvas's drawing order, so it is compared only
        // between hits of the same raycaster.
        if (a.depth != b.depth && ma == mb) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* m = CurrentInputModule();
    return m && m->IsPointerOverGameObject(pointerId);
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(-1);
}

void EventSystem::Process() {
    if (!IsActive()) return;
    if (SceneObject* selected = selected_.Get()) {
        BaseEventData data(this);
        ExecuteEvents::Deliver(selected, data, EventKind::UpdateSelected);
    }
    // Looked up after the delivery above, so a module that an update-selected handler switched on
    // or off counts in this same frame.
    if (BaseInputModule* m = CurrentInputModule())
        Runtime::Guard(*m, "Process", [this, m] { m->Process(*this); });
}

}  // namespace engine
