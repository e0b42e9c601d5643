#pragma once
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "shell/timers/KTimer.h"

namespace engine {
class SceneObject;
}

// A timer entry that carries a scene object to a goal within a given time: each tick moves it a
// computed part of its remaining way (with an optional power curve on time), and once the time is
// up it stands on the goal. The goal is a target object's position plus an offset (world, or in the
// target's local space), or a fixed point; computed at the first fire, or at every tick.
class TrackMoveEffect : public KTimer {
  public:
    TrackMoveEffect(float delay, float entryDuration, float moveDuration, engine::SceneObject* mover,
                    engine::SceneObject* targetObject, engine::Vector3 offset, float power, bool lookAtTarget,
                    bool followTarget, bool localOffset);

    virtual void UpdateTargetPosition();
    engine::Vector3 TargetPosition() const { return targetPosition; }
    engine::Vector3 Offset() const { return offset; }

  protected:
    void OnTimerStart() override;
    void OnTimerTick(float step) override;

  private:
    float duration = 0;
    float elapsed = 0;
    engine::Handle<engine::SceneObject> mover;
    engine::Handle<engine::SceneObject> targetObject;
    engine::Vector3 offset;
    engine::Vector3 targetPosition;
    float power = 0;
    bool lookAtTarget = false;
    bool followTarget = false;
    bool localOffset = true;
};
