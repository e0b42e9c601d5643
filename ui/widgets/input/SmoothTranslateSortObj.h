#pragma once
#include "engine/base/Object.h"
#include "engine/world/Component.h"

namespace engine {
class RectTransform;
}

// Lays the visible child cards of a hand out in fixed slots from the left, slot k at local x
// m_cardWidth * k + m_cardOffset: at once, or sliding each card that is out of place over 0.1 s.
class SmoothTranslateSortObj : public engine::Component {
  public:
    static constexpr float kSlideSeconds = 0.1f;

    float m_cardOffset = -640;
    float m_cardWidth = 148;

    void SmoothTranslateSort(bool immediately);
    void OnStart() override;

  private:
    engine::Handle<engine::RectTransform> rowRect_;
};
