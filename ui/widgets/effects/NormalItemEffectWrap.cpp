#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/widgets/effects/NormalItemEffect.h"

using namespace engine::lua;

namespace normal_item_effect_wrap {
constexpr auto kSetup = +[](NormalItemEffect& e, int id, LuaFunction fn) {
    e.Setup(id, ui_wraps::ToScriptFunction(std::move(fn)));
};
}  // namespace normal_item_effect_wrap

void NormalItemEffectWrap(Registrar& r) {
    using namespace normal_item_effect_wrap;
    r.BeginClass<NormalItemEffect, engine::Component>("NormalItemEffect");
    r.Function("Setup", Function<kSetup>);
    r.EndClass();
}
