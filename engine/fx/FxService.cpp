/*
 * Connects particle systems and trails to the runtime's frame: enabled components join a list, and
 * a phase hook advances both lists.
 */
#include "engine/fx/FxService.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"

namespace engine {

FxService::FxService(Runtime&) {}

void FxService::Install(Runtime& runtime, const std::shared_ptr<FxService>& self) {
    // The hook captures the shared pointer by value, so the service lives at least as long as the
    // hook does.
    runtime.AddPhaseHook(
        FramePhase::TimeDriven, [self] { self->Advance(); }, kOrder);
}

FxService& FxService::Current() {
    return RuntimeService<FxService>::Current();
}

FxService* FxService::Find() {
    return RuntimeService<FxService>::Find();
}

void FxService::Add(ParticleSystem& system) {
    systems_.Add(system);
}
void FxService::Remove(ParticleSystem& system) {
    systems_.Remove(system);
}
void FxService::Add(TrailRenderer& trail) {
    trails_.Add(trail);
}
void FxService::Remove(TrailRenderer& trail) {
    trails_.Remove(trail);
}

// Particle systems integrate a time step, while trails stamp their points with absolute game time,
// so the two lists are handed different values.
void FxService::Advance() {
    const float dt = Clock::Delta();
    systems_.ForEach("particles", [dt](ParticleSystem& s) { s.Advance(dt); });
    const double now = Runtime::Current().GetClock().time;
    trails_.ForEach("trail", [now](TrailRenderer& t) { t.Advance(now); });
}

}  // namespace engine
