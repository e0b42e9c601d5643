#pragma once
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {
class RectTransform;
}

// Gives its rect the aspect ratio of StandSize when enabled: the height follows the width
// (BaseOnWidth) or the width the height. A StandSize with a zero component changes nothing.
class RectFixedScale : public engine::Component {
  public:
    engine::Vector2 StandSize;
    bool BaseOnWidth = true;

    void OnCreate() override;
    void OnEnable() override;

  private:
    engine::Handle<engine::RectTransform> own_;
};
