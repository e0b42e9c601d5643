#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Error.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/world/Component.h"
#include "engine/world/SceneObject.h"

namespace Brenlow {

// The tween components' easing kinds: 0 shapes the factor with the component's curve, 22 and 33
// are linear, the others the runner's families (and a spring).
enum class EaseType : int32_t {
    AnimationCurve = 0,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,  // linear here, as kind 22
};

// Once, loop or ping-pong.
enum class LoopStyle : int32_t { Once = 0, Loop = 1, PingPong = 2 };

// The base of the tween components: after a delay, moves a factor from 0 to 1 over the duration
// (once, in loops or back and forth), shapes it by the easing kind and hands it to the class's
// per-sample hook; raises the finish notifications at the end of a once-style run and disables
// itself. It is driven by the engine's tween runner while enabled (in the time-driven phase), on
// the real clock by default or on the game's scaled clock.
class uTweener : public engine::Component {
  public:
    ~uTweener() override;

    EaseType easeType = EaseType::linear;
    engine::AnimationCurve animationCurve{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
    LoopStyle loopStyle = LoopStyle::Once;
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    int32_t tweenGroup = 0;
    std::shared_ptr<engine::Event<>> onFinished = std::make_shared<engine::Event<>>();
    std::function<void()> onUpdate;  // after every sample
    std::vector<std::function<void()>> onFinishedAction;
    engine::Handle<engine::SceneObject> eventReceiver;
    std::string callWhenFinished;

    // The rate in factor per second, worked out again for a changed duration (its sign kept).
    float amountPerDelta();
    float tweenFactor() const { return factor_; }
    void SetTweenFactor(float f);  // clamped; samples nothing
    // Forward unless the rate is negative.
    bool IsForward() { return amountPerDelta() >= 0; }

    // Clamps and shapes the factor and calls the per-sample hook, then the per-sample callback.
    void Sample(float factor, bool isFinished);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void Play(bool forward, bool resetFirst);
    void ResetToBeginning();
    void Toggle();
    void SetOnFinished(std::shared_ptr<engine::Event<>> event) { onFinished = std::move(event); }
    void AddOnFinished(std::function<void()> fn) { onFinished->Add(std::move(fn)); }

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}

    // The tween whose finish notifications run now, if any.
    static uTweener* current;

    // Finds the first T on the object (of group 0 when the first has another group) or adds one,
    // and resets its run state for the duration; none, logged, when none can be added.
    template <class T>
    static T* Begin(engine::SceneObject& go, float duration) {
        T* comp = go.Get<T>();
        if (comp && comp->tweenGroup != 0) {
            comp = nullptr;
            for (T* each : go.GetAll<T>())
                if (each->tweenGroup == 0) {
                    comp = each;
                    break;
                }
        }
        if (!comp) {
            comp = go.Add<T>();
            if (!comp) {
                engine::Log::Error(std::string("Unable to add ") + typeid(T).name() + " to " + go.GetName());
                return nullptr;
            }
        }
        comp->ResetForBegin(duration);
        return comp;
    }

    // The object a Begin was given; none is an error returned to the caller.
    static engine::SceneObject& Require(engine::SceneObject* go, const char* cls);

    // The per-frame step (the runner calls it; the start step runs one at once).
    void Step();

  protected:
    // The shaped factor and whether the run has ended.
    virtual void OnSample(float factor, bool isFinished) = 0;
    // One per-frame step at once when the component starts.
    virtual void StartStep() { Step(); }
    void OnStart() override { StartStep(); }
    void OnEnable() override;
    void OnDisable() override;

    void ResetForBegin(float duration);
    float Shape(float factor) const;

  private:
    void Finish();

    bool started_ = false;
    double startTime_ = 0;
    float factor_ = 0;
    float rate_ = 1000;
    float rateDuration_ = 0;
    std::shared_ptr<engine::Tween> driver_;
};

// The value tween over T: start and end values and a stored value, read and written through the
// value property (which subclasses may replace).
template <class T>
class uTweenValue : public uTweener {
  public:
    T from{};
    T to{};

    virtual T value() const { return mValue; }
    virtual void SetValue(const T& v) { mValue = v; }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

  protected:
    // The common Begin of the value tweens: from is written at once, a duration of 0 or less ends
    // on the end value without notifications.
    template <class C>
    static C* BeginValue(engine::SceneObject& go, const T& from, const T& to, float duration, float delay) {
        C* comp = uTweener::Begin<C>(go, duration);
        if (!comp) return nullptr;
        comp->SetValue(from);
        comp->from = from;
        comp->to = to;
        comp->delay = delay;
        if (!(duration > 0)) {
            comp->Sample(1, true);
            comp->SetEnabled(false);
        }
        return comp;
    }

    T mValue{};
};

}  // namespace Brenlow
