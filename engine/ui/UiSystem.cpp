/*
 * Runs the canvas pass of one runtime and keeps the lists it works from. Components join and leave
 * the registries, while layout roots and graphics are queued by handle and drained once per pass.
 * Each rebuild step swaps its queue into a work list first, so new requests land in an empty
 * queue. The inPass_ flag ties the parts together: it blocks a nested pass and makes Leave empty
 * entries, which are dropped at the end.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/world/Runtime.h"

namespace engine {

UiSystem::UiSystem(Runtime&) {}

// The hook captures the shared pointer, so the system stays alive as long as the hook does.
void UiSystem::Install(Runtime& runtime, const std::shared_ptr<UiSystem>& self) {
    runtime.AddPhaseHook(
        FramePhase::Render, [self] { self->RunCanvasPass(); }, kCanvasPassOrder);
}

template <class T>
void UiSystem::Join(std::vector<Entry<T>>& list, T& item) {
    // Joining twice keeps the first entry and its place in the order.
    for (const Entry<T>& e : list)
        if (e.item == &item) return;
    list.push_back({&item});
}

template <class T>
void UiSystem::Leave(std::vector<Entry<T>>& list, T& item) {
    // A walk of the pass goes on by index: it finds the entry emptied, not the list shifted.
    if (inPass_) {
        for (Entry<T>& e : list)
            if (e.item == &item) e.item = nullptr;
        return;
    }
    std::erase_if(list, [&](const Entry<T>& e) { return e.item == &item; });
}

namespace {
template <class T>
void DropLeft(std::vector<T>& list) {
    std::erase_if(list, [](const T& e) { return !e.item; });
}
}  // namespace

void UiSystem::AddScaler(CanvasScaler& s) {
    Join(scalers_, s);
}
void UiSystem::RemoveScaler(CanvasScaler& s) {
    Leave(scalers_, s);
}
void UiSystem::AddCanvas(Canvas& c) {
    Join(canvases_, c);
}
void UiSystem::RemoveCanvas(Canvas& c) {
    Leave(canvases_, c);
}
void UiSystem::AddMask(RectMask& m) {
    Join(masks_, m);
}
void UiSystem::RemoveMask(RectMask& m) {
    Leave(masks_, m);
}

void UiSystem::AddRaycaster(BaseRaycaster& r) {
    Join(raycasters_, r);
}
void UiSystem::RemoveRaycaster(BaseRaycaster& r) {
    Leave(raycasters_, r);
}
// Returns a snapshot of plain pointers, skipping entries emptied during a pass; the list owns
// nothing.
std::vector<BaseRaycaster*> UiSystem::Raycasters() const {
    std::vector<BaseRaycaster*> out;
    for (const auto& e : raycasters_)
        if (e.item && e.item->IsActive()) out.push_back(e.item);
    return out;
}

std::vector<Canvas*> UiSystem::ActiveCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& e : canvases_)
        if (e.item && e.item->IsActive()) out.push_back(e.item);
    return out;
}

void UiSystem::QueueLayout(RectTransform& root) {
    // The id set turns away a root that is already waiting; RebuildLayouts clears it, so the root
    // can queue again.
    if (!layoutQueued_.insert(root.GetInstanceID()).second) return;
    layoutQueue_.emplace_back(&root);
}

void UiSystem::QueueGraphic(Graphic& graphic) {
    if (graphic.queued_) return;
    graphic.queued_ = true;
    graphicQueue_.emplace_back(&graphic);
}

void UiSystem::RunCanvasPass() {
    // A call made from inside a step returns at once, leaving the running pass and its counts
    // alone.
    if (inPass_) return;
    inPass_ = true;
    ++stats_.passes;
    stats_.layoutRoots = 0;
    stats_.graphics = 0;
    // By index: what joins during a step is walked too, what leaves is emptied, not erased.
    for (size_t i = 0; i < scalers_.size(); ++i)
        if (CanvasScaler* s = scalers_[i].item; s && s->IsActive()) s->Apply();
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i].item; c && c->IsActive() && c->IsRootCanvas()) c->PlaceRoot();
    RebuildLayouts();
    for (size_t i = 0; i < masks_.size(); ++i)
        if (RectMask* m = masks_[i].item; m && m->IsActive()) m->PerformClipping();
    RebuildGraphics();
    inPass_ = false;
    DropLeft(scalers_);
    DropLeft(canvases_);
    DropLeft(masks_);
    DropLeft(raycasters_);
}

void UiSystem::RebuildLayouts() {
    if (layoutQueue_.empty()) return;
    std::vector<Handle<RectTransform>>& queue = layoutWork_;
    // The swap also hands the emptied work list's storage back to the queue.
    queue.swap(layoutQueue_);
    layoutQueue_.clear();
    layoutQueued_.clear();
    // Shallowest first, so that an outer layout settles before the layouts inside it.
    std::vector<std::tuple<int, size_t, RectTransform*>>& roots = layoutRoots_;
    roots.clear();
    for (auto& h : queue)
        if (RectTransform* r = h.Get(); r && r->Owner().ActiveInHierarchy()) {
            int depth = 0;
            for (Transform* t = r->Parent(); t; t = t->Parent())
                ++depth;
            // The size before insertion is the place in the queue: depths 3, 1, 3 give (3,0),
            // (1,1), (3,2) and sort to places 1, 0, 2. Places are unique, so the pointers are
            // never compared.
            roots.emplace_back(depth, roots.size(), r);
        }
    queue.clear();
    // Queue order among equals (the place in the queue decides every tie).
    std::sort(roots.begin(), roots.end());
    // Rebuilding one root may destroy a later one, so the sorted pointers become handles and each
    // is looked up again just before use.
    std::vector<Handle<RectTransform>>& handles = layoutHandles_;
    handles.clear();
    for (auto& [depth, at, r] : roots)
        handles.emplace_back(r);
    inLayout_ = true;
    for (auto& h : handles)
        if (RectTransform* r = h.Get()) {
            ++stats_.layoutRoots;
            Layout::Rebuild(*r);
        }
    inLayout_ = false;
    handles.clear();
}

void UiSystem::RebuildGraphics() {
    std::vector<Handle<Graphic>>& queue = graphicWork_;
    queue.swap(graphicQueue_);
    graphicQueue_.clear();
    inGraphics_ = true;
    // All flags are cleared before the first rebuild, so a graphic marked during the loop queues
    // for the next pass. Inactive graphics are cleared too and leave the queue without a rebuild.
    for (auto& h : queue)
        if (Graphic* g = h.Get()) g->queued_ = false;
    for (auto& h : queue)
        if (Graphic* g = h.Get(); g && g->IsActive()) {
            ++stats_.graphics;
            g->Rebuild();
        }
    inGraphics_ = false;
    queue.clear();
}

}  // namespace engine
