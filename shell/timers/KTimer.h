#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

// A multicast callable: the callables added run in the order they were added; an empty one does
// nothing. A callable added while the list runs waits for the next call.
template <class... Args>
class KTimerMulticast {
  public:
    using Fn = std::function<void(Args...)>;

    KTimerMulticast() = default;
    // A plain callable is a one-element list.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, KTimerMulticast> && std::is_constructible_v<Fn, F>)
        KTimerMulticast(F&& fn) {  // NOLINT(google-explicit-constructor)
        Add(Fn(std::forward<F>(fn)));
    }

    void Add(Fn fn) {
        if (fn) fns_.push_back(std::make_shared<Fn>(std::move(fn)));
    }
    KTimerMulticast& operator+=(Fn fn) {
        Add(std::move(fn));
        return *this;
    }
    void Clear() { fns_.clear(); }
    bool Empty() const { return fns_.empty(); }
    size_t Count() const { return fns_.size(); }

    // Each callable is held while it runs, so one that changes the list cannot free itself.
    void operator()(Args... args) const {
        const size_t count = fns_.size();
        for (size_t i = 0; i < count && i < fns_.size(); ++i) {
            std::shared_ptr<Fn> fn = fns_[i];
            (*fn)(args...);
        }
    }

  private:
    std::vector<std::shared_ptr<Fn>> fns_;
};

using KTimerCallback = KTimerMulticast<>;
using KTimerObjectCallback = KTimerMulticast<engine::Object*>;

// One unit of timed work: waits a delay, then fires once per tick or once per interval, for a
// duration or until stopped, calling its hooks and callbacks at every fire. Only a scheduler ticks
// it. Times are seconds; the comparisons carry small margins so that time summed from frame steps
// in single precision still reaches its bounds (sixty steps of 1/60 s sum to 0.9999997).
class KTimer {
  public:
    // A duration below 0 runs without end, 0 is a single tick; an interval of 0.0001 or less
    // fires once per tick.
    KTimer(float delay, float duration, float interval);
    // Fires once per tick.
    KTimer(float delay, float duration);
    virtual ~KTimer() = default;
    KTimer(const KTimer&) = delete;
    KTimer& operator=(const KTimer&) = delete;

    void Tick(float deltaTime);
    void Fire(float step);
    bool IsStopped() const { return !m_bRunning; }
    virtual void Stop() { m_bRunning = false; }

    KTimerCallback StartCallback;
    KTimerCallback FinishCallback;
    KTimerCallback TickCallback;
    KTimerObjectCallback TickObjectCallback;
    // What TickObjectCallback receives; a destroyed object reads as none.
    engine::Handle<engine::Object> CallbackObject;

    // What tests read.
    bool Started() const { return m_bStarted; }
    bool Finished() const { return m_bFinished; }

  protected:
    virtual void OnTimerStart() {}
    virtual void OnTimerFinish() {}
    virtual void OnTimerTick(float /*step*/) {}

    bool m_bRunning = true;
    float m_fElapsed = 0;
    float m_fDelay = 0;
    float m_fDuration = 0;
    float m_fRunTime = 0;
    float m_fInterval = -1;
    float m_fIntervalTime = -1;
    bool m_bStarted = false;
    bool m_bFinished = false;
};
