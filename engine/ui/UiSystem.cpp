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

void UiSystem::Install(Runtime& runtime, const std::shared_ptr<UiSystem>& self) {
    runtime.AddPhaseHook(
        FramePhase::Render, [self] { self->RunCanvasPass(); }, kCanvasPassOrder);
}

namespace {
template <class T>
void AddTo(std::vector<Handle<T>>& list, T& item) {
    for (auto& h : list)
        if (h.Get() == &item) return;
    list.emplace_back(&item);
}
template <class T>
void RemoveFrom(std::vector<Handle<T>>& list, T& item) {
    std::erase_if(list, [&](const Handle<T>& h) { return !h || h.Get() == &item; });
}
}  // namespace

void UiSystem::AddScaler(CanvasScaler& s) {
    AddTo(scalers_, s);
}
void UiSystem::RemoveScaler(CanvasScaler& s) {
    RemoveFrom(scalers_, s);
}
void UiSystem::AddCanvas(Canvas& c) {
    AddTo(canvases_, c);
}
void UiSystem::RemoveCanvas(Canvas& c) {
    RemoveFrom(canvases_, c);
}
void UiSystem::AddMask(RectMask& m) {
    AddTo(masks_, m);
}
void UiSystem::RemoveMask(RectMask& m) {
    RemoveFrom(masks_, m);
}

void UiSystem::AddRaycaster(BaseRaycaster& r) {
    AddTo(raycasters_, r);
}
void UiSystem::RemoveRaycaster(BaseRaycaster& r) {
    RemoveFrom(raycasters_, r);
}
std::vector<BaseRaycaster*> UiSystem::Raycasters() const {
    std::vector<BaseRaycaster*> out;
    for (auto& h : raycasters_)
        if (BaseRaycaster* r = h.Get(); r && r->IsActive()) out.push_back(r);
    return out;
}

std::vector<Canvas*> UiSystem::ActiveCanvases() const {
    std::vector<Canvas*> out;
    for (auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->IsActive()) out.push_back(c);
    return out;
}

void UiSystem::QueueLayout(RectTransform& root) {
    if (!layoutQueued_.insert(root.GetInstanceID()).second) return;
    layoutQueue_.emplace_back(&root);
}

void UiSystem::QueueGraphic(Graphic& graphic) {
    if (graphic.queued_) return;
    graphic.queued_ = true;
    graphicQueue_.emplace_back(&graphic);
}

void UiSystem::RunCanvasPass() {
    if (inPass_) return;
    inPass_ = true;
    ++stats_.passes;
    stats_.layoutRoots = 0;
    stats_.graphics = 0;
    for (auto h : std::vector<Handle<CanvasScaler>>(scalers_))
        if (CanvasScaler* s = h.Get(); s && s->IsActive()) s->Apply();
    for (Canvas* c : ActiveCanvases())
        if (c->IsRootCanvas()) c->PlaceRoot();
    RebuildLayouts();
    for (auto h : std::vector<Handle<RectMask>>(masks_))
        if (RectMask* m = h.Get(); m && m->IsActive()) m->PerformClipping();
    RebuildGraphics();
    std::erase_if(scalers_, [](auto& h) { return !h; });
    std::erase_if(canvases_, [](auto& h) { return !h; });
    std::erase_if(masks_, [](auto& h) { return !h; });
    inPass_ = false;
}

void UiSystem::RebuildLayouts() {
    std::vector<Handle<RectTransform>> queue = std::move(layoutQueue_);
    layoutQueue_.clear();
    layoutQueued_.clear();
    // Shallowest first, so that an outer layout settles before the layouts inside it.
    std::vector<std::pair<int, RectTransform*>> roots;
    for (auto& h : queue)
        if (RectTransform* r = h.Get(); r && r->Owner().ActiveInHierarchy()) {
            int depth = 0;
            for (Transform* t = r->Parent(); t; t = t->Parent())
                ++depth;
            roots.emplace_back(depth, r);
        }
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Handle<RectTransform>> handles;
    for (auto& [depth, r] : roots)
        handles.emplace_back(r);
    inLayout_ = true;
    for (auto& h : handles)
        if (RectTransform* r = h.Get()) {
            ++stats_.layoutRoots;
            Layout::Rebuild(*r);
        }
    inLayout_ = false;
}

void UiSystem::RebuildGraphics() {
    std::vector<Handle<Graphic>> queue = std::move(graphicQueue_);
    graphicQueue_.clear();
    inGraphics_ = true;
    for (auto& h : queue)
        if (Graphic* g = h.Get()) g->queued_ = false;
    for (auto& h : queue)
        if (Graphic* g = h.Get(); g && g->IsActive()) {
            ++stats_.graphics;
            g->Rebuild();
        }
    inGraphics_ = false;
}

}  // namespace engine
