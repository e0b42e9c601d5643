#pragma once
#include "battle/cutscene/CmtBase.h"

// Slow motion: ramps the global time scale from the game's base scale to base × TimeScaleRate over
// FirstTime seconds, holds it, and ramps back over the last ThirdTime seconds of the command; Stop
// puts the base scale back whatever the ramps did. A battle pause runs the game at normal speed. A
// rate that makes a scale the clock refuses (engine::Clock::AcceptsTimeScale), or a scale of 0
// (the timeline that ends the command counts scaled time), is logged once a run and leaves the
// scale alone.
class CmtTimeScale : public CmtBase {
  public:
    float TimeScaleRate = 0;
    float FirstTime = 0;
    float ThirdTime = 0;

    void Play() override;
    void Stop(bool force) override;
    void OnPause(bool pause) override;
    void OnUpdate() override;

  private:
    float m_fElapsed = 0;
    float m_fSavedTimeScale = 1;
    bool m_bRateRefused = false;
};
