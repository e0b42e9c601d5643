/*
 * Counts down to the return of a pooled object and then passes it to the stored callback. OnUpdate
 * feeds frame time into UpdateRelease, which ends in the immediate Release once the delay runs
 * out. Initialize has to precede each release, because releasing clears the flag.
 */
#include "resources/pools/PoolCtrl.h"

#include "engine/base/Log.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "resources/pools/BattlePause.h"

namespace GameBase {

void PoolCtrl::Initialize(bool followPause) {
    m_fReleaseDelay = 0;
    m_bInitialized = true;
    m_bFollowPause = followPause;
}

bool PoolCtrl::UpdateRelease(float deltaTime) {
    if (BattlePause::IsPaused() && m_bFollowPause) return false;
    if (m_fReleaseDelay <= 0) return true;
    // A delay of 0.05 with steps of 0.02 leaves 0.03, then 0.01, then falls below zero, so the
    // third step releases.
    m_fReleaseDelay -= deltaTime;
    if (m_fReleaseDelay > 0) return true;
    m_fReleaseDelay = 0;
    engine::Transform& t = GetTransform();
    t.SetPosition(engine::Vector3::zero);
    t.SetLocalPosition(engine::Vector3::zero);
    t.SetLocalScale(engine::Vector3::one);
    Release();
    return true;
}

void PoolCtrl::Release(float delay) {
    m_fReleaseDelay = delay;
    if (delay == 0) Release();
}

void PoolCtrl::Release() {
    m_fReleaseDelay = 0;
    if (!m_bInitialized) {
        engine::Log::Error("Release error!" + Owner().GetName());
        return;
    }
    // Cleared before the callback, so a nested Release is stopped above, and an Initialize made
    // inside the callback is not overwritten.
    m_bInitialized = false;
    if (m_kReleaseFunc)
        m_kReleaseFunc(&Owner());
    else
        engine::Log::Error("m_kReleaseFunc == null");
}

void PoolCtrl::OnUpdate() {
    UpdateRelease(engine::Clock::Delta());
}

}  // namespace GameBase
