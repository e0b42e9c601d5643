#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/base/uTweenValueFields.h"
#include "tween/tweens/uTweenValues.h"

using namespace engine::lua;
using namespace Brenlow;
using engine::Vector3;

namespace u_tween_values_wrap {
constexpr auto kFloatValue = +[](uTweenFloat* t) { return t->value(); };
constexpr auto kSetFloatValue = +[](uTweenFloat* t, float v) { t->SetValue(v); };

template <class C>
struct Positions {
    static constexpr auto begin3 =
        +[](engine::SceneObject* go, Vector3 from, Vector3 to) { return C::Begin(go, from, to); };
    static constexpr auto begin4 =
        +[](engine::SceneObject* go, Vector3 from, Vector3 to, float d) { return C::Begin(go, from, to, d); };
    static constexpr auto begin5 = +[](engine::SceneObject* go, Vector3 from, Vector3 to, float d,
                                       float delay) { return C::Begin(go, from, to, d, delay); };
    static void Wrap(Registrar& r, const char* name) {
        r.BeginClass<C, uTweenValue<Vector3>>(name);
        r.Function("Begin", Overloads<begin3, begin4, begin5>);
        r.Variable("value", Getter<&C::value>, Setter<&C::SetValue>);
        r.EndClass();
    }
};
}  // namespace u_tween_values_wrap

static void uTweenFloatWrap(Registrar& r) {
    using namespace u_tween_values_wrap;
    r.BeginClass<uTweenFloat, uTweenValue<float>>("uTweenFloat");
    r.Function("Begin", Function<&uTweenFloat::Begin>);
    r.Variable("value", Getter<kFloatValue>, Setter<kSetFloatValue>);
    r.EndClass();
}

static void uTweenLocalPositionWrap(Registrar& r) {
    u_tween_values_wrap::Positions<uTweenLocalPosition>::Wrap(r, "uTweenLocalPosition");
}

static void uTweenWorldPositionWrap(Registrar& r) {
    u_tween_values_wrap::Positions<uTweenWorldPosition>::Wrap(r, "uTweenWorldPosition");
}

namespace {

// The value tweens that carry only their ends, with the base of the vector ones.
void RegisterValueTweenComponents(engine::ComponentRegistry& registry) {
    RegisterTweenValue<uTweenVector3>(registry, "uTweenVector3");
    RegisterTweenValue<uTweenFloat>(registry, "uTweenFloat");
    RegisterTweenValue<uTweenLocalPosition>(registry, "uTweenLocalPosition");
    RegisterTweenValue<uTweenWorldPosition>(registry, "uTweenWorldPosition");
}

const shell::ClassOffer kValueTweenComponentsOffer{"tween", nullptr, RegisterValueTweenComponents};
const shell::ClassOffer kuTweenFloatOffer{"tween", "Brenlow.uTweenFloat", uTweenFloatWrap, nullptr};
const shell::ClassOffer kuTweenLocalPositionOffer{"tween", "Brenlow.uTweenLocalPosition",
                                                  uTweenLocalPositionWrap, nullptr};
const shell::ClassOffer kuTweenWorldPositionOffer{"tween", "Brenlow.uTweenWorldPosition",
                                                  uTweenWorldPositionWrap, nullptr};

}  // namespace
