/*
 * Binds the tween base class, the runner's operations, the transform shortcuts and the two enums
 * for scripts. Small captureless adapters sit between the script calls and the engine, fixing
 * argument lists and turning script functions into the callbacks the engine expects. Calls that
 * create or kill tweens look up TweenRunner::Current() each time, so they act on the runner that
 * is current at the call and keep no pointer to it. The Wrap functions then attach those adapters
 * to script names.
 */
#include <functional>
#include <memory>

#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenRunnerWraps.h"
#include "engine/world/Transform.h"

namespace engine::lua {

namespace {
constexpr auto kSetEase = +[](Tween& t, Ease e) { t.SetEase(e); };
constexpr auto kSetDelay = +[](Tween& t, float s) { t.SetDelay(s); };
constexpr auto kSetLoops1 = +[](Tween& t, int loops) { t.SetLoops(loops); };
constexpr auto kSetLoops2 = +[](Tween& t, int loops, LoopType type) { t.SetLoops(loops, type); };
// Scripts call this SetUpdate; the flag goes to SetUnscaled.
constexpr auto kSetUpdate = +[](Tween& t, bool unscaled) { t.SetUnscaled(unscaled); };
// The engine's callback receives the tween and the script's function takes nothing, so a lambda
// owning the function drops the argument. The test matters because calling an empty std::function
// throws.
constexpr auto kOnComplete = +[](Tween& t, std::function<void()> f) {
    t.OnComplete([f = std::move(f)](Tween&) {
        if (f) f();
    });
};
// Same adapter as for completion, with the same guard against an empty function.
constexpr auto kOnUpdate = +[](Tween& t, std::function<void()> f) {
    t.OnUpdate([f = std::move(f)](Tween&) {
        if (f) f();
    });
};
// A pointer to a member function carries no default arguments, so the call without arguments needs
// an adapter of its own beside &Tween::Kill.
constexpr auto kKill0 = +[](Tween& t) { t.Kill(); };

// The runner's operations, on the current runtime's runner.
constexpr auto kInit = +[]() { TweenDefaults::Init(); };
constexpr auto kKillAll0 = +[]() { return TweenRunner::Current().KillAll(); };
constexpr auto kKillAll1 = +[](bool complete) { return TweenRunner::Current().KillAll(complete); };
constexpr auto kDelayedCall = +[](float delay, std::function<void()> f) -> std::shared_ptr<Tween> {
    return TweenRunner::Current().DelayedCall(delay, std::move(f));
};
// A chain on the runner, filled before it starts (on the next tick).
constexpr auto kSequence = +[]() {
    // Returned as a Sequence and not as the Tween base, so the script can go on to Append, Join or
    // Insert.
    auto sequence = std::make_shared<Sequence>();
    TweenRunner::Current().Start(sequence);
    return sequence;
};
// A number through a script getter and setter.
constexpr auto kTo = +[](std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) -> std::shared_ptr<Tween> {
    // To<float> hands the setter a const reference, while the script's function takes a plain
    // float; the lambda owns the function and bridges the two.
    return TweenRunner::Current().To<float>(
        std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration);
};

// Shared body of the transform shortcuts. T is deduced from the target value and must suit the
// property that name selects, such as Vector3 for "position" or Quaternion for "rotation".
template <class T>
std::shared_ptr<Tween> Property(Transform* t, const char* name, T to, float duration) {
    // The pointer is dereferenced on the next line, so a missing transform has to become a script
    // error here.
    if (!t) throw Error("the transform is none");
    return TweenRunner::Current().ToProperty<T>(*t, name, to, duration);
}
constexpr auto kMove = +[](Transform* t, Vector3 to, float d) { return Property(t, "position", to, d); };
constexpr auto kLocalMove =
    +[](Transform* t, Vector3 to, float d) { return Property(t, "localPosition", to, d); };
constexpr auto kScale = +[](Transform* t, Vector3 to, float d) { return Property(t, "localScale", to, d); };
constexpr auto kRotate = +[](Transform* t, Quaternion to, float d) { return Property(t, "rotation", to, d); };
// Unlike kRotate, which takes a quaternion, this takes Euler angles and converts them first, so
// the tween runs between quaternions.
constexpr auto kLocalRotate = +[](Transform* t, Vector3 euler, float d) {
    return Property(t, "localRotation", Quaternion::Euler(euler), d);
};
}  // namespace

void TweenWrap(Registrar& r) {
    r.BeginClass<Tween>("Tween");
    r.Function("SetEase", Function<kSetEase>);
    r.Function("SetDelay", Function<kSetDelay>);
    // Overloads puts both adapters under one script name: SetLoops(3) fits the first, and
    // SetLoops(3, type) the second.
    r.Function("SetLoops", Overloads<kSetLoops1, kSetLoops2>);
    r.Function("SetUpdate", Function<kSetUpdate>);
    r.Function("OnComplete", Function<kOnComplete>);
    r.Function("OnUpdate", Function<kOnUpdate>);
    r.Function("Kill", Overloads<kKill0, &Tween::Kill>);
    r.Function("Complete", Function<&Tween::Complete>);
    r.Function("IsActive", Function<&Tween::IsActive>);
    r.Function("IsPlaying", Function<&Tween::IsPlaying>);
    r.Function("IsComplete", Function<&Tween::IsComplete>);
    r.Variable("duration", Getter<&Tween::Duration>, nullptr);
    r.Variable("elapsed", Getter<&Tween::Elapsed>, nullptr);
    r.Variable("completedLoops", Getter<&Tween::CompletedLoops>, nullptr);
    r.EndClass();
}

void TweensWrap(Registrar& r) {
    // The runner's class, of static members only: they act on the current runtime's runner.
    r.BeginClass<TweenRunner>("Tweens");
    r.Function("Init", Function<kInit>);
    r.Function("KillAll", Overloads<kKillAll0, kKillAll1>);
    r.Function("DelayedCall", Function<kDelayedCall>);
    r.Function("To", Function<kTo>);
    r.Function("Sequence", Function<kSequence>);
    r.EndClass();
}

// A static library has no instance, so the transform is the first argument of each function.
void TweenShortcutsWrap(Registrar& r) {
    r.BeginStaticLib("TweenShortcuts");
    r.Function("MoveTo", Function<kMove>);
    r.Function("LocalMoveTo", Function<kLocalMove>);
    r.Function("ScaleTo", Function<kScale>);
    r.Function("RotateTo", Function<kRotate>);
    r.Function("LocalRotateTo", Function<kLocalRotate>);
    r.EndStaticLib();
}

void EaseWrap(Registrar& r) {
    static constexpr const char* kNames[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    // This checks the number of names, not their order. Each name's index becomes its script
    // value, so a new ease must be inserted at the position it has in Ease. "Linear" gives 0 and
    // "OutQuad" gives 5.
    static_assert(std::size(kNames) == kEaseCount);
    r.BeginEnum<Ease>("Ease");
    for (size_t i = 0; i < std::size(kNames); ++i)
        r.EnumValue(kNames[i], static_cast<double>(i));
    r.EndEnum();
}

void LoopTypeWrap(Registrar& r) {
    r.BeginEnum<LoopType>("LoopType");
    // The numbers are written by hand and have to match the values of LoopType.
    r.EnumValue("Restart", 0);
    r.EnumValue("Yoyo", 1);
    r.EndEnum();
}

}  // namespace engine::lua
