#pragma once
#include <cstdint>

#include "engine/world/Component.h"

namespace engine {

// How Stop ends a system: its particles live out their lifetime, or go at once.
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle effect, kept as its state and time (no particles are drawn: its renderer is listed in
// the rendering record). Playing, it emits; its simulation time advances in the time-driven phase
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

    // One step of the time-driven phase (called by the effects' service).
    void Advance(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class Fn>
    void ForSubtree(bool withChildren, Fn&& fn);
    bool HasParticles() const { return emitting_ || sinceEmission_ < startLifetime; }

    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    // Simulation time since emission ended (particles past their lifetime are gone).
    float sinceEmission_ = 1e30f;
};

}  // namespace engine
