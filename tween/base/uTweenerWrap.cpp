/*
 * Exposes the tween base to scripts and its settings to templates. The wrap functions describe
 * uTweener, its value tweens and the easing enum to the Lua registrar, while
 * RegisteruTweenerComponents lists the fields that templates can set. The ClassOffer constants at
 * the end pair each script name with its wrap function and, for uTweener alone, the component
 * registration. They carry the library name "tween", by which the tween library asks for what was
 * offered.
 */
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "tween/base/uTweener.h"
#include "tween/tweens/uTweenGameObjectTranslate.h"
#include "tween/tweens/uTweenTransforms.h"

using namespace engine::lua;
using namespace Brenlow;

namespace u_tweener_wrap {
// Enums cross to scripts as plain integers, so each has a pair of converting accessors.
constexpr auto kGetEase = +[](uTweener* t) { return static_cast<int32_t>(t->easeType); };
// The number is not checked; Shape treats one outside the kinds as linear.
constexpr auto kSetEase = +[](uTweener* t, int32_t e) { t->easeType = static_cast<EaseType>(e); };
constexpr auto kGetStyle = +[](uTweener* t) { return static_cast<int32_t>(t->loopStyle); };
// Step knows three styles. With another number the factor is neither wrapped nor finished, and
// Sample's clamp holds the value at the end.
constexpr auto kSetStyle = +[](uTweener* t, int32_t s) { t->loopStyle = static_cast<LoopStyle>(s); };
// Replaces the callback; an empty function removes it, as Sample tests it before calling.
constexpr auto kSetOnUpdate = +[](uTweener* t, std::function<void()> f) { t->onUpdate = std::move(f); };
constexpr auto kAddOnFinished = +[](uTweener& t, std::function<void()> f) { t.AddOnFinished(std::move(f)); };
// Assignment replaces the whole list, so a script has one action at a time and clears it by
// setting none, whereas AddOnFinished accumulates. An assignment made while Finish is running its
// actions counts from the next finish, because Finish works on a copy.
constexpr auto kSetOnFinishedAction = +[](uTweener* t, std::function<void()> f) {
    t->onFinishedAction.clear();
    if (f) t->onFinishedAction.push_back(std::move(f));
};
// A separate function for each argument count, as Play without arguments exists only for scripts
// and means forward.
constexpr auto kPlay0 = +[](uTweener& t) { t.Play(true); };
constexpr auto kPlay1 = +[](uTweener& t, bool forward) { t.Play(forward); };
constexpr auto kPlay2 = +[](uTweener& t, bool forward, bool reset) { t.Play(forward, reset); };

// Registers one instantiation of the value tween with uTweener as its base. The ends are bound as
// plain fields, so assigning them neither samples nor restarts the tween; an override of SetValue
// is not involved.
template <class T>
void ValueWrap(Registrar& r, const char* name) {
    using V = uTweenValue<T>;
    r.BeginClass<V, uTweener>(name);
    r.Variable("from", Getter<&V::from>, Setter<&V::from>);
    r.Variable("to", Getter<&V::to>, Setter<&V::to>);
    r.EndClass();
}
}  // namespace u_tweener_wrap

