#pragma once
#include <functional>

#include "engine/world/Component.h"

namespace engine {
class SceneObject;
}

namespace GameBase {

// Takes a pooled object back (normally its pool's UnSpawn); the result is not looked at.
using ReleaseFunc = std::function<bool(engine::SceneObject*)>;

// The component of a pooled object: hands its object back through the release callback that the
// spawning code stored, at once or after a delay of scaled time, and must be initialised again
// after every release so an object is never handed back twice. Derived components (the actor
// controller and others) override the virtual steps and call the base first.
class PoolCtrl : public engine::Component {
  public:
    void SetReleaseFunc(ReleaseFunc releaseFunc) { m_kReleaseFunc = std::move(releaseFunc); }
    bool IsInitialized() const { return m_bInitialized; }
    // followPause: the timed release waits while the battle is paused.
    virtual void Initialize(bool followPause);
    // One step of a timed release; false when the battle pause held it.
    virtual bool UpdateRelease(float deltaTime);
    // A delay of exactly 0 releases at once; a positive one arms the countdown.
    virtual void Release(float delay);
    // Hands the object back now (logged when not initialised, or without a callback).
    virtual void Release();

    float ReleaseDelay() const { return m_fReleaseDelay; }
    bool FollowPause() const { return m_bFollowPause; }

    void OnUpdate() override;

  protected:
    ReleaseFunc m_kReleaseFunc;
    bool m_bInitialized = false;
    float m_fReleaseDelay = 0;
    bool m_bFollowPause = true;
};

}  // namespace GameBase
