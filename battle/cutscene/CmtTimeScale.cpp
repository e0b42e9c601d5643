#include "battle/cutscene/CmtTimeScale.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/world/Clock.h"
#include "shell/game/GameManager.h"

void CmtTimeScale::Play() {
    CmtBase::Play();
    m_fElapsed = 0;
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
    const float t = m_fElapsed;
    const float length = End - Start;
    if (FirstTime != 0 && t <= FirstTime)
        engine::Clock::SetTimeScale(engine::Mathf::Lerp(base, slow, t / FirstTime));
    else if (t > FirstTime && t < length - ThirdTime)
        engine::Clock::SetTimeScale(slow);
    else if (ThirdTime != 0 && t > length - ThirdTime)
        engine::Clock::SetTimeScale(engine::Mathf::Lerp(slow, base, (t - (length - ThirdTime)) / ThirdTime));
    m_fElapsed += engine::Clock::Delta();
}
