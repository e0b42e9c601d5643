#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Runtime;

// The process-wide settings every new tween starts from. Before Init: target watching on, ease
// out-quad, auto-kill on; the game's Init sets the ease to linear.
struct TweenDefaults {
    bool watchTargets = true;
    Ease ease = Ease::OutQuad;
    bool autoKill = true;

    static TweenDefaults& Get();
    // The game's start-up settings: target watching on, default ease linear (auto-kill on).
    static void Init();
    // The settings before Init (tests).
    static void Reset();
};

// The tween runner of one runtime (made on first use, alive as long as the runtime). It ticks
// every tween in the time-driven phase of the frame, after the routines and before the late
// update: scaled tweens by the frame's scaled delta, unscaled ones by the real frame delta. A
// tween made during a tick (in a callback) starts with the next tick; a tween made earlier in a
// frame gets that frame's tick. An exception escaping a tween's callback is logged and kills that
// tween only.
class TweenRunner {
  public:
    static constexpr int kPhaseOrder = 0;  // animators and audio follow in the same phase

    explicit TweenRunner(Runtime& runtime);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    void Install(Runtime& runtime, const std::shared_ptr<TweenRunner>& self);

    static TweenRunner& Current();
    static TweenRunner* Find();

    // A tween of a value through a getter and a setter; the start value is read when the tween
    // starts unless From gives one.
    template <class T>
    std::shared_ptr<PropertyTween<T>> To(std::function<T()> get, std::function<void(const T&)> set, T to,
                                         float duration) {
        auto tween = std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), to, duration);
        Add(tween);
        return tween;
    }
    // A tween of a registered property of an object (TweenProperties), the object as its target;
    // none, with a logged error, when the object's type has no such property of type T.
    template <class T>
    std::shared_ptr<ObjectPropertyTween<T>> ToProperty(Object& target, std::string_view name, T to,
                                                       float duration) {
        const auto* accessor = TweenProperties::Find<T>(target, name);
        if (!accessor) {
            LogUnknownProperty(target, name);
            return nullptr;
        }
        auto tween = std::make_shared<ObjectPropertyTween<T>>(target, *accessor, to, duration);
        Add(tween);
        return tween;
    }
    // Calls the callback once after the delay in seconds of game time, unless the context object
    // (when given) has died by then; the tween can be killed to cancel it.
    std::shared_ptr<Tween> DelayedCall(float delay, std::function<void()> callback,
                                       const Object* context = nullptr);

    // Runs a tween made elsewhere (a subclass of Tween of another module).
    void Start(std::shared_ptr<Tween> tween) { Add(std::move(tween)); }
    // Stops ticking a tween that something else drives now (a sequence it was placed in).
    void Release(const Tween& tween);

    // Kills every tween (or those of one target); returns how many were active.
    int KillAll(bool complete = false);
    int KillTarget(const Object& target, bool complete = false);
    // The live tween in the target's slot under the key, or none.
    Tween* InSlot(const Object& target, const std::string& key) const;

    // Tweens that are active (started or waiting), those made during this tick included.
    size_t ActiveCount() const;

    // One tick: the phase hook calls it with the frame's deltas; tests may call it directly.
    void Tick(float scaledDelta, float unscaledDelta);

  private:
    friend class Tween;
    void Add(std::shared_ptr<Tween> tween);
    void EnterSlot(Tween& tween, std::string key);
    void LeaveSlot(Tween& tween);
    static void LogUnknownProperty(const Object& target, std::string_view name);
    // The tween keeps its tick state itself again (it leaves the runner's array).
    static void TakeBack(Tween& tween, const Tween::TickState& tick);
    // Points the tweens from index `from` on at their places in ticks_.
    void Point(size_t from);

    // The tweens being ticked, in order of making, and their tick states at the same indices:
    // a tick walks ticks_ (one contiguous array) and reaches a tween only when it must.
    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<Tween::TickState> ticks_;
    std::vector<std::shared_ptr<Tween>> added_;  // made since the last tick began
    std::map<std::pair<InstanceId, std::string>, Tween*> slots_;
    bool ticking_ = false;
};

}  // namespace engine
