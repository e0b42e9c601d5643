/*
 * Binds the alpha tween to Lua and registers its component fields. Begin is offered with three,
 * four or five arguments, each form forwarding to the same C++ function, while the class offer
 * ties the Lua binding to the registration.
 */
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/tweens/uTweenAlpha.h"

using namespace engine::lua;
using Brenlow::uTweenAlpha;

namespace u_tween_alpha_wrap {
// Default arguments are lost through a function pointer, so each argument count needs its own
// lambda; this one leaves duration at 1 and delay at 0.
constexpr auto kBegin3 =
    +[](engine::SceneObject* go, float from, float to) { return uTweenAlpha::Begin(go, from, to); };
constexpr auto kBegin4 = +[](engine::SceneObject* go, float from, float to, float d) {
    return uTweenAlpha::Begin(go, from, to, d);
};
constexpr auto kBegin5 = +[](engine::SceneObject* go, float from, float to, float d, float delay) {
    return uTweenAlpha::Begin(go, from, to, d, delay);
};
}  // namespace u_tween_alpha_wrap

static void uTweenAlphaWrap(Registrar& r) {
    using namespace u_tween_alpha_wrap;
    r.BeginClass<uTweenAlpha, Brenlow::uTweenValue<float>>("uTweenAlpha");
    r.Function("Begin", Overloads<kBegin3, kBegin4, kBegin5>);
    r.Variable("includeChildren", Getter<&uTweenAlpha::includeChildren>,
               Setter<&uTweenAlpha::includeChildren>);
    // Reading gives the last alpha written, while writing goes through SetValue and so changes the
    // canvas group or graphics at once.
    r.Variable("value", Getter<&uTweenAlpha::value>, Setter<&uTweenAlpha::SetValue>);
    r.EndClass();
}

namespace {

void RegisteruTweenAlphaComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // from and to are registered here, with uTweener named as the base for the remaining fields.
    registry.Register<uTweenAlpha>("uTweenAlpha")
        .Base("uTweener")
        .Field(Member("from", &uTweenAlpha::from))
        .Field(Member("to", &uTweenAlpha::to))
        .Field(Member("includeChildren", &uTweenAlpha::includeChildren));
}

const shell::ClassOffer kuTweenAlphaOffer{"tween", "Brenlow.uTweenAlpha", uTweenAlphaWrap,
                                          RegisteruTweenAlphaComponents};

}  // namespace
