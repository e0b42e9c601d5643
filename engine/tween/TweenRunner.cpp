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

void TweenDefaults::Reset() { Get() = TweenDefaults{}; }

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
    for (auto* list : {&active_, &added_})
        for (auto& tween : *list) {
            tween->MarkKilled();
            tween->runner_ = nullptr;
        }
}

TweenRunner& TweenRunner::Current() { return RuntimeService<TweenRunner>::Current(); }

TweenRunner* TweenRunner::Find() { return RuntimeService<TweenRunner>::Find(); }

void TweenRunner::Release(const Tween& tween) {
    // During a tick the tick itself drops it (it skips tweens in sequences).
    for (auto* list : {&active_, &added_})
        if (list != &active_ || !ticking_)
            list->erase(std::remove_if(list->begin(), list->end(), [&](const auto& t) { return t.get() == &tween; }),
                        list->end());
}

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    tween->runner_ = this;
    added_.push_back(std::move(tween));
}

std::shared_ptr<Tween> TweenRunner::DelayedCall(float delay, std::function<void()> callback, const Object* context) {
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
            std::shared_ptr<Tween> tween = (*list)[i];  // a completion may add tweens to the list
            if (!tween->IsActive()) continue;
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
            if (!tween->IsActive() || tween->Target() != &target) continue;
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
        for (const auto& tween : *list) count += tween->IsActive() ? 1 : 0;
    return count;
}

void TweenRunner::Tick(float scaledDelta, float unscaledDelta) {
    if (ticking_) return;
    ticking_ = true;
    // Tweens made before this tick join it; those made by its callbacks wait for the next.
    if (!added_.empty()) {
        active_.reserve(active_.size() + added_.size());
        for (auto& tween : added_) active_.push_back(std::move(tween));
        added_.clear();
    }
    const size_t count = active_.size();
    size_t kept = 0;
    const double steps[2] = {scaledDelta, unscaledDelta};  // by unscaled_
    auto step = [&](size_t i) {
        Tween& tween = *active_[i];
        if (tween.Step(steps[tween.unscaled_])) {
            if (kept != i) active_[kept] = std::move(active_[i]);
            ++kept;
        }
    };
    // The tweens, their targets' life blocks and the targets lie apart in memory: fetch them
    // ahead, each once the one that leads to it is there. A tick never adds to active_, so the
    // entries ahead are still those tweens when their turn comes.
    constexpr size_t kAhead = 32, kTargetsAhead = 16;
    size_t i = 0;
    for (; i + kAhead < count; ++i) {
        // The fields a tick reads and a property's ends span two lines; they hold the pointers
        // to the life block and the target, which are fetched once those lines are there.
        const char* ahead = reinterpret_cast<const char*>(&active_[i + kAhead]->life_);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
        const Tween& next = *active_[i + kTargetsAhead];
        __builtin_prefetch(next.life_);
        __builtin_prefetch(next.ahead_);
        step(i);
    }
    for (; i < count; ++i) step(i);
    active_.resize(kept);
    ticking_ = false;
}

void TweenRunner::LogUnknownProperty(const Object& target, std::string_view name) {
    Log::Error("[Tween]" + std::string(typeid(target).name()) + " has no tweenable property '" + std::string(name) +
               "' of that type");
}

}  // namespace engine