static void uTweenerWrap(Registrar& r) {
    using namespace u_tweener_wrap;
    r.BeginClass<uTweener, engine::Component>("uTweener");
    r.Function("Sample", Function<&uTweener::Sample>);
    r.Function("PlayForward", Function<&uTweener::PlayForward>);
    r.Function("PlayReverse", Function<&uTweener::PlayReverse>);
    // Scripts may call Play(), Play(false) or Play(false, true); the last starts the reverse run
    // from factor 1 instead of from where the tween stands.
    r.Function("Play", Overloads<kPlay0, kPlay1, kPlay2>);
    r.Function("ResetToBeginning", Function<&uTweener::ResetToBeginning>);
    r.Function("Toggle", Function<&uTweener::Toggle>);
    r.Function("AddOnFinished", Function<kAddOnFinished>);
    // Virtual, so calling it through the base binding reaches the subclass's version; the base's
    // own does nothing.
    r.Function("SetStartToCurrentValue", Function<&uTweener::SetStartToCurrentValue>);
    r.Function("SetEndToCurrentValue", Function<&uTweener::SetEndToCurrentValue>);
    r.Variable("easeType", Getter<kGetEase>, Setter<kSetEase>);
    r.Variable("loopStyle", Getter<kGetStyle>, Setter<kSetStyle>);
    r.Variable("ignoreTimeScale", Getter<&uTweener::ignoreTimeScale>, Setter<&uTweener::ignoreTimeScale>);
    r.Variable("delay", Getter<&uTweener::delay>, Setter<&uTweener::delay>);
    // A new duration reaches the rate the next time amountPerDelta is called, at the latest in the
    // next step past the delay, and the direction is kept.
    r.Variable("duration", Getter<&uTweener::duration>, Setter<&uTweener::duration>);
    r.Variable("tweenGroup", Getter<&uTweener::tweenGroup>, Setter<&uTweener::tweenGroup>);
    // Setting moves the factor without showing it: the subclass sees the new position at the next
    // sample.
    r.Variable("tweenFactor", Getter<&uTweener::tweenFactor>, Setter<&uTweener::SetTweenFactor>);
    // A null setter makes the variable read-only. Reading can refresh the cached rate if the
    // duration has changed.
    r.Variable("amountPerDelta", Getter<&uTweener::amountPerDelta>, nullptr);
    // A boolean, true for forward, and also true for a rate of zero.
    r.Variable("direction", Getter<&uTweener::IsForward>, nullptr);
    // The two write-only variables: the per-sample callback and the finish action.
    r.Variable("onUpdate", nullptr, Setter<kSetOnUpdate>);
    r.Variable("onFinishedAction", nullptr, Setter<kSetOnFinishedAction>);
    r.Variable("eventReceiver", Getter<&uTweener::eventReceiver>, Setter<&uTweener::eventReceiver>);
    r.Variable("callWhenFinished", Getter<&uTweener::callWhenFinished>, Setter<&uTweener::callWhenFinished>);
    r.EndClass();
}

// Each instantiation is a separate C++ class and needs its own script name, which has to agree
// with the name in its offer below.
static void uTweenValueFloatWrap(Registrar& r) {
    u_tweener_wrap::ValueWrap<float>(r, "uTweenValue_float");
}
static void uTweenValueVector3Wrap(Registrar& r) {
    u_tweener_wrap::ValueWrap<engine::Vector3>(r, "uTweenValue_ZarvoEngine_Vector3");
}
static void uTweenValueVector2Wrap(Registrar& r) {
    u_tweener_wrap::ValueWrap<engine::Vector2>(r, "uTweenValue_ZarvoEngine_Vector2");
}
static void uTweenValueColorWrap(Registrar& r) {
    u_tweener_wrap::ValueWrap<engine::Color>(r, "uTweenValue_ZarvoEngine_Color");
}
static void uTweenValueSceneObjectWrap(Registrar& r) {
    using namespace u_tweener_wrap;
    // The ends are handles rather than raw pointers, the same type as the members of the
    // underlying value tween.
    ValueWrap<engine::Handle<engine::SceneObject>>(r, "uTweenValue_ZarvoEngine_SceneObject");
}

static void EaseTypeWrap(Registrar& r) {
    using namespace u_tweener_wrap;
    // The position in this list is the value scripts receive, so it must follow EaseType's order
    // exactly: index 0 is AnimationCurve, 22 is linear and 33 is punch. A name inserted in only
    // one of the two would shift all the later ones.
    static constexpr const char* kNames[] = {
        "AnimationCurve", "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",
        "easeOutCubic",   "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart",
        "easeInQuint",    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",
        "easeInOutSine",  "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",
        "easeOutCirc",    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",
        "easeOutBounce",  "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",
        "easeInElastic",  "easeOutElastic",  "easeInOutElastic", "punch"};
    r.BeginEnum<EaseType>("EaseType");
    for (size_t i = 0; i < std::size(kNames); ++i)
        r.EnumValue(kNames[i], static_cast<double>(i));
    r.EndEnum();
}

