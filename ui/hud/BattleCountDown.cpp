/*
 * Lowers the count when the rounded-up clock has grown, then shows it until it falls below zero.
 */
#include "ui/hud/BattleCountDown.h"

#include <cmath>
#include <string>

#include "engine/base/Error.h"
#include "engine/ui/Text.h"
#include "engine/world/Clock.h"
#include "engine/world/SceneObject.h"

void BattleCountDown::OnUpdate() {
    const auto t = static_cast<int32_t>(std::ceil(engine::Clock::FixedNow()));
    // After SetStartTime(3) stores 4, a first update at clock 10.2 rounds to 11 and shows 3.
    if (m_currentTime < t) --m_countNumber;
    m_currentTime = t;
    if (m_countNumber < 0) return;
    engine::Text* text = Owner().Get<engine::Text>();
    if (!text) throw engine::Error("BattleCountDown: no text on " + Owner().GetName());
    text->SetText(std::to_string(m_countNumber));
}
