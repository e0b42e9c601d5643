/*
 * Simulates particles on the CPU and keeps them in a vector for the renderer to read. Play, Stop,
 * Pause and Clear just change flags and counters, for one system or a whole subtree; Advance acts
 * on them once per step, first moving and expiring old particles, then emitting new ones. While
 * emission runs a system counts as having particles; afterwards sinceEmission_ is measured against
 * startLifetime to decide whether it is still alive.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/FxService.h"
#include "engine/math/Quaternion.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"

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
        // Resuming keeps the time, emission debt and seed, so the effect goes on where it was
        // paused rather than starting over.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.playing_) return;
        s.playing_ = true;
        s.emitting_ = true;
        s.time_ = 0;
        s.burstDue_ = true;
        s.emissionDebt_ = 0;
        s.seed_ = 1;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSubtree(withChildren, [behavior](ParticleSystem& s) {
        // The clock restarts just when emission really ends here; a second Stop must not make the
        // remaining particles seem alive for longer.
        if (s.emitting_) s.sinceEmission_ = 0;
        s.playing_ = false;
        s.emitting_ = false;
        s.paused_ = false;
        s.burstDue_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            // A value far above normal lifetimes makes HasParticles false at once, in step with
            // the emptied vector.
            s.sinceEmission_ = 1e30f;
            s.particles_.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) {
        // Pausing an idle system does nothing, so a later Play starts it instead of merely lifting
        // a pause.
        if (s.playing_ || s.HasParticles()) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSubtree(withChildren, [](ParticleSystem& s) {
        s.sinceEmission_ = 1e30f;
        s.particles_.clear();
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return HasParticles();
    for (ParticleSystem* s : Owner().FindAllInChildren<ParticleSystem>(true))
        if (s->HasParticles()) return true;
    return false;
}

void ParticleSystem::Advance(float dt) {
    if (paused_) return;
    if (!playing_ && !HasParticles()) {
        particles_.clear();
        return;
    }
    // A negative simulationSpeed gives a step of 0: particles freeze, they do not run backwards.
    const float step = std::max(0.0f, dt * simulationSpeed);
    // Existing particles move before new ones are emitted, so a new particle is left at age 0 and
    // at its emission point for this step.
    Simulate(step);
    if (emitting_) {
        if (burstDue_) Emit(burstCount);
        burstDue_ = false;
        const float before = time_;
        time_ += step;
        if (!loop && time_ >= duration) {
            // The last particles were emitted at the end of the duration.
            emitting_ = false;
            playing_ = false;
            // The overshoot counts as time since emission. With duration 5, time 4.99 and step
            // 0.02, time reaches 5.01: sinceEmission_ becomes 0.01, time_ is set back to 5, and
            // 0.01 s of emission is still owed below.
            sinceEmission_ = time_ - duration;
            time_ = duration;
        }
        // Fractions of a particle carry over between steps. At rate 10 and step 0.04 the debt
        // grows by 0.4: 0.4, 0.8, then 1.2, which emits one and leaves 0.2. The first max covers a
        // duration lowered below the current time, which would make the difference negative.
        emissionDebt_ += std::max(0.0f, time_ - before) * std::max(0.0f, rateOverTime);
        const int due = int(emissionDebt_);
        emissionDebt_ -= float(due);
        Emit(due);
    } else {
        sinceEmission_ += step;
    }
}

void ParticleSystem::Simulate(float step) {
    const float fall = 9.81f * gravityModifier * step;
    for (Particle& p : particles_) {
        p.age += step;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity.y -= fall;
        p.position += p.velocity * step;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= startLifetime; });
}

void ParticleSystem::Emit(int count) {
    // The cap counts live particles: with maxParticles 1000 and 995 live, a request for 10 emits
    // 5.
    count = std::min(count, std::max(0, maxParticles) - int(particles_.size()));
    if (count <= 0) return;
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    const float spread = std::clamp(coneAngle, 0.0f, 180.0f) * 3.14159265f / 180.0f;
    // A small linear congruential generator: the same particles on every run.
    auto next = [this] {
        // Unsigned overflow wraps by definition. The top 24 bits divided by 2^24 give a float from
        // 0 up to but not including 1.
        seed_ = seed_ * 1664525u + 1013904223u;
        return float(seed_ >> 8) / float(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Even over the cap of the sphere within the spread.
        const float cosTheta = 1.0f - next() * (1.0f - std::cos(spread));
        // Rounding can push the difference slightly below zero, which would make the square root
        // NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = next() * 6.2831853f;
        const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = t.Position();
        p.velocity = rotation * local * startSpeed;
        p.color = startColor;
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::OnCreate() {
    // Starts this system alone; others in the subtree decide by their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    FxService::Current().Add(*this);
}

void ParticleSystem::OnDisable() {
    if (FxService* fx = FxService::Find()) fx->Remove(*this);
}

}  // namespace engine
