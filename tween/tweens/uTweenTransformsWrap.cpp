#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "tween/TweenWraps.h"
#include "tween/tweens/uTweenTransforms.h"

using namespace engine::lua;
using namespace Brenlow;

namespace u_tween_transforms_wrap {
// Begin with three, four or five arguments (a missing duration is 1, a missing delay 0), and the
// value read and written through the class's property.
template <class C, class T>
struct ValueTween {
    static constexpr auto begin3 =
        +[](engine::SceneObject* go, T from, T to) { return C::Begin(go, from, to); };
    static constexpr auto begin4 =
        +[](engine::SceneObject* go, T from, T to, float d) { return C::Begin(go, from, to, d); };
    static constexpr auto begin5 = +[](engine::SceneObject* go, T from, T to, float d, float delay) {
        return C::Begin(go, from, to, d, delay);
    };
    static constexpr auto get = +[](C* t) { return t->value(); };
    static constexpr auto set = +[](C* t, T v) { t->SetValue(v); };
    static void Begin(Registrar& r, const char* name) {
        r.BeginClass<C, uTweenValue<T>>(name);
        r.Function("Begin", Overloads<begin3, begin4, begin5>);
        r.Variable("value", Getter<get>, Setter<set>);
    }
    static void Wrap(Registrar& r, const char* name) {
        Begin(r, name);
        r.EndClass();
    }
};
}  // namespace u_tween_transforms_wrap

void uTweenPositionWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenPosition, engine::Vector2>::Wrap(r, "uTweenPosition");
}
void uTweenRotationWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenRotation, engine::Vector3>::Wrap(r, "uTweenRotation");
}
void uTweenScaleWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenScale, engine::Vector3>::Wrap(r, "uTweenScale");
}
void uTweenColorWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenColor, engine::Color>::Wrap(r, "uTweenColor");
}
void uTweenSliderWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenSlider, float>::Wrap(r, "uTweenSlider");
}
void uTweenTextWrap(Registrar& r) {
    using namespace u_tween_transforms_wrap;
    ValueTween<uTweenText, float>::Begin(r, "uTweenText");
    r.Variable("digits", Getter<&uTweenText::digits>, Setter<&uTweenText::digits>);
    r.EndClass();
}
