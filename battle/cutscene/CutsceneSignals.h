#pragma once
#include <functional>
#include <memory>
#include <vector>

// The battle's two signals to running timelines: pause (with the new state) and stop-all. A
// handler is known by its identity (the shared pointer), so a timeline adds and removes the one it
// made. Delivery walks a snapshot, so a handler may add or remove handlers (its own included) while
// it runs. Main thread only.
class CutsceneSignals {
  public:
    using PauseHandler = std::shared_ptr<const std::function<void(bool)>>;
    using StopAllHandler = std::shared_ptr<const std::function<void()>>;

    static void AddPauseHandler(PauseHandler handler);
    static void RemovePauseHandler(const PauseHandler& handler);
    static void AddStopAllHandler(StopAllHandler handler);
    static void RemoveStopAllHandler(const StopAllHandler& handler);

    // Sets the class-wide pause flag of pooled objects, then calls the pause handlers.
    static void Pause(bool pause);
    static void StopAllTimeLine();

    static size_t PauseHandlerCount() { return pauseHandlers_.size(); }
    static size_t StopAllHandlerCount() { return stopAllHandlers_.size(); }
    // Forgets every handler (tests, end of battle).
    static void Clear();

  private:
    inline static std::vector<PauseHandler> pauseHandlers_;
    inline static std::vector<StopAllHandler> stopAllHandlers_;
};
