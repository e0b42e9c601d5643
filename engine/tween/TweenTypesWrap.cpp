/*
 * Describes to the script layer the tween classes scripts can hold, and queues them in a type
 * table. One template covers the tweens that carry a value, while the chain and the delayed task
 * have registrations of their own. AddTweenTypeWraps pairs a module-qualified key with a callback,
 * and the class is described to a Registrar only when that callback runs. Each class names Tween
 * as its base.
 */
#include <memory>

#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunnerWraps.h"

namespace engine::lua {

// The tween kinds scripts get from the runner: a value's tween through accessors, an object
// property's tween, the delayed task and the chain. Each is a Tween, so the base's settings apply.
namespace {
// C is the tween class and T the value it animates. The pair must agree, because from passes a T
// straight to C::From.
template <class C, class T>
struct ValueTweenWrap {
    // The unary plus turns the captureless lambda into a plain function pointer, which can then
    // serve as the template argument of Function.
    static constexpr auto from = +[](C& t, T v) { t.From(v); };
    static void Wrap(Registrar& r, const std::string& name) {
        r.BeginClass<C, Tween>(name);
        r.Function("From", Function<from>);
        // Start and end values are registered with a null setter; From is the call offered here
        // for changing the start.
        r.Variable("startValue", Getter<&C::StartValue>, nullptr);
        r.Variable("endValue", Getter<&C::EndValue>, nullptr);
        r.EndClass();
    }
};

// The chain's adapters take the tween by shared_ptr, so the script's reference and the native one
// share ownership.
constexpr auto kAppend = +[](Sequence& s, std::shared_ptr<Tween> t) { s.Append(t); };
constexpr auto kJoin = +[](Sequence& s, std::shared_ptr<Tween> t) { s.Join(t); };
constexpr auto kInsert = +[](Sequence& s, float at, std::shared_ptr<Tween> t) { s.Insert(at, t); };
constexpr auto kInterval = +[](Sequence& s, float seconds) { s.AppendInterval(seconds); };
constexpr auto kCount = +[](Sequence* s) { return static_cast<int>(s->Count()); };
}  // namespace

void SequenceWrap(Registrar& r) {
    r.BeginClass<Sequence, Tween>("Sequence");
    r.Function("Append", Function<kAppend>);
    r.Function("Join", Function<kJoin>);
    r.Function("Insert", Function<kInsert>);
    r.Function("AppendInterval", Function<kInterval>);
    r.Variable("count", Getter<kCount>, nullptr);
    r.EndClass();
}

// Adds no members of its own: a script handles a delayed task through what Tween registers.
void CallbackTweenWrap(Registrar& r) {
    r.BeginClass<CallbackTween, Tween>("CallbackTween");
    r.EndClass();
}

void AddTweenTypeWraps(ScriptTypeTable& types, const std::string& module) {
    // The table key carries the module and the class name does not: with module "M", the key is
    // "M.PropertyTween_int" and the class is registered as "PropertyTween_int".
    auto add = [&](const std::string& name, void (*wrap)(Registrar&, const std::string&)) {
        // Name and wrap are captured by value because name refers to a temporary that is gone once
        // add returns, while the callback may run later.
        types.Add(module + "." + name, [name, wrap](Registrar& r) { wrap(r, name); });
    };
    add("PropertyTween_int", ValueTweenWrap<PropertyTween<int>, int>::Wrap);
    add("PropertyTween_float", ValueTweenWrap<PropertyTween<float>, float>::Wrap);
    add("PropertyTween_ZarvoEngine_Vector2", ValueTweenWrap<PropertyTween<Vector2>, Vector2>::Wrap);
    add("PropertyTween_ZarvoEngine_Vector3", ValueTweenWrap<PropertyTween<Vector3>, Vector3>::Wrap);
    add("PropertyTween_ZarvoEngine_Vector4", ValueTweenWrap<PropertyTween<Vector4>, Vector4>::Wrap);
    add("PropertyTween_ZarvoEngine_Quaternion", ValueTweenWrap<PropertyTween<Quaternion>, Quaternion>::Wrap);
    add("PropertyTween_ZarvoEngine_Color", ValueTweenWrap<PropertyTween<Color>, Color>::Wrap);
    add("PropertyTween_ZarvoEngine_Color32", ValueTweenWrap<PropertyTween<Color32>, Color32>::Wrap);
    add("PropertyTween_ZarvoEngine_Rect", ValueTweenWrap<PropertyTween<Rect>, Rect>::Wrap);
    add("ObjectPropertyTween_float", ValueTweenWrap<ObjectPropertyTween<float>, float>::Wrap);
    add("ObjectPropertyTween_ZarvoEngine_Vector2",
        ValueTweenWrap<ObjectPropertyTween<Vector2>, Vector2>::Wrap);
    add("ObjectPropertyTween_ZarvoEngine_Vector3",
        ValueTweenWrap<ObjectPropertyTween<Vector3>, Vector3>::Wrap);
    add("ObjectPropertyTween_ZarvoEngine_Vector4",
        ValueTweenWrap<ObjectPropertyTween<Vector4>, Vector4>::Wrap);
    add("ObjectPropertyTween_ZarvoEngine_Quaternion",
        ValueTweenWrap<ObjectPropertyTween<Quaternion>, Quaternion>::Wrap);
    add("ObjectPropertyTween_ZarvoEngine_Color", ValueTweenWrap<ObjectPropertyTween<Color>, Color>::Wrap);
    add("ObjectPropertyTween_ZarvoEngine_Color32",
        ValueTweenWrap<ObjectPropertyTween<Color32>, Color32>::Wrap);
    add("ObjectPropertyTween_ZarvoEngine_Rect", ValueTweenWrap<ObjectPropertyTween<Rect>, Rect>::Wrap);
    // These two fix their class name themselves, so they fit the table's callback directly and
    // skip add.
    types.Add(module + ".Sequence", SequenceWrap);
    types.Add(module + ".CallbackTween", CallbackTweenWrap);
}

}  // namespace engine::lua
