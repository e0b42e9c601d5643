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
      life_(&NoTarget()),
      loopEnd_(duration > 0 ? duration * (1 - ClockState::kEarly) : 0),
      slope_(invDuration_),
      ease_(TweenDefaults::Get().ease),
      ahead_(life_->object) {}

void Tween::SetDuration(float duration) {
    if (started_) return;
    duration_ = duration > 0 ? duration : 0;
    invDuration_ = duration > 0 ? 1.0f / duration : 0;
    loopEnd_ = duration > 0 ? duration * (1 - ClockState::kEarly) : 0;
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
    running_ = duration_ > 0 && !killed_ && !complete_ && !inSequence_;
    return true;
}

void Tween::SeekFromSequence(double elapsed) {
    if (killed_) return;
    if (TargetDead()) {
        Kill();
        return;
    }
    if (elapsed < delay_ && !started_) return;
    if (!started_ && !StartNow()) return;
    const double p = elapsed - delay_;
    if (p >= loopEnd_) {
        if (complete_) return;
        complete_ = true;  // in a sequence: never running
        position_ = duration_;
        ApplyFactor(EaseValue(ease_, 1));
        if (hasOnUpdate_) RunCallback(extras_->onUpdate, "update");
        if (extras_) RunCallback(extras_->onComplete, "completion");
        return;
    }
    complete_ = false;  // a sequence running back (yoyo) brings its members back too
    position_ = p > 0 ? p : 0;
    ApplyFactor(FactorAt(position_, 0));
    if (hasOnUpdate_) RunCallback(extras_->onUpdate, "update");
}

Tween& Tween::SetDelay(float seconds) {
    if (!started_) {
        delay_ = seconds > 0 ? seconds : 0;
        delayLeft_ = delay_;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
    Aim();
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // A registered property's move writes the target: another target leaves the writes to Apply.
    if (move_ && target != life_->object) move_ = nullptr;
    hasTarget_ = target != nullptr;
    target_ = target ? target->Life() : nullptr;
    life_ = target_ ? target_.get() : &NoTarget();
    ahead_ = life_->object;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetSlot(std::string key) {
    if (killed_) return *this;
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
    hasOnUpdate_ = static_cast<bool>(callback);
    Cold().onUpdate = std::move(callback);
    return *this;
}

Tween::Extras& Tween::Cold() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

const Object* Tween::Target() const { return hasTarget_ ? life_->object : nullptr; }

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_ && !TargetDead()) Finish();
    if (killed_) return;
    MarkKilled();
    if (runner_) runner_->LeaveSlot(*this);
}

void Tween::Complete() {
    if (killed_ || complete_) return;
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
    if (!callback || killed_) return;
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
    running_ = false;
    const int lastLoop = loops_ < 0 ? completedLoops_ : loops_ - 1;
    if (loops_ > 0) completedLoops_ = loops_;
    position_ = duration_;
    ApplyFactor(loopType_ == LoopType::Yoyo && lastLoop % 2 == 1 ? EaseValue(ease_, 0) : EaseValue(ease_, 1));
    if (hasOnUpdate_) RunCallback(extras_->onUpdate, "update");
    if (extras_) RunCallback(extras_->onComplete, "completion");
    if (autoKill_) Kill();
}

bool Tween::Advance(double dt) {
    if (killed_ || inSequence_) return false;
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
            return !killed_;
        }
        ++completedLoops_;
        Aim();
        ApplyFactor(EaseValue(ease_, 1));
        if (hasOnUpdate_) RunCallback(extras_->onUpdate, "update");
        return !killed_;
    }
    position_ += dt;
    while (position_ >= loopEnd_) {
        if (loops_ >= 0 && completedLoops_ + 1 >= loops_) {
            Finish();
            return !killed_;
        }
        ++completedLoops_;
        Aim();
        position_ -= duration_;
        if (position_ < 0) position_ = 0;
    }
    ApplyFactor(FactorAt(position_, completedLoops_));
    if (hasOnUpdate_) RunCallback(extras_->onUpdate, "update");
    return !killed_;
}

}  // namespace engine
