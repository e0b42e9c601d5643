#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Object.h"
#include "resources/pools/PoolCtrl.h"

namespace engine {
class Text;
}
class UIImageText;

// The pooled object of a floating combat text: puts the content in (sprite digits, one sprite or a
// string) and starts the delay, in scaled time, after which the object goes back to its pool.
class BattleTextPoolCtrl : public GameBase::PoolCtrl {
  public:
    engine::Handle<engine::Text> textComponent;
    engine::Handle<UIImageText> ImgText;
    float DelayReleaseTime = 1;

    // The absolute value as sprite digits.
    void SetImageNum(int32_t n);
    void SetSprite(int32_t spriteId);
    void SetValue(const std::string& text);
};
