#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenInterpolate.h"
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
    bool IsActive() const { return !tick_->killed; }
    bool IsComplete() const { return complete_; }
    // True while active, past its delay and not yet complete.
    bool IsPlaying() const { return !tick_->killed && started_ && !complete_; }

    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    Ease GetEase() const { return tick_->ease; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    bool Unscaled() const { return tick_->unscaled; }
    int CompletedLoops() const { return completedLoops_; }
    // Seconds into the current loop.
    float Elapsed() const { return static_cast<float>(tick_->position); }
    const Object* Target() const;
    // The last eased factor handed to the tween's value (after yoyo), 0 before the start.
    float Factor() const { return tick_->factor; }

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
    // A registered property's tween writes through its move over its ends instead of Apply while
    // its target is the property's object. The ends are kept in the tween's tick state (see
    // Ends), so the tick finds them beside the rest of what it reads.
    void MoveThrough(TweenProperties::Move move, TweenProperties::Raw set) {
        tick_->move = move;
        tick_->moveSet = set;
    }
    // Room for a registered property's ends (a TweenEnds<T>, trivially copyable) in the tick state.
    static constexpr size_t kEndsRoom = 32;
    void* Ends() { return tick_->ends; }
    const void* Ends() const { return tick_->ends; }

  private:
    friend class TweenRunner;
    friend class Sequence;
    // What a tick reads and writes. A tween keeps its own; while the runner ticks it, the runner
    // keeps it in one array with the others' (in their order), where a tick walks it without
    // going through the tween, and tick_ points there.
    struct TickState {
        // The target's life record (a placeholder that never dies for a tween without one).
        const ObjectLife* life;
        double position = 0;
        // A loop's end counts as reached up to a millionth of the duration early, so float frame
        // steps that add up to the duration end it in that frame.
        double loopEnd;
        // A registered property's move over its ends; without one the value goes through Apply.
        TweenProperties::Move move = nullptr;
        TweenProperties::Raw moveSet = nullptr;
        float base = 0;
        float slope;
        float factor = 0;
        Ease ease;
        // Started, past the delay, not complete nor killed, of some duration and not in a sequence.
        bool running = false;
        bool unscaled = false;
        bool hasOnUpdate = false;
        bool killed = false;
        alignas(8) unsigned char ends[kEndsRoom];
    };
    // Puts the tween at `elapsed` seconds of its own time (its delay and one loop), as a sequence
    // sets its members: started at its delay, completed (once) at its end.
    void SeekFromSequence(double elapsed);
    // Marks the tween started and reads its start value; false (killed, logged) when that fails.
    bool StartNow();
    // Advances by dt seconds of the tween's clock; false once the tween is dead or driven by a
    // sequence. The runner's tick handles the common case (running within a loop of a live
    // target) itself and calls this for the rest.
    bool Advance(double dt);
    bool TargetDead() const { return !tick_->life->object; }
    float FactorAt(double position, int loop) const {
        float t = duration_ > 0 ? static_cast<float>(position) * invDuration_ : 1.0f;
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
        return EaseValue(tick_->ease, t);
    }
    // The factor's line in the current loop (backwards in a yoyo's odd loops), so a running tick
    // needs no test of the loop type.
    void Aim() {
        const bool back = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
        tick_->base = back ? 1.0f : 0.0f;
        tick_->slope = back ? -invDuration_ : invDuration_;
    }
    void MarkKilled() {
        tick_->killed = true;
        tick_->running = false;
    }
    // Writes the eased factor; the tick's own path does the same on the runner's copy.
    static void Write(Tween& tween, TickState& tick, float eased) {
        tick.factor = eased;
        try {
            if (tick.move)
                tick.move(tick.moveSet, *tick.life->object, tick.ends, eased);
            else
                tween.Apply(eased);
        } catch (const std::exception& e) {
            tween.ApplyFailed(e);
        }
    }
    void ApplyFactor(float eased) { Write(*this, *tick_, eased); }
    void ApplyFailed(const std::exception& e);
    void Finish();
    void RunCallback(const Callback& callback, const char* which);
    void RunUpdate() {
        if (tick_->hasOnUpdate) RunCallback(extras_->onUpdate, "update");
    }

    std::shared_ptr<ObjectLife> target_;  // keeps the life record of a target alive
    double delayLeft_ = 0;
    float duration_;
    float invDuration_;
    float delay_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    TweenRunner* runner_ = nullptr;
    InstanceId slotId_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool hasTarget_ = false;
    bool inSequence_ = false;
    bool autoKill_;
    bool silentOnDeadTarget_ = false;
    // What few tweens have lives apart.
    struct Extras {
        std::string slot;
        Callback onComplete;
        Callback onUpdate;
    };
    Extras& Cold();
    std::unique_ptr<Extras> extras_;
    TickState own_;
    TickState* tick_ = &own_;  // own_, or the runner's copy while it ticks the tween
};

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
    static_assert(sizeof(TweenEnds<T>) <= kEndsRoom && alignof(TweenEnds<T>) <= 8 &&
                      std::is_trivially_copyable_v<TweenEnds<T>>,
                  "a registered property's ends must fit a tween's tick state");

  public:
    ObjectPropertyTween(Object& object, const TweenProperties::Accessor<T>& accessor, T to, float duration)
        : Tween(duration), object_(&object), accessor_(&accessor) {
        new (Ends()) TweenEnds<T>{T{}, to};
        SetTarget(&object);
        MoveThrough(accessor.move, accessor.rawSet);
    }
    ObjectPropertyTween& From(const T& from) {
        ends().from = from;
        hasFrom_ = true;
        accessor_->Set(*object_, ends().from);
        return *this;
    }
    const T& StartValue() const { return ends().from; }
    const T& EndValue() const { return ends().to; }

  protected:
    void OnStart() override {
        if (!hasFrom_) ends().from = accessor_->Get(*object_);
    }
    // Used only once the target was set apart from the object.
    void Apply(float eased) override { accessor_->move(accessor_->rawSet, *object_, Ends(), eased); }

  private:
    // The ends move with the tick state (copied as bytes, which a trivially copyable type allows).
    TweenEnds<T>& ends() { return *std::launder(static_cast<TweenEnds<T>*>(Ends())); }
    const TweenEnds<T>& ends() const { return *std::launder(static_cast<const TweenEnds<T>*>(Ends())); }

    Object* object_;
    const TweenProperties::Accessor<T>* accessor_;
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
