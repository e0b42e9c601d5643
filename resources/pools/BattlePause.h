#pragma once

// The process-wide battle pause flag. The battle engine's pause sets it; pooled objects that follow
// the pause read it in every step of a timed release. Main thread only.
class BattlePause {
  public:
    static bool IsPaused() { return paused_; }
    static void Set(bool paused) { paused_ = paused; }

  private:
    inline static bool paused_ = false;
};
