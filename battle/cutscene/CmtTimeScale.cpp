/*
 * Drives the global clock's scale from the command's own elapsed time. Play resets that time and
 * the once-a-run log flag, OnUpdate picks the ramp or the hold, and Stop returns to the game's
 * base scale. A pause saves the scale in force and resuming puts it back, so a ramp goes on from
 * where it was.
 */
#include "battle/cutscene/CmtTimeScale.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"
#include "shell/game/GameManager.h"

void CmtTimeScale::Play() {
    CmtBase::Play();
    m_fElapsed = 0;
    m_bRateRefused = false;
}

void CmtTimeScale::Stop(bool force) {
    CmtBase::Stop(force);
    engine::Clock::SetTimeScale(ClientFramework::GameManager::timeScale);
}

void CmtTimeScale::OnPause(bool pause) {
    if (pause == IsPause()) return;
    CmtBase::OnPause(pause);
    if (pause) {
        m_fSavedTimeScale = engine::Clock::TimeScale();
        engine::Clock::SetTimeScale(1);
    } else {
        engine::Clock::SetTimeScale(m_fSavedTimeScale);
    }
}

void CmtTimeScale::OnUpdate() {
    if (!Running()) return;
    const float base = ClientFramework::GameManager::timeScale;
    const float slow = base * TimeScaleRate;
    // A scale the clock refuses, or 0, which would stop the scaled clock this command's own end is
    // counted on (the timeline's frames), leaves the game at its speed; said once a run.
    if (!(slow > 0) || !engine::Clock::AcceptsTimeScale(slow)) {
        if (!m_bRateRefused)
            engine::Log::Error(
                engine::Format("[CmtTimeScale] {0}: TimeScaleRate {1} gives the time scale {2}, not "
                               "above 0 and at most {3}; the scale is left as it is",
                               {Owner().GetName(), TimeScaleRate, slow, engine::Clock::kMaxTimeScale}));
        m_bRateRefused = true;
        // Time still counts for a refused rate, as in a normal update.
        m_fElapsed += engine::Clock::Delta();
        return;
    }
    const float t = m_fElapsed;
    const float length = End - Start;
    // The zero tests keep a ramp of no length from dividing by zero. With base 1, rate 0.2, both
    // ramps 0.5 and a length of 3, t = 0.25 gives 0.6, the middle 0.2, and t = 2.75 gives 0.6
    // again.
    if (FirstTime != 0 && t <= FirstTime)
        engine::Clock::SetTimeScale(engine::Mathf::Lerp(base, slow, t / FirstTime));
    else if (t > FirstTime && t < length - ThirdTime)
        engine::Clock::SetTimeScale(slow);
    else if (ThirdTime != 0 && t > length - ThirdTime)
        engine::Clock::SetTimeScale(engine::Mathf::Lerp(slow, base, (t - (length - ThirdTime)) / ThirdTime));
    m_fElapsed += engine::Clock::Delta();
}
