/*
 * Registers BattleTextPoolCtrl on top of the base registered as "PoolCtrl", with its two text
 * targets as references and the release delay as a plain field, and offers this to the shell under
 * "ui".
 */
#include "engine/ui/Text.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/hud/BattleTextPoolCtrl.h"
#include "ui/hud/UIImageText.h"

namespace battle_text_pool_ctrl_wrap {

void RegisterBattleTextPoolCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleTextPoolCtrl>("BattleTextPoolCtrl")
        .Base("PoolCtrl")
        .Ref("textComponent", &BattleTextPoolCtrl::textComponent)
        .Ref("ImgText", &BattleTextPoolCtrl::ImgText)
        .Field("DelayReleaseTime", &BattleTextPoolCtrl::DelayReleaseTime);
}

const shell::ClassOffer kBattleTextPoolCtrlOffer{"ui", nullptr, RegisterBattleTextPoolCtrlComponents};

}  // namespace battle_text_pool_ctrl_wrap
