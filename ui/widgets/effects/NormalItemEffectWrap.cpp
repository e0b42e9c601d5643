/*
 * Lets scripts arm the component through Setup, and registers it without fields, since its integer
 * and function come from the script at run time.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/widgets/effects/NormalItemEffect.h"

using namespace engine::lua;

namespace normal_item_effect_wrap {
// Converts the Lua function into the shared form Setup takes. Being a constexpr function pointer,
// it can serve as a template argument below. A second Setup before the release replaces the first
// function uncalled.
constexpr auto kSetup = +[](NormalItemEffect& e, int id, LuaFunction fn) {
    e.Setup(id, ui_wraps::ToScriptFunction(std::move(fn)));
};

void NormalItemEffectWrap(Registrar& r) {
    r.BeginClass<NormalItemEffect, engine::Component>("NormalItemEffect");
    r.Function("Setup", Function<kSetup>);
    r.EndClass();
}

void RegisterNormalItemEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<NormalItemEffect>("NormalItemEffect");
}

const shell::ClassOffer kNormalItemEffectOffer{"ui", "NormalItemEffect", NormalItemEffectWrap,
                                               RegisterNormalItemEffectComponents};

}  // namespace normal_item_effect_wrap
