#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "shell/framework/Base.h"

// What a timer event calls.
class ITimerTarget {
  public:
    virtual ~ITimerTarget() = default;
    virtual void OnTimerTick() = 0;
};

// One timer event, made by its user and shared with the manager. The target is an engine object
// implementing ITimerTarget, held weakly: a destroyed target (or one that is no ITimerTarget) is
// not called.
class TimerEvent {
  public:
    TimerEvent(std::string name, engine::Object* target) : target(target), name(std::move(name)) {}

    int64_t ticks = 0;     // calls made so far
    bool stopped = false;  // never called again; nothing clears it
    bool removed = false;  // leaves the list at the end of the next sweep
    engine::Handle<engine::Object> target;
    std::string name;
};

namespace ClientFramework {

// Calls the target of every active event once per sweep; the sweep runs on the game clock (a
// time scale of 0 suspends it), first at once, then every Interval seconds, with no catch-up of
// its own. Started with 1 second when the manager begins running.
//
// Events run in the order they were added. The sweep touches only the events that can still be
// called (and those marked for removal since the last sweep): a stopped event is set aside at the
// sweep after its stop, so the cost of a sweep follows the active events, not all of them.
class TimerManager : public Manager {
  public:
    void StartTimer(float seconds);
    void StopTimer();
    float Interval() const { return interval; }
    // Does not reschedule a running sweep.
    void SetInterval(float seconds) { interval = seconds; }

    // Appends the event unless it is in the list already (marks and ticks unchanged); nothing for none.
    void AddTimerEvent(const std::shared_ptr<TimerEvent>& event);
    // The marks, for an event in the list; nothing for none or another event.
    void RemoveTimerEvent(const std::shared_ptr<TimerEvent>& event);
    void StopTimerEvent(const std::shared_ptr<TimerEvent>& event);
    // Clears the removed mark (not the stopped one).
    void ResumeTimerEvent(const std::shared_ptr<TimerEvent>& event);

    // One sweep: every event neither removed nor stopped is called (events appended during the
    // walk too), then every event marked removed leaves the list.
    void TickTimerEvents();

    bool Contains(const std::shared_ptr<TimerEvent>& event) const;
    size_t Count() const { return members_.size(); }

    void OnStart() override { StartTimer(1.0f); }

    static constexpr const char* kSweepName = "TickTimerEvents";

  private:
    bool Listed(const TimerEvent* event) const { return members_.count(event) != 0; }

    float interval = 0;
    // The list: every event by identity (it owns its share of them).
    std::unordered_map<const TimerEvent*, std::shared_ptr<TimerEvent>> members_;
    // The events that may still be called, in the order they were added.
    std::vector<std::shared_ptr<TimerEvent>> live_;
    // Events marked removed since the last sweep.
    std::vector<std::shared_ptr<TimerEvent>> marked_;
    // Something stopped or left since the live list was last compacted.
    bool compact_ = false;
};

}  // namespace ClientFramework
