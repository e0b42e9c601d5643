/*
 * Makes the count-down usable from Lua and known to the component registry, with one class offer
 * carrying both functions to the shell under "ui".
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/hud/BattleCountDown.h"

using namespace engine::lua;

namespace battle_count_down_wrap {

void BattleCountDownWrap(Registrar& r) {
    using namespace ui_wraps;
    using B = BattleCountDown;
    r.BeginClass<B, engine::Component>("BattleCountDown");
    r.Function("SetStartTime", Function<&B::SetStartTime>);
    // Both counters are bound under their C++ names, next to the method that sets the start.
    Var<&B::m_currentTime>(r, "m_currentTime");
    Var<&B::m_countNumber>(r, "m_countNumber");
    r.EndClass();
}

void RegisterBattleCountDownComponents(engine::ComponentRegistry& registry) {
    // No fields are listed, so only the type's name is registered.
    registry.Register<BattleCountDown>("BattleCountDown");
}

const shell::ClassOffer kBattleCountDownOffer{"ui", "BattleCountDown", BattleCountDownWrap,
                                              RegisterBattleCountDownComponents};

}  // namespace battle_count_down_wrap
