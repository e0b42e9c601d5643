#include "engine/tween/Tween.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/world/Clock.h"

namespace engine {

namespace {
// The life record of tweens without a target: it never dies, so a tick asks every tween the same
// one question. Its object is never reached (Target() reads hasTarget_ first).
const ObjectLife& NoTarget() {
    alignas(Object) static unsigned char nothing[sizeof(Object)];
    static const ObjectLife life{reinterpret_cast<Object*>(nothing)};
    return life;
}
}  // namespace

Tween::Tween(float duration)
    : duration_(duration > 0 ? duration : 0),
      invDuration_(duration > 0 ? 1.0f / duration : 0),
      autoKill_(TweenDefaults::Get().autoKill),
      own_{.life = &NoTarget(),
           .loopEnd = duration > 0 ? duration * (1 - ClockState::kEarly) : 0,
           .slope = invDuration_,
           .ease = TweenDefaults::Get().ease,
           .ends = {}} {}

void Tween::SetDuration(float duration) {
    if (started_) return;
    duration_ = duration > 0 ? duration : 0;
    invDuration_ = duration > 0 ? 1.0f / duration : 0;
    tick_->loopEnd = duration > 0 ? duration * (1 - ClockState::kEarly) : 0;
    Aim();
}

bool Tween::StartNow() {
    started_ = true;
    try {
        OnStart();
    } catch (const std::exception& e) {
        Log::Exception(std::string("[Tween]reading the start value failed: ") + e.what());
        Kill();
        return false;
    }
    tick_->running = duration_ > 0 && !tick_->killed && !complete_ && !inSequence_;
    return true;
}

void Tween::SeekFromSequence(double elapsed) {
    if (tick_->killed) return;
    if (TargetDead()) {
        Kill();
        return;
    }
    if (elapsed < delay_ && !started_) return;
    if (!started_ && !StartNow()) return;
    const double p = elapsed - delay_;
    if (p >= tick_->loopEnd) {
        if (complete_) return;
        complete_ = true;  // in a sequence: never running
        tick_->position = duration_;
        ApplyFactor(EaseValue(tick_->ease, 1));
        RunUpdate();
        if (extras_) RunCallback(extras_->onComplete, "completion");
        return;
    }
    complete_ = false;  // a sequence running back (yoyo) brings its members back too
    tick_->position = p > 0 ? p : 0;
    ApplyFactor(FactorAt(tick_->position, 0));
    RunUpdate();
}

Tween& Tween::SetDelay(float seconds) {
    if (!started_) {
        delay_ = seconds > 0 ? seconds : 0;
        delayLeft_ = delay_;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    tick_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
    Aim();
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    tick_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // A registered property's move writes the target: another target leaves the writes to Apply.
    if (tick_->move && target != tick_->life->object) tick_->move = nullptr;
    hasTarget_ = target != nullptr;
    target_ = target ? target->Life() : nullptr;
    tick_->life = target_ ? target_.get() : &NoTarget();
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetSlot(std::string key) {
    if (tick_->killed) return *this;
    if (!Target() || !runner_) {
        Log::Error("[Tween]a slot needs a live target: " + key);
        return *this;
    }
    runner_->EnterSlot(*this, std::move(key));
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    Cold().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    tick_->hasOnUpdate = static_cast<bool>(callback);
    Cold().onUpdate = std::move(callback);
    return *this;
}

Tween::Extras& Tween::Cold() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

const Object* Tween::Target() const {
    return hasTarget_ ? tick_->life->object : nullptr;
}

void Tween::Kill(bool complete) {
    if (tick_->killed) return;
    if (complete && !complete_ && !TargetDead()) Finish();
    if (tick_->killed) return;
    MarkKilled();
    if (runner_) runner_->LeaveSlot(*this);
}

void Tween::Complete() {
    if (tick_->killed || complete_) return;
    if (TargetDead()) {
        Kill();
        return;
    }
    Finish();
}

void Tween::ApplyFailed(const std::exception& e) {
    Log::Exception(std::string("[Tween]setting the value failed: ") + e.what());
    Kill();
}

void Tween::RunCallback(const Callback& callback, const char* which) {
    if (!callback || tick_->killed) return;
    try {
        callback(*this);
    } catch (const std::exception& e) {
        Log::Exception(std::string("[Tween]") + which + " callback failed: " + e.what());
        Kill();
    }
}

void Tween::Finish() {
    if (!started_) {
        started_ = true;
        OnStart();
    }
    complete_ = true;
    tick_->running = false;
    const int lastLoop = loops_ < 0 ? completedLoops_ : loops_ - 1;
    if (loops_ > 0) completedLoops_ = loops_;
    tick_->position = duration_;
    ApplyFactor(EaseValue(tick_->ease, loopType_ == LoopType::Yoyo && lastLoop % 2 == 1 ? 0 : 1));
    RunUpdate();
    if (extras_) RunCallback(extras_->onComplete, "completion");
    if (autoKill_) Kill();
}

bool Tween::Advance(double dt) {
    if (tick_->killed || inSequence_) return false;
    if (complete_) return true;  // kept after completion (auto-kill off)
    if (TargetDead()) {
        if (!silentOnDeadTarget_ && !TweenDefaults::Get().watchTargets)
            Log::Error("[Tween]the target of a tween was destroyed; the tween is killed");
        Kill();
        return false;
    }
    if (!started_) {
        delayLeft_ -= dt;
        if (delayLeft_ > delay_ * ClockState::kEarly) return true;
        dt = delayLeft_ < 0 ? -delayLeft_ : 0;
        if (!StartNow()) return false;
    }
    if (duration_ <= 0) {
        if (loops_ >= 0) {
            Finish();
            return !tick_->killed;
        }
        ++completedLoops_;
        Aim();
        ApplyFactor(EaseValue(tick_->ease, 1));
        RunUpdate();
        return !tick_->killed;
    }
    double& position = tick_->position;
    position += dt;
    while (position >= tick_->loopEnd) {
        if (loops_ >= 0 && completedLoops_ + 1 >= loops_) {
            Finish();
            return !tick_->killed;
        }
        ++completedLoops_;
        Aim();
        position -= duration_;
        if (position < 0) position = 0;
    }
    ApplyFactor(FactorAt(position, completedLoops_));
    RunUpdate();
    return !tick_->killed;
}

}  // namespace engine
