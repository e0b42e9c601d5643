#include "engine/fx/ParticleSystem.h"

#include "engine/fx/FxService.h"
#include "engine/world/SceneObject.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSubtree(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* s : Owner().FindAllInChildren<ParticleSystem>(true))
        fn(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) {
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.playing_) return;
        s.playing_ = true;
        s.emitting_ = true;
        s.time_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSubtree(withChildren, [behavior](ParticleSystem& s) {
        if (s.emitting_) s.sinceEmission_ = 0;
        s.playing_ = false;
        s.emitting_ = false;
        s.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.sinceEmission_ = 1e30f;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) {
        if (s.playing_ || s.HasParticles()) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) { s.sinceEmission_ = 1e30f; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return HasParticles();
    for (ParticleSystem* s : Owner().FindAllInChildren<ParticleSystem>(true))
        if (s->HasParticles()) return true;
    return false;
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || (!playing_ && !HasParticles())) return;
    const float step = dt * simulationSpeed;
    if (emitting_) {
        time_ += step;
        if (!loop && time_ >= duration) {
            // The last particles were emitted at the end of the duration.
            emitting_ = false;
            playing_ = false;
            sinceEmission_ = time_ - duration;
            time_ = duration;
        }
    } else {
        sinceEmission_ += step;
    }
}

void ParticleSystem::OnCreate() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    FxService::Current().Add(*this);
}

void ParticleSystem::OnDisable() {
    if (FxService* fx = FxService::Find()) fx->Remove(*this);
}

}  // namespace engine
