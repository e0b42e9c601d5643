#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/base/uTweenValueFields.h"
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

static void uTweenPositionWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenPosition, engine::Vector2>::Wrap(r, "uTweenPosition");
}
static void uTweenRotationWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenRotation, engine::Vector3>::Wrap(r, "uTweenRotation");
}
static void uTweenScaleWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenScale, engine::Vector3>::Wrap(r, "uTweenScale");
}
static void uTweenColorWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenColor, engine::Color>::Wrap(r, "uTweenColor");
}
static void uTweenSliderWrap(Registrar& r) {
    u_tween_transforms_wrap::ValueTween<uTweenSlider, float>::Wrap(r, "uTweenSlider");
}
static void uTweenTextWrap(Registrar& r) {
    using namespace u_tween_transforms_wrap;
    ValueTween<uTweenText, float>::Begin(r, "uTweenText");
    r.Variable("digits", Getter<&uTweenText::digits>, Setter<&uTweenText::digits>);
    r.EndClass();
}

namespace {

// The transform tweens that carry only their ends.
void RegisterTransformTweenComponents(engine::ComponentRegistry& registry) {
    RegisterTweenValue<uTweenPosition>(registry, "uTweenPosition");
    RegisterTweenValue<uTweenRotation>(registry, "uTweenRotation");
    RegisterTweenValue<uTweenScale>(registry, "uTweenScale");
    RegisterTweenValue<uTweenColor>(registry, "uTweenColor");
    RegisterTweenValue<uTweenSlider>(registry, "uTweenSlider");
}

void RegisteruTweenTextComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<uTweenText>("uTweenText")
        .Base("uTweener")
        .Field(Member("from", &uTweenText::from))
        .Field(Member("to", &uTweenText::to))
        .Field(Member("digits", &uTweenText::digits));
}

const shell::ClassOffer kTransformTweenComponentsOffer{"tween", nullptr, RegisterTransformTweenComponents};
const shell::ClassOffer kuTweenPositionOffer{"tween", "Brenlow.uTweenPosition", uTweenPositionWrap, nullptr};
const shell::ClassOffer kuTweenRotationOffer{"tween", "Brenlow.uTweenRotation", uTweenRotationWrap, nullptr};
const shell::ClassOffer kuTweenScaleOffer{"tween", "Brenlow.uTweenScale", uTweenScaleWrap, nullptr};
const shell::ClassOffer kuTweenColorOffer{"tween", "Brenlow.uTweenColor", uTweenColorWrap, nullptr};
const shell::ClassOffer kuTweenSliderOffer{"tween", "Brenlow.uTweenSlider", uTweenSliderWrap, nullptr};
const shell::ClassOffer kuTweenTextOffer{"tween", "Brenlow.uTweenText", uTweenTextWrap,
                                         RegisteruTweenTextComponents};

}  // namespace
