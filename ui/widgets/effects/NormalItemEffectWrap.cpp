#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "ui/UiScriptWraps.h"
#include "ui/UiWraps.h"
#include "ui/widgets/effects/NormalItemEffect.h"

using namespace engine::lua;

namespace {
constexpr auto kSetup = +[](NormalItemEffect& e, int id, LuaFunction fn) {
    e.Setup(id, ui_wraps::ToScriptFunction(std::move(fn)));
};
}  // namespace

void NormalItemEffectWrap(Registrar& r) {
    r.BeginClass<NormalItemEffect, engine::Component>("NormalItemEffect");
    r.Function("Setup", Function<kSetup>);
    r.EndClass();
}
