/*
 * Runs the tween components' shared timing. Enabling a tween starts a StepDriver on the engine's
 * runner, which calls Step on every tick; Step advances the factor, wraps or ends it by loop style
 * and passes it through Sample and Shape to the subclass's OnSample. When a once-style run ends,
 * Step disables the component, which drops the driver, and then Finish raises the notifications.
 * The rate's sign is the direction of play, so code that changes the duration or restarts a run
 * has to keep or set that sign deliberately.
 */
#include "tween/base/uTweener.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Error.h"
#include "engine/base/StaticState.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"
#include "engine/world/ComponentRegistry.h"

namespace Brenlow {

uTweener* uTweener::current = nullptr;

namespace {
// Registers a reset for current, which as a static would otherwise carry its pointer beyond the
// state it belongs to.
const bool kTweenerRegistered =
    engine::StaticState::Register("uTweener", [] { uTweener::current = nullptr; });
}  // namespace

namespace {

// Drives one tween component from the runner: every tick runs the component's per-frame step.
class StepDriver final : public engine::Tween {
  public:
    // An endless linear loop used only as a source of ticks: its own value is ignored. It runs
    // unscaled because Step chooses between the real and the scaled clock itself.
    explicit StepDriver(uTweener& tweener) : Tween(1), tweener_(&tweener) {
        SetLoops(-1);
        SetEase(engine::Ease::Linear);
        SetUnscaled(true);
        SetTarget(&tweener);
    }

  protected:
    void Apply(float) override {
        // The runner may still hold the driver after the component is gone; the handle then gives
        // null and the tick does nothing.
        if (uTweener* t = tweener_.Get()) t->Step();
    }

