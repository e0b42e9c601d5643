#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/world/Clock.h"
#include "engine/world/Runtime.h"
#include "engine/world/RuntimeService.h"

namespace engine {

TweenDefaults& TweenDefaults::Get() {
    static TweenDefaults defaults;
    return defaults;
}

void TweenDefaults::Init() {
    TweenDefaults& d = Get();
    d.watchTargets = true;
    d.ease = Ease::Linear;
    d.autoKill = true;
}

void TweenDefaults::Reset() {
    Get() = TweenDefaults{};
}

namespace {
const bool kTweenDefaultsRegistered = StaticState::Register("TweenDefaults", [] { TweenDefaults::Reset(); });
}  // namespace

TweenRunner::TweenRunner(Runtime&) {}

void TweenRunner::Install(Runtime& runtime, const std::shared_ptr<TweenRunner>& self) {
    // The hook holds the runner weakly through the runtime's hook list; the runner lives as long
    // as that list.
    runtime.AddPhaseHook(
        FramePhase::TimeDriven, [self] { self->Tick(Clock::Delta(), Clock::UnscaledDelta()); }, kPhaseOrder);
}

TweenRunner::~TweenRunner() {
    // Holders may keep tweens past the runner: they read killed and no longer reach it.
    for (size_t i = 0; i < active_.size(); ++i)
        if (active_[i]) TakeBack(*active_[i], ticks_[i]);
    for (auto* list : {&active_, &added_})
        for (auto& tween : *list) {
            if (!tween) continue;
            tween->MarkKilled();
            tween->runner_ = nullptr;
        }
}

void TweenRunner::TakeBack(Tween& tween, const Tween::TickState& tick) {
    tween.own_ = tick;
    tween.tick_ = &tween.own_;
}

void TweenRunner::Point(size_t from) {
    for (size_t i = from; i < active_.size(); ++i)
        active_[i]->tick_ = &ticks_[i];
}

TweenRunner& TweenRunner::Current() {
    return RuntimeService<TweenRunner>::Current();
}

TweenRunner* TweenRunner::Find() {
    return RuntimeService<TweenRunner>::Find();
}

void TweenRunner::Release(const Tween& tween) {
    std::erase_if(added_, [&](const auto& t) { return t.get() == &tween; });
    // During a tick the tick itself drops it (it skips tweens in sequences).
    if (ticking_) return;
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t.get() == &tween; });
    if (it == active_.end()) return;
    const auto i = static_cast<size_t>(it - active_.begin());
    TakeBack(**it, ticks_[i]);
    active_.erase(it);
    ticks_.erase(ticks_.begin() + static_cast<std::ptrdiff_t>(i));
    Point(i);
}

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    tween->runner_ = this;
    added_.push_back(std::move(tween));
}

std::shared_ptr<Tween> TweenRunner::DelayedCall(float delay, std::function<void()> callback,
                                                const Object* context) {
    auto task = std::make_shared<CallbackTween>(delay);
    task->SetEase(Ease::Linear);
    task->SetTarget(context);
    task->silentOnDeadTarget_ = true;
    task->OnComplete([callback = std::move(callback)](Tween&) {
        if (callback) callback();
    });
    Add(task);
    return task;
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    for (auto* list : {&active_, &added_})
        for (size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<Tween> tween = (*list)[i];   // a completion may add tweens to the list
            if (!tween || !tween->IsActive()) continue;  // none: dropped by the tick under way
            tween->Kill(complete);
            ++killed;
        }
    return killed;
}

int TweenRunner::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    for (auto* list : {&active_, &added_})
        for (size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<Tween> tween = (*list)[i];
            if (!tween || !tween->IsActive() || tween->Target() != &target) continue;
            tween->Kill(complete);
            ++killed;
        }
    return killed;
}

Tween* TweenRunner::InSlot(const Object& target, const std::string& key) const {
    auto it = slots_.find({target.GetInstanceID(), key});
    return it == slots_.end() ? nullptr : it->second;
}

void TweenRunner::EnterSlot(Tween& tween, std::string key) {
    const Object* target = tween.Target();
    LeaveSlot(tween);
    const std::pair<InstanceId, std::string> slot{target->GetInstanceID(), key};
    auto it = slots_.find(slot);
    if (it != slots_.end() && it->second != &tween) it->second->Kill(false);  // leaves the slot
    slots_[slot] = &tween;
    tween.Cold().slot = std::move(key);
    tween.slotId_ = target->GetInstanceID();
}

void TweenRunner::LeaveSlot(Tween& tween) {
    if (!tween.extras_ || tween.extras_->slot.empty()) return;
    auto it = slots_.find({tween.slotId_, tween.extras_->slot});
    if (it != slots_.end() && it->second == &tween) slots_.erase(it);
    tween.extras_->slot.clear();
}

size_t TweenRunner::ActiveCount() const {
    size_t count = 0;
    for (const auto* list : {&active_, &added_})
        for (const auto& tween : *list)
            count += tween && tween->IsActive() ? 1 : 0;
    return count;
}

void TweenRunner::Tick(float scaledDelta, float unscaledDelta) {
    if (ticking_) return;
    ticking_ = true;
    // Tweens made before this tick join it; those made by its callbacks wait for the next.
    if (!added_.empty()) {
        const Tween::TickState* before = ticks_.data();
        const size_t first = active_.size();
        active_.reserve(first + added_.size());
        ticks_.reserve(first + added_.size());
        for (auto& tween : added_) {
            ticks_.push_back(*tween->tick_);
            active_.push_back(std::move(tween));
        }
        added_.clear();
        Point(ticks_.data() == before ? first : 0);
    }
    // A tick never adds to either list, so ticks stays where it is; entries before `kept` are
    // the tweens that stay, moved down over those dropped.
    const size_t count = active_.size();
    Tween::TickState* ticks = ticks_.data();
    size_t kept = 0;
    const double steps[2] = {scaledDelta, unscaledDelta};  // by unscaled
    for (size_t i = 0; i < count; ++i) {
        // The targets' life records lie apart in memory: fetch them ahead of their turn.
        if (i + 16 < count) __builtin_prefetch(ticks[i + 16].life);
        Tween::TickState& tick = ticks[i];
        const double dt = steps[tick.unscaled];
        const double p = tick.position + dt;
        bool keep;
        if (tick.running && tick.life->object && p < tick.loopEnd) {
            // Running within a loop of a live target: the tween itself is reached only for a
            // property without a registered move, or an update callback.
            tick.position = p;
            Tween::Write(*active_[i], tick,
                         EaseValue(tick.ease, tick.base + static_cast<float>(p) * tick.slope));
            if (tick.hasOnUpdate) active_[i]->RunUpdate();
            keep = !tick.killed;
        } else {
            keep = active_[i]->Advance(dt);
        }
        if (!keep) {
            TakeBack(*active_[i], tick);
            continue;
        }
        if (kept != i) {
            ticks[kept] = tick;
            active_[kept] = std::move(active_[i]);
            active_[kept]->tick_ = &ticks[kept];
        }
        ++kept;
    }
    active_.resize(kept);
    ticks_.resize(kept);
    ticking_ = false;
}

void TweenRunner::LogUnknownProperty(const Object& target, std::string_view name) {
    Log::Error("[Tween]" + std::string(typeid(target).name()) + " has no tweenable property '" +
               std::string(name) + "' of that type");
}

}  // namespace engine
