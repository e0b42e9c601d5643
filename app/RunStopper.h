#pragma once
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace client {

// Ends a run that a script holds up. SIGINT and SIGTERM are taken by a thread of its own (every
// other thread blocks them), so the frame loop does not have to come back to notice them:
// - the first interrupt asks the loop to quit at the end of the step (the --script file, a frame)
//   it came in; a step still running a second later is held up by a script, which is stopped:
//   every open Lua state fails with "interrupted" until the loop clears it (a hook raises it,
//   wherever the interpreter runs; code that the compiler made of a loop never meets the hook);
// - with a time limit, a script still running when the limit has passed by a second is stopped the
//   same way, with an error naming the limit;
// - a script still running kStopGrace after it was stopped (the run has not come back to end) is
//   one the hook cannot reach: the process ends with a line in the console and the system log and
//   exit status kGraceExit;
// - a second interrupt, or SIGTERM, ends the process at once with exit status 128 + the signal
//   (log lines are written to their files as they come, and standard output is flushed).
class RunStopper {
  public:
    using Clock = std::chrono::steady_clock;

    // The time limit. In real time it is a moment; with --fast the client's time has no tie to
    // the clock, so it is a length: a single step (the --script file, or one frame) running longer.
    struct Limit {
        std::optional<Clock::time_point> end;
        std::optional<Clock::duration> stepLength;
    };
    // How long past its limit, or past an interrupt, a script may still run.
    static constexpr std::chrono::seconds kGrace{1};
    // How long a stopped script has to come back before the process ends, and its exit status.
    static constexpr std::chrono::seconds kStopGrace{2};
    static constexpr int kGraceExit = 4;

    // Blocks the signals in the calling thread, and so in every thread made after it: make the
    // stopper before any other thread. Signals that come before Start wait for it.
    RunStopper();
    ~RunStopper();
    RunStopper(const RunStopper&) = delete;
    RunStopper& operator=(const RunStopper&) = delete;

    void Start(Limit limit);
    // The main thread starts a step (the --script file, a frame).
    void StepStarts() {
        stepStart_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    }
    // The run has come back and is ending: no more time limits or grace (interrupts still count).
    void EndLimits();

    bool Interrupted() const { return interrupted_.load(); }
    bool TimeUp() const { return timeUp_.load(); }

  private:
    void Run();
    std::optional<Clock::time_point> Deadline() const;
    // Asks every script to stop and gives them kStopGrace to come back.
    void StopScripts(const char* message);
    [[noreturn]] void EndAfterGrace();

    std::atomic<bool> interrupted_{false};
    std::atomic<bool> timeUp_{false};
    std::atomic<bool> limitsOn_{true};
    std::atomic<bool> stopping_{false};
    std::atomic<Clock::rep> stepStart_{0};
    std::atomic<Clock::rep> stopAsked_{0};  // when scripts were stopped; 0: not yet
    // The stopper's thread alone: when a pending interrupt stops the running script, and the step
    // it came in.
    std::optional<Clock::time_point> interruptDue_;
    Clock::rep interruptedStep_ = 0;
    Limit limit_;
    std::thread thread_;
};

}  // namespace client
