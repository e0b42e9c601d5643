#pragma once
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenProperties.h"

namespace engine {

class Sequence;
class TweenRunner;

// How a tween with several loops runs them: each from the start again, or back and forth.
enum class LoopType : int32_t { Restart, Yoyo };

// One tween of the runner: after a delay it moves a factor from 0 to 1 over its duration, eased,
// once or in loops, and hands the eased factor to what it animates. It is made by the runner's
// factories (TweenRunner::To, DelayedCall) and lives while the runner ticks it; holders keep a
// shared pointer and read IsActive() to know whether it still runs. Settings are chained
// (`tween->SetEase(Ease::Linear).SetLoops(2)`) and take effect when the tween starts, on the
// runner's next tick after it was made.
class Tween {
  public:
    using Callback = std::function<void(Tween&)>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops < 0 runs for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled tweens run on the real frame time, so a time scale of 0 does not stop them.
    Tween& SetUnscaled(bool unscaled = true);
    // The object the tween animates: when it dies the tween is killed (silently while the
    // runner's target watching is on, with a logged error otherwise) and never touches it again.
    Tween& SetTarget(const Object* target);
    // Kept by the runner after it completes (not ticked) until killed; on by default.
    Tween& SetAutoKill(bool autoKill);
    // Puts the tween into its target's slot under the key: a tween already there is killed
    // without completion. Needs a target (without one the call is ignored with a logged error).
    Tween& SetSlot(std::string key);
    // Runs once when the tween completes, with the tween (a kill that does not complete skips it).
    Tween& OnComplete(Callback callback);
    // Runs after every application of a value.
    Tween& OnUpdate(Callback callback);

    // Stops the tween; with complete, it first jumps to its end and runs the completion.
    void Kill(bool complete = false);
    // Jumps to the end and completes (killed afterwards unless auto-kill is off).
    void Complete();

    // True until the tween is killed (a completed auto-kill tween is killed).
    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return complete_; }
    // True while active, past its delay and not yet complete.
    bool IsPlaying() const { return !killed_ && started_ && !complete_; }

    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    Ease GetEase() const { return ease_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    bool Unscaled() const { return unscaled_; }
    int CompletedLoops() const { return completedLoops_; }
    // Seconds into the current loop.
    float Elapsed() const { return static_cast<float>(position_); }
    const Object* Target() const;
    // The last eased factor handed to the tween's value (after yoyo), 0 before the start.
    float Factor() const { return factor_; }

    // Whether a sequence drives the tween (the runner no longer ticks it).
    bool InSequence() const { return inSequence_; }

  protected:
    explicit Tween(float duration);
    // A new duration before the tween starts (a sequence grows as tweens are added to it).
    void SetDuration(float duration);
    // Called once when the delay has passed, before the first value (tweens that read their
    // start value from the property do it here).
    virtual void OnStart() {}
    // Applies the eased factor (0 at the start value, 1 at the end value; may overshoot).
    virtual void Apply(float eased) = 0;

  private:
    friend class TweenRunner;
    friend class Sequence;
    // Puts the tween at `elapsed` seconds of its own time (its delay and one loop), as a sequence
    // sets its members: started at its delay, completed (once) at its end.
    void SeekFromSequence(double elapsed);
    // Marks the tween started and reads its start value; false (killed, logged) when that fails.
    bool StartNow();
    // Advances by dt seconds of the tween's clock; false once the tween is dead. The common case
    // (running within a loop of a live target) is handled inline; Advance takes the rest.
    bool Step(double dt) {
        if (started_ && !killed_ && !complete_ && duration_ > 0 && !(hasTarget_ && !target_->object)) {
            const double p = position_ + dt;
            if (p < loopEnd_) {
                position_ = p;
                ApplyFactor(FactorAt(p, completedLoops_));
                if (hasOnUpdate_) RunCallback(extras_->onUpdate, "update");
                return !killed_;
            }
        }
        return Advance(dt);
    }
    bool Advance(double dt);
    bool TargetDead() const { return hasTarget_ && (!target_ || !target_->object); }
    float FactorAt(double position, int loop) const {
        float t = duration_ > 0 ? static_cast<float>(position) * invDuration_ : 1.0f;
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
        return EaseValue(ease_, t);
    }
    void ApplyFactor(float eased) {
        factor_ = eased;
        try {
            Apply(eased);
        } catch (const std::exception& e) {
            ApplyFailed(e);
        }
    }
    void ApplyFailed(const std::exception& e);
    void Finish();
    void RunCallback(const Callback& callback, const char* which);

    // The fields a tick reads come first, the target's life block at the very start, so they
    // share the object's first cache lines (the runner fetches those ahead).
    std::shared_ptr<ObjectLife> target_;
    double position_ = 0;
    // A loop's end counts as reached up to a millionth of the duration early, so float frame
    // steps that add up to the duration end it in that frame.
    double loopEnd_;
    float duration_;
    float invDuration_;
    Ease ease_;
    LoopType loopType_ = LoopType::Restart;
    int completedLoops_ = 0;
    float factor_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool hasTarget_ = false;
    bool hasOnUpdate_ = false;
    bool inSequence_ = false;
    bool unscaled_ = false;
    bool autoKill_;
    bool silentOnDeadTarget_ = false;
    float delay_ = 0;
    int loops_ = 1;
    TweenRunner* runner_ = nullptr;
    InstanceId slotId_ = 0;
    double delayLeft_ = 0;
    // What few tweens have lives apart, so a tick reads only the hot part above.
    struct Extras {
        std::string slot;
        Callback onComplete;
        Callback onUpdate;
    };
    Extras& Cold();
    std::unique_ptr<Extras> extras_;
};

// How a tween moves a value of type T between its ends: a straight line (unclamped, so back and
// elastic eases overshoot), a spherical path for rotations.
template <class T>
T TweenInterpolate(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <>
inline Quaternion TweenInterpolate(const Quaternion& from, const Quaternion& to, float t) {
    return Quaternion::SlerpUnclamped(from, to, t);
}
template <>
inline Color TweenInterpolate(const Color& from, const Color& to, float t) {
    return Color::LerpUnclamped(from, to, t);
}
// Byte colours move as colours and are rounded (and clamped) to bytes at each step.
template <>
inline Color32 TweenInterpolate(const Color32& from, const Color32& to, float t) {
    return Color32(Color::LerpUnclamped(from.ToColor(), to.ToColor(), t));
}
// Whole numbers are rounded to the nearest at each step.
template <>
inline int TweenInterpolate(const int& from, const int& to, float t) {
    return static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * t));
}
template <>
inline Rect TweenInterpolate(const Rect& from, const Rect& to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.width + (to.width - from.width) * t,
            from.height + (to.height - from.height) * t};
}