  private:
    engine::Handle<uTweener> tweener_;
};

// Gives 0 at t = 0 and 1 at t = 1 but overshoots between them: t = 0.5 gives about 1.05. It needs
// t of at most 1, since pow of a negative base with exponent 2.2 is not a number; Sample's clamp
// ensures that.
float Spring(float t) {
    constexpr float pi = 3.14159265358979f;
    return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

}  // namespace

uTweener::~uTweener() {
    if (driver_) driver_->Kill();
    if (current == this) current = nullptr;
}

engine::SceneObject& uTweener::Require(engine::SceneObject* go, const char* cls) {
    if (!go) throw engine::Error(std::string(cls) + ".Begin: the object is none");
    return *go;
}

// The rate is cached against the duration it was worked out for. A reversed tween at rate -1 whose
// duration changes from 1 to 2 gets -0.5. A duration of 0 or less gives a magnitude of 1000
// instead of a division by zero.
float uTweener::amountPerDelta() {
    if (rateDuration_ != duration) {
        rateDuration_ = duration;
        const float magnitude = duration > 0 ? 1.0f / duration : 1000.0f;
        rate_ = rate_ < 0 ? -magnitude : magnitude;
    }
    return rate_;
}

void uTweener::SetTweenFactor(float f) {
    factor_ = engine::Mathf::Clamp01(f);
}

float uTweener::Shape(float f) const {
    using engine::Ease;
    const int kind = static_cast<int>(easeType);
    if (kind == 0) return animationCurve.Evaluate(f);
    if (kind >= 1 && kind <= 21) {
        // Quad, cubic, quart, quint, sine, expo, circ: in, out, in-out each.
        static constexpr Ease families[] = {Ease::InQuad, Ease::InCubic, Ease::InQuart, Ease::InQuint,
                                            Ease::InSine, Ease::InExpo,  Ease::InCirc};
        // Relies on the engine's Ease listing in, out and in-out of a family consecutively. Kind 8
        // (easeOutQuart): 7 / 3 = 2 picks InQuart, and 7 % 3 = 1 moves on to its out form.
        return engine::EaseValue(
            static_cast<Ease>(static_cast<int>(families[(kind - 1) / 3]) + (kind - 1) % 3), f);
    }
    switch (easeType) {
        case EaseType::spring:
            return Spring(f);
        case EaseType::easeInBounce:
            return engine::EaseValue(Ease::InBounce, f);
        case EaseType::easeOutBounce:
            return engine::EaseValue(Ease::OutBounce, f);
        case EaseType::easeInOutBounce:
            return engine::EaseValue(Ease::InOutBounce, f);
        case EaseType::easeInBack:
            return engine::EaseValue(Ease::InBack, f);
        case EaseType::easeOutBack:
            return engine::EaseValue(Ease::OutBack, f);
        case EaseType::easeInOutBack:
            return engine::EaseValue(Ease::InOutBack, f);
        case EaseType::easeInElastic:
            return engine::EaseValue(Ease::InElastic, f);
        case EaseType::easeOutElastic:
            return engine::EaseValue(Ease::OutElastic, f);
        case EaseType::easeInOutElastic:
            return engine::EaseValue(Ease::InOutElastic, f);
        default:
            return f;  // linear, and numbers outside the kinds
    }
}

// Only the input is clamped; a back, elastic or spring shape may hand OnSample a value outside 0
// to 1. The stored factor is left alone.
void uTweener::Sample(float factor, bool isFinished) {
    const float f = engine::Mathf::Clamp01(factor);
    OnSample(Shape(f), isFinished);
    if (onUpdate) onUpdate();
}

void uTweener::Step() {
    const float delta = ignoreTimeScale ? engine::Clock::UnscaledDelta() : engine::Clock::Delta();
    const double time = ignoreTimeScale ? engine::Clock::UnscaledNow() : engine::Clock::Now();
    // The delay counts from the first step after enabling or resetting, not from the call that
    // asked for the run. Without a delay the same step already moves the factor.
    if (!started_) {
        started_ = true;
        startTime_ = time + delay;
    }
    if (time < startTime_) return;
    factor_ += amountPerDelta() * delta;
    if (loopStyle == LoopStyle::Loop) {
        // Keeps the surplus so that the loop's pace stays even: 1.25 becomes 0.25.
        if (factor_ > 1) factor_ -= std::floor(factor_);
    } else if (loopStyle == LoopStyle::PingPong) {
        if (factor_ > 1) {
            // Reflects the overshoot and turns around: 1.25 becomes 0.75, now moving down.
            factor_ = 1 - (factor_ - std::floor(factor_));
            rate_ = -rate_;
        } else if (factor_ < 0) {
            // The mirror case at the lower end: -0.25 becomes 0.25, moving up again.
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            rate_ = -rate_;
        }
    }
    // The comparisons are strict: a factor of exactly 1 is sampled as unfinished, and the step
    // that passes it ends the run.
    const bool finished = loopStyle == LoopStyle::Once && (duration == 0 || factor_ > 1 || factor_ < 0);
    if (finished) factor_ = engine::Mathf::Clamp01(factor_);
    try {
        Sample(factor_, finished);
    } catch (const std::exception& e) {
        // A sample that fails (a path without points) fails again at the next step: the tween
        // stays enabled and does not finish.
        engine::Log::Error(e.what());
        return;
    }
    if (!finished) return;
    // Disabled before notifying, so that a handler which calls Play leaves the tween enabled.
    SetEnabled(false);
    Finish();
}

// Notifies in a fixed order: the event, the actions, then the named method on the receiver's
// components. A nested finish of the same tween is ignored while its notifications run.
void uTweener::Finish() {
    if (current == this) return;
    uTweener* before = current;
    current = this;
    // Handlers may destroy this component, so a handle watches it and the members are read again
    // only while it is valid.
    engine::Handle<uTweener> self(this);
    // The local shared pointer keeps the event alive if a handler replaces onFinished during the
    // call.
    if (auto event = onFinished) event->Invoke();
    auto actions = onFinishedAction;  // a subscriber may change the list
    for (const auto& action : actions) {
        if (!action) continue;
        // A failing action is logged and the remaining ones still run.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }
    if (self) {
        engine::SceneObject* receiver = eventReceiver.Get();
        if (receiver && !callWhenFinished.empty()) {
            auto& registry = engine::ComponentRegistry::Get();
            // Every component of the receiver that has the method is called, not just the first.
            // The form that takes an object is preferred and receives this tween.
            for (const auto& c : receiver->Components()) {
                const engine::ComponentType* type = registry.TypeOf(*c);
                if (!type) continue;
                if (auto it = type->objectMethods.find(callWhenFinished); it != type->objectMethods.end())
                    it->second(*c, this);
                else if (auto m = type->methods.find(callWhenFinished); m != type->methods.end())
                    m->second(*c);
            }
        }
    }
    // Restores the outer tween when this finish happened inside another one's notifications.
    current = before;
}

// Continues from the present factor, so playing forward from the end finishes again almost at
// once. The immediate step shows the change without waiting for the runner.
void uTweener::Play(bool forward) {
    const float magnitude = std::fabs(amountPerDelta());
    rate_ = forward ? magnitude : -magnitude;
    SetEnabled(true);
    Step();
}

void uTweener::Play(bool forward, bool resetFirst) {
    if (resetFirst) {
        // The direction must be set before the reset, which reads the sign to choose the starting
        // end: a reverse run begins at 1.
        const float magnitude = std::fabs(amountPerDelta());
        rate_ = forward ? magnitude : -magnitude;
        ResetToBeginning();
    }
    Play(forward);
}

void uTweener::ResetToBeginning() {
    started_ = false;
    factor_ = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

// Turns a tween around wherever it stands, except at factor 0, where the only useful direction is
// forward.
void uTweener::Toggle() {
    if (factor_ > 0)
        rate_ = -amountPerDelta();
    else
        rate_ = std::fabs(amountPerDelta());
    SetEnabled(true);
}

void uTweener::ResetForBegin(float d) {
    started_ = false;
    duration = d;
    factor_ = 0;
    // Fills the rate cache directly, because amountPerDelta would keep the negative sign of an
    // earlier reverse run. The easing kind, the delay and the finish subscribers are not reset
    // here.
    rateDuration_ = duration;
    rate_ = duration > 0 ? 1.0f / duration : 1000.0f;
    loopStyle = LoopStyle::Once;
    animationCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    eventReceiver = nullptr;
    callWhenFinished.clear();
    SetEnabled(true);
}

void uTweener::OnEnable() {
    // An active driver is kept, since a second one would step the tween twice per tick.
    if (driver_ && driver_->IsActive()) return;
    auto driver = std::make_shared<StepDriver>(*this);
    driver_ = driver;
    engine::TweenRunner::Current().Start(std::move(driver));
}

void uTweener::OnDisable() {
    // The factor and rate survive, so enabling again resumes from the same place, but the delay is
    // counted anew.
    started_ = false;
    if (driver_) driver_->Kill();
    driver_.reset();
}

}  // namespace Brenlow
