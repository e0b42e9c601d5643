#include "shell/timers/KTimer.h"

namespace {
// The nearest float to 0.0001, for every single-precision test.
constexpr float kMargin = 0.0001f;
// The delay test runs in double precision with its own margin.
constexpr double kDelayMargin = 0.00001;
}  // namespace

KTimer::KTimer(float delay, float duration, float interval)
    : m_fDelay(delay), m_fDuration(duration), m_fInterval(interval), m_fIntervalTime(interval) {}

KTimer::KTimer(float delay, float duration) : KTimer(delay, duration, -1.0f) {}

void KTimer::Tick(float deltaTime) {
    if (!m_bRunning) return;
    // The elapsed time from before this tick: the first fire comes in the first tick that begins
    // at or after the delay.
    if (static_cast<double>(m_fElapsed) + kDelayMargin >= static_cast<double>(m_fDelay)) {
        if (m_fDuration + kMargin >= 0) {
            if (m_fRunTime + kMargin >= m_fDuration) {
                m_bRunning = false;
                m_fIntervalTime -= m_fRunTime - m_fDuration;
            }
            m_fRunTime += deltaTime;
        }
        if (m_fInterval > kMargin) {
            // The last tick of a duration still fires what is due; the loop ignores the stop.
            while (m_fIntervalTime + kMargin >= m_fInterval) {
                m_fIntervalTime -= m_fInterval;
                Fire(m_fInterval);
            }
            m_fIntervalTime += deltaTime;
        } else {
            Fire(deltaTime);
        }
    }
    m_fElapsed += deltaTime;
}

void KTimer::Fire(float step) {
    // Each flag is set before its hook, so a hook that leads back here repeats neither.
    if (!m_bStarted) {
        m_bStarted = true;
        OnTimerStart();
        StartCallback();
    }
    OnTimerTick(step);
    TickCallback();
    TickObjectCallback(CallbackObject.Get());
    if (!m_bFinished && !m_bRunning) {
        m_bFinished = true;
        OnTimerFinish();
        FinishCallback();
    }
}