// A tween of one property through its accessor pair. Without an explicit start value it reads the
// property when it starts (after the delay).
template <class T>
class PropertyTween final : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, T to, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

    // An explicit start value, written at once (and not read again when the tween starts).
    PropertyTween& From(const T& from) {
        from_ = from;
        hasFrom_ = true;
        if (set_) set_(from_);
        return *this;
    }
    const T& StartValue() const { return from_; }
    const T& EndValue() const { return to_; }

  protected:
    void OnStart() override {
        if (!hasFrom_ && get_) from_ = get_();
    }
    void Apply(float eased) override { set_(TweenInterpolate(from_, to_, eased)); }

  private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
    bool hasFrom_ = false;
};

// A tween of a registered property of an object (TweenProperties): the accessor pair is called
// directly, and only while the object lives (it is the tween's target).
template <class T>
class ObjectPropertyTween final : public Tween {
  public:
    ObjectPropertyTween(Object& object, const TweenProperties::Accessor<T>& accessor, T to, float duration)
        : Tween(duration), object_(&object), accessor_(&accessor), to_(to) {
        SetTarget(&object);
    }
    ObjectPropertyTween& From(const T& from) {
        from_ = from;
        hasFrom_ = true;
        accessor_->Set(*object_, from_);
        return *this;
    }
    const T& StartValue() const { return from_; }
    const T& EndValue() const { return to_; }

  protected:
    void OnStart() override {
        if (!hasFrom_) from_ = accessor_->Get(*object_);
    }
    void Apply(float eased) override { accessor_->Set(*object_, TweenInterpolate(from_, to_, eased)); }

  private:
    Object* object_;
    const TweenProperties::Accessor<T>* accessor_;
    T from_{};
    T to_;
    bool hasFrom_ = false;
};

// A tween that animates nothing: the delayed task (its completion is the task).
class CallbackTween final : public Tween {
  public:
    explicit CallbackTween(float delay) : Tween(delay) {}

  protected:
    void Apply(float) override {}
};

}  // namespace engine
