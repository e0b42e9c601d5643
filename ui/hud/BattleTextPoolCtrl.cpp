/*
 * Fills a pooled combat text and then starts its timed release. A missing target throws before
 * Release is reached, so the delay starts only after the content has been set.
 */
#include "ui/hud/BattleTextPoolCtrl.h"

#include <cstdlib>

#include "engine/base/Error.h"
#include "engine/ui/Text.h"
#include "ui/hud/UIImageText.h"

namespace {

UIImageText& ImageText(const engine::Handle<UIImageText>& h) {
    if (!h) throw engine::Error("BattleTextPoolCtrl: the text has no ImgText");
    return *h.Get();
}

}  // namespace

// The sign is dropped, so -25 and 25 both show as "25".
void BattleTextPoolCtrl::SetImageNum(int32_t n) {
    // As a 64-bit value, so the smallest integer has a magnitude too.
    ImageText(ImgText).SetValue(std::to_string(std::llabs(static_cast<long long>(n))));
    Release(DelayReleaseTime);
}

void BattleTextPoolCtrl::SetSprite(int32_t spriteId) {
    ImageText(ImgText).SetSprite(spriteId);
    Release(DelayReleaseTime);
}

void BattleTextPoolCtrl::SetValue(const std::string& text) {
    if (!textComponent) throw engine::Error("BattleTextPoolCtrl: the text has no textComponent");
    textComponent->SetText(text);
    Release(DelayReleaseTime);
}
