#include "app/RunStopper.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/lua/LuaState.h"
#include "shell/FileLogDebug.h"

namespace client {
namespace {

// The errors a stopped script fails with (kept for the whole run: the hook reads them).
constexpr const char* kInterrupted = "interrupted";
constexpr const char* kTimeUp = "stopped: the run's time (--seconds) is up";

// SIGUSR2 only wakes the stopper's thread when the stopper goes.
sigset_t Signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR2);
    return set;
}

// Straight to the descriptor: the main thread may hold the stream's lock, stuck where it stands.
void Say(const char* text) {
    ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
}

[[noreturn]] void EndNow(int sig) {
    Say(sig == SIGTERM ? "gameclient: terminated; ending at once\n"
                       : "gameclient: interrupted again; ending at once\n");
    // Log files are written line by line as they come; standard output may hold a script's print.
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    _exit(128 + sig);
}

timespec ToTimespec(RunStopper::Clock::duration d) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return ts;
}

}  // namespace

RunStopper::RunStopper() {
    sigset_t set = Signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

RunStopper::~RunStopper() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    pthread_kill(thread_.native_handle(), SIGUSR2);
    thread_.join();
}

void RunStopper::Start(Limit limit) {
    limit_ = limit;
    thread_ = std::thread([this] { Run(); });
}

void RunStopper::EndLimits() {
    limitsOn_ = false;
}

std::optional<RunStopper::Clock::time_point> RunStopper::Deadline() const {
    if (!limitsOn_) return std::nullopt;
    if (const Clock::rep asked = stopAsked_.load(); asked != 0)
        return Clock::time_point(Clock::duration(asked)) + kStopGrace;
    // An interrupt waits for the step it came in to end; a step still running a grace later is
    // stopped.
    if (interruptDue_) return *interruptDue_;
    if (timeUp_) return std::nullopt;
    if (limit_.end) return *limit_.end + kGrace;
    if (!limit_.stepLength) return std::nullopt;
    Clock::rep since = stepStart_.load(std::memory_order_relaxed);
    // No step yet: look again a whole length later.
    Clock::time_point start = since == 0 ? Clock::now() : Clock::time_point(Clock::duration(since));
    return start + *limit_.stepLength + kGrace;
}

void RunStopper::StopScripts(const char* message) {
    Clock::rep none = 0;
    stopAsked_.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
    engine::lua::LuaState::Interrupt(message);
}

void RunStopper::EndAfterGrace() {
    constexpr const char* kLine =
        "gameclient: a stopped script is still running after 2 s (a loop the compiler made cannot be "
        "stopped sooner); ending the client";
    Say(kLine);
    Say("\n");
    // The main thread is held up by the script: the line goes to the log file from here.
    FileLogDebug::AppendSysLogLineNow("Error", kLine);
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    _exit(kGraceExit);
}

void RunStopper::Run() {
    const sigset_t set = Signals();
    while (!stopping_) {
        std::optional<Clock::time_point> deadline = Deadline();
        siginfo_t info;
        int sig;
        if (deadline) {
            Clock::duration left = *deadline - Clock::now();
            if (left <= Clock::duration::zero() && interruptDue_ && stopAsked_.load() == 0) {
                interruptDue_.reset();
                // The loop quits at the end of its step: only a step that is still the one the
                // interrupt came in is held up by a script.
                if (stepStart_.load(std::memory_order_relaxed) == interruptedStep_) {
                    Say("gameclient: a script is still running; stopping it\n");
                    StopScripts(kInterrupted);
                }
                continue;
            }
            if (left <= Clock::duration::zero()) {
                // Past the limit, unless the limits ended or a new step began meanwhile.
                std::optional<Clock::time_point> again = Deadline();
                if (!again || *again > Clock::now()) continue;
                if (stopAsked_.load() != 0) EndAfterGrace();
                timeUp_ = true;
                Say("gameclient: the time limit has passed and a script is still running; stopping it\n");
                StopScripts(kTimeUp);
                continue;
            }
            timespec ts = ToTimespec(left);
            sig = sigtimedwait(&set, &info, &ts);
        } else {
            sig = sigwaitinfo(&set, &info);
        }
        if (sig < 0 || sig == SIGUSR2) continue;  // a time-out, a wake-up or EINTR: look again
        if (sig == SIGTERM || interrupted_) EndNow(sig);
        interrupted_ = true;
        Say("gameclient: interrupted; stopping at the end of this frame (interrupt again to end at once)\n");
        interruptedStep_ = stepStart_.load(std::memory_order_relaxed);
        interruptDue_ = Clock::now() + kGrace;
    }
}

}  // namespace client
