/*
 * Offers EffectPlayer to Lua, where PlayEffect is the one function added, and registers its object
 * and transform references as component data.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/EffectPlayer.h"

using namespace engine::lua;

namespace effect_player_wrap {

// A default argument is not part of a function pointer's type, so the call without a highlight
// time needs its own wrapper; it ends up with 0.5 s.
constexpr auto kPlay5 = +[](EffectPlayer& p, float x, float y, float z, float play, float delay) {
    p.PlayEffect(x, y, z, play, delay);
};

void EffectPlayerWrap(Registrar& r) {
    r.BeginClass<EffectPlayer, engine::Component>("EffectPlayer");
    // Scripts can thus pass five numbers or six, the sixth being the highlight time.
    r.Function("PlayEffect", Overloads<kPlay5, &EffectPlayer::PlayEffect>);
    r.EndClass();
}

void RegisterEffectPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<EffectPlayer>("EffectPlayer")
        .Ref("holdEffect", &EffectPlayer::holdEffect)
        .Ref("moveEffect", &EffectPlayer::moveEffect)
        .Ref("highlightEffect", &EffectPlayer::highlightEffect)
        .Ref("intervalTrans", &EffectPlayer::intervalTrans)
        .Ref("toTrans", &EffectPlayer::toTrans);
}

const shell::ClassOffer kEffectPlayerOffer{"ui", "EffectPlayer", EffectPlayerWrap,
                                           RegisterEffectPlayerComponents};

}  // namespace effect_player_wrap
