#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/world/AsyncOp.h"

namespace engine {

class Component;
struct RoutineState;

// A routine: a C++20 coroutine run by the frame loop on a component.
//
//   Routine Blink(Light* l) {
//       for (;;) { l->on = !l->on; co_await WaitSeconds(0.5f); }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine does nothing until started; its first step runs inside the start call. Inside a
// routine, `co_await` a wait below or another (unstarted) routine: the child starts at once and
// the parent resumes right after the child ends.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & noexcept { return {h_}; }
    ChildAwaiter operator co_await() && noexcept { return {h_}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : h_(h) {}
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    Handle h_;
};

// A started routine, held weakly: it reads as finished once the routine ends or is stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool Running() const;
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return Running(); }

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s, uint64_t id) : state_(std::move(s)), id_(id) {}
    std::weak_ptr<RoutineState> state_;
    uint64_t id_ = 0;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, FixedStep, Operation };

// Waits, for `co_await` inside a routine.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitFixedStep : WaitBase {
    void await_suspend(Routine::Handle h) const noexcept;
};
// Seconds of scaled game time; frozen while the time scale is 0. Never resumes in the frame it
// began, even for 0 seconds.
struct WaitSeconds : WaitBase {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};
// Seconds of real time, whatever the time scale.
struct WaitRealSeconds : WaitBase {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const noexcept;
};
// Tested once a frame, first in the next frame.
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::Handle h) noexcept;
};
// Resumes once the operation is done (at once when it already is).
struct WaitFor {
    explicit WaitFor(std::shared_ptr<AsyncOp> o) : op(std::move(o)) {}
    std::shared_ptr<AsyncOp> op;
    bool await_ready() const noexcept { return !op || op->IsDone(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Per-started-routine bookkeeping (internal to the scheduler).
struct RoutineState {
    uint64_t id = 0;
    Handle<Component> owner;
    std::string ownerName;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOp> op;
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool failed = false;
};

// Runs the routines of one runtime. The frame loop calls the Resume* passes in its phases.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    void StopAll();
    size_t Count() const;

    void ResumeFrameWaits();  // next frame, seconds, real seconds, conditions, operations
    void ResumeEndOfFrame();
    void ResumeFixedStep();

  private:
    void Step(const std::shared_ptr<RoutineState>& s);
    void Reap();
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
