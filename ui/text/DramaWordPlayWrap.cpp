/*
 * Makes the DramaWordPlay component known to Lua scripts and to the component registry. One
 * function describes what scripts may call and set, the other which member is a component field,
 * and a constant offers both together under "ui".
 */
#include <string>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/ScriptFunctionWraps.h"
#include "ui/UiWraps.h"
#include "ui/text/DramaWordPlay.h"

using namespace engine::lua;

namespace drama_word_play_wrap {
// The script's speed is truncated toward zero.
constexpr auto kPlayDrama = +[](DramaWordPlay& d, const std::string& text, double speed) {
    // A script passing 2.9 plays with 2, and one passing -2.9 with -2.
    d.PlayDrama(text, static_cast<int32_t>(speed));
};

void DramaWordPlayWrap(Registrar& r) {
    // The members registered up to EndClass belong to the class opened here, so the calls keep
    // this order.
    r.BeginClass<DramaWordPlay, engine::Component>("DramaWordPlay");
    r.Function("PlayDrama", Function<kPlayDrama>);
    r.Function("ShowAllText", Function<&DramaWordPlay::ShowAllText>);
    r.Variable("speed", Getter<&DramaWordPlay::speed>, Setter<&DramaWordPlay::speed>);
    ScriptFunctionVariable<DramaWordPlay, &DramaWordPlay::onPlayFinishedLua>::Register(r,
                                                                                       "onPlayFinishedLua");
    r.Variable("CallFinishedTime", Getter<&DramaWordPlay::CallFinishedTime>,
               Setter<&DramaWordPlay::CallFinishedTime>);
    r.EndClass();
}

void RegisterDramaWordPlayComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // CallFinishedTime is the one member registered as a field here; speed and onPlayFinishedLua
    // are bound for scripts but are not fields.
    registry.Register<DramaWordPlay>("DramaWordPlay")
        .Field(Member("CallFinishedTime", &DramaWordPlay::CallFinishedTime));
}

const shell::ClassOffer kDramaWordPlayOffer{"ui", "DramaWordPlay", DramaWordPlayWrap,
                                            RegisterDramaWordPlayComponents};

}  // namespace drama_word_play_wrap
