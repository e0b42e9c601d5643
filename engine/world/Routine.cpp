/*
 * Drives coroutines across frames: Start takes over a coroutine's frame, runs its first step and
 * keeps shared state for it, and the Resume passes step it again when its wait is over. A co_await
 * inside the coroutine records in that state which handle to resume and what it waits for, so a
 * nested child is resumed directly instead of through its parent. Finished, stopped and failed
 * routines are only marked at first; Reap removes them and destroys their frames once no pass
 * walks the list and they are not executing.
 */
#include "engine/world/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/world/Component.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/Runtime.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = other.h_;
        other.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Gives the child the parent's shared state, so waits and failures inside the child act on the
// whole routine. Returning the child's handle transfers control to it without nesting another
// resume call.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    child.promise().state = s;
    child.promise().continuation = parent;
    if (s) s->current = child;
    return child;  // the child's first step runs now
}

// Runs when a coroutine body has ended. A child hands control back to its parent, except when the
// routine has failed or been stopped: then control returns to Step and the parent stays suspended
// until its frame is destroyed. The root has no continuation, so reaching the end here marks the
// routine done.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    RoutineState* s = p.state;
    if (p.continuation) {
        if (s && (s->failed || s->stopped)) return std::noop_coroutine();
        if (s) s->current = p.continuation;
        return p.continuation;  // the parent resumes right after its child ends
    }
    if (s) s->done = true;
    return std::noop_coroutine();
}

// Called inside the coroutine's own catch handler, so the bare throw rethrows the active exception
// to read its text. Setting failed makes FinalAwaiter skip the parent, so a child's exception ends
// the whole routine and the parent cannot catch it.
void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (state) {
        state->failed = true;
        Log::Exception("[" + state->ownerName + "] routine failed: " + what);
    } else {
        Log::Exception("routine failed: " + what);
    }
}

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped && !s->failed;
}

namespace {
RoutineState* StateOf(Routine::Handle h) {
    return h.promise().state;
}

// Makes h the handle to resume and clears what the previous wait left, so a wait's own data must
// be stored after this call. The recorded frame lets a pass hold the wait back until a later
// frame.
void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineState* s = StateOf(h);
    if (!s) return;
    s->current = h;
    s->wait = kind;
    s->waitFrame = Clock::FrameCount();
    s->predicate = nullptr;
    s->op.reset();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::NextFrame);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::EndOfFrame);
}
void WaitFixedStep::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::FixedStep);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::Seconds);
    const double length = seconds;
    // The due time is brought forward in proportion to the length, so a wait of 0 seconds is due
    // at the current time and only the frame test delays it.
    if (RoutineState* s = StateOf(h))
        s->until = Runtime::Current().GetClock().time + length - ClockState::kEarly * length;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::RealSeconds);
    if (RoutineState* s = StateOf(h)) s->until = Clock::RealSinceStartup() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, WaitKind::Until);
    if (RoutineState* s = StateOf(h)) s->predicate = std::move(predicate);
}

void WaitFor::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, WaitKind::Operation);
    if (RoutineState* s = StateOf(h)) s->op = std::move(op);
}

// ---- scheduler ------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    if (routine.h_.promise().state) {
        Log::Error("[" + owner.GetName() + "] a routine can be started only once");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->id = nextId_++;
    s->owner = Handle<Component>(&owner);
    s->ownerName = owner.GetName();
    s->root = routine.Release();
    s->root.promise().state = s.get();
    s->current = s->root;
    routines_.push_back(s);
    RoutineHandle handle(s, s->id);
    // The first step runs inside the start call, maybe outside a frame: a step may destroy its own
    // object and still run to its next wait (the other steps run in frames).
    Lifecycle::Scope scope;
    Step(s);
    return handle;
}

// Callers pass a shared_ptr of their own, because the Reap at the end may drop the one in the
// list.
void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || s->failed || !s->current) return;
    s->wait = WaitKind::None;
    s->running = true;
    s->current.resume();
    s->running = false;
    if (s->done || s->stopped || s->failed) Reap();
}

