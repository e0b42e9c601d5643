#pragma once
#include <cstdint>

#include "engine/world/Component.h"

// A whole-second count-down (n, n - 1, ..., 0) in the text of its own object, stepping at most once
// a frame as the fixed-step game clock passes each whole second.
class BattleCountDown : public engine::Component {
  public:
    int32_t m_currentTime = 0;
    int32_t m_countNumber = 0;

    void SetStartTime(int32_t n) { m_countNumber = n + 1; }
    void OnUpdate() override;
};
