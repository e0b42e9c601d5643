#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

// How Stop ends a system: its particles live out their lifetime, or go at once.
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// One live particle, in world space.
struct Particle {
    Vector3 position, velocity;
    Color color;
    float size = 1.0f;
    float age = 0.0f;
};

// A particle effect: its state, time and live particles (its renderer draws them as billboards).
// Playing, it emits `burstCount` particles in its first step and `rateOverTime` a second, at most
// `maxParticles` live at once, from its object's position at `startSpeed` in directions spread
// up to `coneAngle` degrees around its object's forward (from a fixed seed each time it starts, so
// a run draws the same), falling by `gravityModifier` x 9.81; each is `startSize` wide in
// `startColor`. Playing, it emits; its simulation time advances in the time-driven phase
// by the scaled frame time × simulationSpeed while it is not paused and its object is active. A
// system that does not loop stops emitting when its time reaches `duration`. Particles live
// `startLifetime` seconds of simulation time: after emission stops the system is alive that much
// longer (Clear ends them at once). The operations with children act on the systems of the whole
// subtree, inactive objects included, this one first.
class ParticleSystem : public Component {
  public:
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    int maxParticles = 1000;
    float coneAngle = 25.0f;
    float gravityModifier = 0.0f;

    // Emits from the start, or goes on after a pause.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Ends the particles now (an emitting system goes on emitting).
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return emitting_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_ && !HasParticles(); }
    // Emitting, or particles still live (in the subtree, with children).
    bool IsAlive(bool withChildren = true) const;
    // Simulation time since it started playing.
    float Time() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    // One step of the time-driven phase (called by the effects' service).
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class Fn>
    void ForSubtree(bool withChildren, Fn&& fn);
    bool HasParticles() const { return emitting_ || sinceEmission_ < startLifetime; }
    void Emit(int count);
    void Simulate(float step);

    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    // Simulation time since emission ended (particles past their lifetime are gone).
    float sinceEmission_ = 1e30f;
    std::vector<Particle> particles_;
    bool burstDue_ = false;
    float emissionDebt_ = 0.0f;
    uint32_t seed_ = 1;
};

}  // namespace engine