// Dead entries leave the list before any frame is destroyed, since destructors of a routine's
// locals may start or stop routines and change routines_. A routine still executing is skipped;
// Step calls Reap again after it suspends.
void RoutineScheduler::Reap() {
    if (passDepth_ > 0) return;  // a pass is walking the list; it reaps when it ends
    std::vector<std::shared_ptr<RoutineState>> dead;
    std::erase_if(routines_, [&](const std::shared_ptr<RoutineState>& s) {
        if (s->running || !(s->done || s->stopped || s->failed)) return false;
        dead.push_back(s);
        return true;
    });
    for (auto& s : dead) {
        if (s->root) {
            // Destroying the root frame destroys the frames of the children it awaits.
            auto root = s->root;
            s->root = nullptr;
            s->current = nullptr;
            root.destroy();
        }
    }
}

// A routine that stops itself is only marked: it runs on to its next suspension, and Step reaps it
// then.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.state_.lock();
    if (!s || s->done) return;
    s->stopped = true;
    if (!s->running) Reap();
}

void RoutineScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (auto& s : routines_)
        if (!s->done && !s->stopped && s->owner.Get() == &owner) {
            s->stopped = true;
            any = true;
        }
    // A routine whose owner is already gone is ended too.
    for (auto& s : routines_)
        if (!s->owner && !s->stopped) {
            s->stopped = true;
            any = true;
        }
    if (any) Reap();
}

void RoutineScheduler::StopAll() {
    for (auto& s : routines_)
        s->stopped = true;
    Reap();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->done && !s->stopped && !s->failed) ++n;
    return n;
}

void RoutineScheduler::ResumeFrameWaits() {
    const int64_t frame = Clock::FrameCount();
    const double now = Runtime::Current().GetClock().time;
    const double real = Clock::RealSinceStartup();
    // Keeps Reap away, so entries keep their indices while steps append to the list.
    ++passDepth_;
    // Routines started during this pass have run their first step already; they wait for later.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = routines_[i];
        if (s->done || s->stopped || s->failed || s->running) continue;
        if (!s->owner) {
            s->stopped = true;
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case WaitKind::NextFrame:
                // A wait begun in frame 10 is first ready in frame 11.
                ready = s->waitFrame < frame;
                break;
            case WaitKind::Seconds:
                ready = s->waitFrame < frame && now >= s->until;
                break;
            case WaitKind::RealSeconds:
                ready = s->waitFrame < frame && real >= s->until;
                break;
            case WaitKind::Until: {
                if (s->waitFrame < frame && s->predicate) {
                    try {
                        ready = s->predicate();
                    } catch (const std::exception& e) {
                        Log::Exception("[" + s->ownerName + "] routine condition failed: " + e.what());
                        s->failed = true;
                    }
                }
                break;
            }
            case WaitKind::Operation:
                // No frame test here: an operation finished by now resumes the routine even in the
                // frame the wait began.
                ready = !s->op || s->op->IsDone();
                break;
            default:
                break;
        }
        if (ready) Step(s);
    }
    --passDepth_;
    Reap();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++passDepth_;
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = routines_[i];
        if (s->wait == WaitKind::EndOfFrame && s->owner) {
            // A routine that waits for the end of frame again from here waits for the next one.
            if (s->waitFrame <= Clock::FrameCount() && !s->running) Step(s);
        }
    }
    --passDepth_;
    Reap();
}

void RoutineScheduler::ResumeFixedStep() {
    ++passDepth_;
    // Collected first, so a routine that waits for a fixed step again while being resumed stays
    // out until the next fixed step.
    std::vector<std::shared_ptr<RoutineState>> waiting;
    for (auto& s : routines_)
        if (s->wait == WaitKind::FixedStep && s->owner && !s->running) waiting.push_back(s);
    for (auto& s : waiting)
        Step(s);
    --passDepth_;
    Reap();
}

}  // namespace engine
