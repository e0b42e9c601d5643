/*
 * Exposes AnimationCurve to Lua: scripts create a curve with New, fill it with AddKey and sample
 * it with Evaluate. AddKey without tangents makes a key with both slopes 0. The length variable
 * has no setter and counts keys, unlike the C++ Length, which gives a time span.
 */
#include <memory>

#include "engine/anim/AnimWraps.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"

namespace engine::lua {

namespace {
constexpr auto kNew = +[] { return std::make_shared<AnimationCurve>(); };
constexpr auto kAdd2 = +[](AnimationCurve& c, float time, float value) { c.AddKey({time, value, 0, 0}); };
constexpr auto kAdd4 = +[](AnimationCurve& c, float time, float value, float in, float out) {
    c.AddKey({time, value, in, out});
};
constexpr auto kLength = +[](AnimationCurve* c) { return static_cast<int>(c->Keys().size()); };
}  // namespace

void AnimationCurveWrap(Registrar& r) {
    r.BeginClass<AnimationCurve>("AnimationCurve");
    r.Function("New", Function<kNew>);
    r.Function("AddKey", Overloads<kAdd2, kAdd4>);
    r.Function("Evaluate", Function<&AnimationCurve::Evaluate>);
    r.Variable("length", Getter<kLength>, nullptr);
    r.EndClass();
}

}  // namespace engine::lua
