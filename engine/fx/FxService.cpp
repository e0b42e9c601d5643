#include "engine/fx/FxService.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"

namespace engine {

namespace {
template <class T>
void Insert(std::vector<Handle<T>>& list, T& item) {
    for (const auto& h : list)
        if (h.Get() == &item) return;
    list.emplace_back(&item);
    std::sort(list.begin(), list.end(),
              [](const Handle<T>& a, const Handle<T>& b) { return (a ? a->Sequence() : 0) < (b ? b->Sequence() : 0); });
}
template <class T>
void Erase(std::vector<Handle<T>>& list, T& item) {
    std::erase_if(list, [&](const Handle<T>& h) { return !h || h.Get() == &item; });
}
}  // namespace

FxService::FxService(Runtime&) {}

void FxService::Install(Runtime& runtime, const std::shared_ptr<FxService>& self) {
    runtime.AddPhaseHook(FramePhase::TimeDriven, [self] { self->Advance(); }, kOrder);
}

FxService& FxService::Current() {
    return RuntimeService<FxService>::Current();
}

FxService* FxService::Find() {
    return RuntimeService<FxService>::Find();
}

void FxService::Add(ParticleSystem& system) {
    Insert(systems_, system);
}
void FxService::Remove(ParticleSystem& system) {
    Erase(systems_, system);
}
void FxService::Add(TrailRenderer& trail) {
    Insert(trails_, trail);
}
void FxService::Remove(TrailRenderer& trail) {
    Erase(trails_, trail);
}

void FxService::Advance() {
    const float dt = Clock::Delta();
    for (const auto& h : std::vector<Handle<ParticleSystem>>(systems_))
        if (ParticleSystem* s = h.Get(); s && s->IsActiveAndEnabled()) s->Advance(dt);
    const double now = Runtime::Current().GetClock().time;
    for (const auto& h : std::vector<Handle<TrailRenderer>>(trails_))
        if (TrailRenderer* t = h.Get(); t && t->IsActiveAndEnabled()) t->Advance(now);
}

}  // namespace engine