namespace {

// The base's settings: easing kind and style as numbers, the shaping curve as a curve document.
engine::ComponentField CurveField() {
    engine::ComponentField f;
    f.name = "animationCurve";
    // The downcast relies on this field being registered only for uTweener and the component types
    // based on it.
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        static_cast<uTweener&>(c).animationCurve = engine::ParseCurve(j);
    };
    f.write = [](const engine::Component& c) {
        return engine::CurveToJson(static_cast<const uTweener&>(c).animationCurve);
    };
    return f;
}
// Builds a field for any enum member of uTweener, with the member pointer captured by value so
// that the callbacks outlive this call.
template <class E>
engine::ComponentField EnumField(const char* name, E uTweener::*member) {
    engine::ComponentField f;
    f.name = name;
    f.read = [member](engine::Component& c, const nlohmann::json& j) {
        // Goes through an int because the document stores the number: 8 in "easeType" becomes
        // easeOutQuart, and writing gives 8 back. The range is not checked.
        int v = 0;
        engine::fields::Read(j, v);
        static_cast<uTweener&>(c).*member = static_cast<E>(v);
    };
    f.write = [member](const engine::Component& c) {
        return static_cast<int>(static_cast<const uTweener&>(c).*member);
    };
    return f;
}

void RegisteruTweenerComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // uTweener is abstract, so this entry serves as a base: RegisterTweenValue names it by
    // default, which gives the value tweens these fields beside from and to. The receiver is not
    // among them, so callWhenFinished set by a template has no effect until eventReceiver is
    // assigned in code or script.
    registry.Register<uTweener>("uTweener")
        .Field(EnumField("easeType", &uTweener::easeType))
        .Field(EnumField("loopStyle", &uTweener::loopStyle))
        .Field(CurveField())
        .Field(Member("ignoreTimeScale", &uTweener::ignoreTimeScale))
        .Field(Member("delay", &uTweener::delay))
        .Field(Member("duration", &uTweener::duration))
        .Field(Member("tweenGroup", &uTweener::tweenGroup))
        .Field(Member("callWhenFinished", &uTweener::callWhenFinished));
}

// The only offer here with a component registration; the library string must match the one the
// tween library asks for.
const shell::ClassOffer kuTweenerOffer{"tween", "Brenlow.uTweener", uTweenerWrap, RegisteruTweenerComponents};
// Null stands for no component registration: the value tween bases are script classes only, and
// concrete tweens register their own components.
const shell::ClassOffer kuTweenValueFloatOffer{"tween", "Brenlow.uTweenValue_float", uTweenValueFloatWrap,
                                               nullptr};
const shell::ClassOffer kuTweenValueVector3Offer{"tween", "Brenlow.uTweenValue_ZarvoEngine_Vector3",
                                                 uTweenValueVector3Wrap, nullptr};
const shell::ClassOffer kuTweenValueSceneObjectOffer{"tween", "Brenlow.uTweenValue_ZarvoEngine_SceneObject",
                                                     uTweenValueSceneObjectWrap, nullptr};
const shell::ClassOffer kuTweenValueVector2Offer{"tween", "Brenlow.uTweenValue_ZarvoEngine_Vector2",
                                                 uTweenValueVector2Wrap, nullptr};
const shell::ClassOffer kuTweenValueColorOffer{"tween", "Brenlow.uTweenValue_ZarvoEngine_Color",
                                               uTweenValueColorWrap, nullptr};
// An enum has a wrap function like a class but nothing to register as a component.
const shell::ClassOffer kEaseTypeOffer{"tween", "Brenlow.EaseType", EaseTypeWrap, nullptr};

}  // namespace
