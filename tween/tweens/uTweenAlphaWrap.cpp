#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "tween/TweenWraps.h"
#include "tween/tweens/uTweenAlpha.h"

using namespace engine::lua;
using Brenlow::uTweenAlpha;

namespace u_tween_alpha_wrap {
constexpr auto kBegin3 =
    +[](engine::SceneObject* go, float from, float to) { return uTweenAlpha::Begin(go, from, to); };
constexpr auto kBegin4 = +[](engine::SceneObject* go, float from, float to, float d) {
    return uTweenAlpha::Begin(go, from, to, d);
};
constexpr auto kBegin5 = +[](engine::SceneObject* go, float from, float to, float d, float delay) {
    return uTweenAlpha::Begin(go, from, to, d, delay);
};
constexpr auto kGetValue = +[](uTweenAlpha* t) { return t->value(); };
constexpr auto kSetValue = +[](uTweenAlpha* t, float v) { t->SetValue(v); };
}  // namespace u_tween_alpha_wrap

void uTweenAlphaWrap(Registrar& r) {
    using namespace u_tween_alpha_wrap;
    r.BeginClass<uTweenAlpha, Brenlow::uTweenValue<float>>("uTweenAlpha");
    r.Function("Begin", Overloads<kBegin3, kBegin4, kBegin5>);
    r.Variable("includeChildren", Getter<&uTweenAlpha::includeChildren>,
               Setter<&uTweenAlpha::includeChildren>);
    r.Variable("value", Getter<kGetValue>, Setter<kSetValue>);
    r.EndClass();
}
